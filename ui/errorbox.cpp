#include "ui/errorbox.h"

#include "core/apperror.h"
#include "interaction/interaction.h"

#include <QApplication>

void StandardErrorBox::report(Interaction& ui, const QString& message)
{
    const Interaction::Answer answer =
        ui.message(QApplication::activeWindow(), {QStringLiteral("Error"), message, Interaction::Icon::Error,
                                                  Interaction::Buttons::OkCancel});
    if (answer == Interaction::Answer::Cancel) {
        // Queued, so it also ends a program whose event loop has not started yet.
        QMetaObject::invokeMethod(
            qApp, [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    }
}

void StandardErrorBox::guard(Interaction& ui, const std::function<void()>& step)
{
    try {
        step();
    } catch (const AppError& e) {
        report(ui, e.message());
    } catch (const std::exception& e) {
        report(ui, QString::fromUtf8(e.what()));
    }
}
