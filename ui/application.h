#pragma once

#include "interaction/windowinteraction.h"
#include "ui/mainwindow/keyreleasefilter.h"

#include <QApplication>

// Errors thrown by event handlers end up in the standard error box instead of ending the program;
// key releases whose press went to another window are dropped; windows open inside the screen.
class KertaposApplication : public QApplication
{
    Q_OBJECT

public:
    KertaposApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // The seam the error box goes through: the real boxes unless a test puts its own in.
    static Interaction& interaction();
    static void setInteraction(Interaction* ui);

private:
    WindowInteraction m_windowInteraction;
    Interaction* m_interaction = &m_windowInteraction;
    KeyReleaseFilter m_keyReleases;
};
