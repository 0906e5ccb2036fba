#pragma once

#include <QApplication>

// Errors thrown by event handlers end up in the standard error box instead of ending the program.
class KertaposApplication : public QApplication
{
    Q_OBJECT

public:
    KertaposApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
