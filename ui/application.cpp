/*
 * Wraps Qt's event delivery: dropped key releases end there, ScreenFit sees every other event, and
 * delivery runs under the error box guard with the interaction setInteraction chose.
 */
#include "ui/application.h"

#include "ui/errorbox.h"
#include "ui/mainwindow/screenfit.h"

#include <QIcon>

KertaposApplication::KertaposApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    Q_INIT_RESOURCE(kertapos);
    // No display name: Qt would add it to every title.
    setApplicationName(QStringLiteral("kertapos"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/kertapos.png")));
}

bool KertaposApplication::notify(QObject* receiver, QEvent* event)
{
    // Returning true marks the release as handled, so no widget receives it.
    if (m_keyReleases.drops(receiver, event)) {
        return true;
    }
    ScreenFit::fit(receiver, event);
    bool handled = false;
    StandardErrorBox::guard(interaction(), [&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

Interaction& KertaposApplication::interaction()
{
    auto* app = static_cast<KertaposApplication*>(instance());
    return *app->m_interaction;
}

void KertaposApplication::setInteraction(Interaction* ui)
{
    auto* app = static_cast<KertaposApplication*>(instance());
    // Null puts back the window interaction the application owns.
    app->m_interaction = ui ? ui : &app->m_windowInteraction;
}
