#include "core/paper.h"

#include "core/apperror.h"

namespace {

const QString Paper58 = QStringLiteral("58");
const QString Paper80 = QStringLiteral("80");

void RequirePaper(const QString& paper)
{
    if (paper != Paper58 && paper != Paper80) {
        throw AppError(QStringLiteral("Ukuran kertas \"%1\" tidak dikenal: pilih 58 atau 80").arg(paper));
    }
}

} // namespace

int PaperColumns(const QString& paper, int columns80)
{
    RequirePaper(paper);
    return paper == Paper58 ? 32 : columns80;
}

int PaperDots(const QString& paper)
{
    RequirePaper(paper);
    return paper == Paper58 ? 384 : 576;
}

QString PaperOfDots(int dots)
{
    return dots >= PaperDots(Paper80) ? Paper80 : Paper58;
}
