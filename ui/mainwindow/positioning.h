#pragma once

#include <QList>
#include <QPoint>
#include <QSize>

// Narrowest the description column gets in a very narrow window.
constexpr int MinDescriptionWidth = 40;

// Top-left corner that centres a picture on a page; halves round toward zero.
QPoint centeredPosition(const QSize& page, const QSize& picture);
// The page width less 22 and less the other visible columns, never below MinDescriptionWidth.
int descriptionColumnWidth(int pageWidth, const QList<int>& otherWidths);
