#include "application.h"

#include "errorbox.h"

KertaposApplication::KertaposApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("kertapos"));
    setApplicationDisplayName(QStringLiteral("Kertapos"));
}

bool KertaposApplication::notify(QObject* receiver, QEvent* event)
{
    bool handled = false;
    StandardErrorBox::guard([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
