// Appends COUNT entries numbered PREFIX-n to the journal at PATH, one transaction each, as a
// second program would; says on stderr what failed.
#include "core/apperror.h"
#include "journal/journalstore.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fputs("usage: journalwriter PATH COUNT PREFIX\n", stderr);
        return 2;
    }
    try {
        JournalStore store(args[1]);
        for (int n = 0; n < args[2].toInt(); ++n) {
            ReceiptDocument doc;
            doc.Header = QStringList{QStringLiteral("%1-%2").arg(args[3]).arg(n)};
            store.append(JournalEntry::ofReceipt(doc, BodyMode::Tabulasi, JournalEntry::Kind::Raw80, "p"));
        }
    } catch (const AppError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
