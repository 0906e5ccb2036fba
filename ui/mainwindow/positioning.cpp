#include "ui/mainwindow/positioning.h"

#include <algorithm>
#include <numeric>

QPoint centeredPosition(const QSize& page, const QSize& picture)
{
    // C++ integer division truncates toward zero, as the layout wants for oversized pictures.
    return {(page.width() - picture.width()) / 2, (page.height() - picture.height()) / 2};
}

int descriptionColumnWidth(int pageWidth, const QList<int>& otherWidths)
{
    const int rest = std::accumulate(otherWidths.begin(), otherWidths.end(), 0);
    return std::max(MinDescriptionWidth, pageWidth - 22 - rest);
}
