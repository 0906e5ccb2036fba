#include "core/paper.h"

#include "core/apperror.h"

namespace {

const QString Paper58 = QStringLiteral("58");
const QString Paper80 = QStringLiteral("80");

void requirePaper(const QString& paper)
{
    if (paper != Paper58 && paper != Paper80) {
        throw AppError(QStringLiteral("Ukuran kertas \"%1\" tidak dikenal: pilih 58 atau 80").arg(paper));
    }
}

} // namespace

int paperColumns(const QString& paper, int columns80)
{
    requirePaper(paper);
    return paper == Paper58 ? 32 : columns80;
}

int paperDots(const QString& paper)
{
    requirePaper(paper);
    return paper == Paper58 ? 384 : 576;
}

QString paperOfDots(int dots)
{
    return dots >= paperDots(Paper80) ? Paper80 : Paper58;
}
