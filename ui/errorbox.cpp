#include "errorbox.h"

#include "apperror.h"
#include "messagebox.h"

#include <QApplication>

void StandardErrorBox::report(const QString& message)
{
    const auto answer = MessageBox::show(QApplication::activeWindow(), QStringLiteral("Error"), message,
                                         MessageBox::Error, MessageBox::OkCancel);
    if (answer == MessageBox::AnswerCancel) {
        // Queued, so it also ends a program whose event loop has not started yet.
        QMetaObject::invokeMethod(
            qApp, [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    }
}

void StandardErrorBox::guard(const std::function<void()>& step)
{
    try {
        step();
    } catch (const AppError& e) {
        report(e.message());
    } catch (const std::exception& e) {
        report(QString::fromUtf8(e.what()));
    }
}
