#pragma once

#include <QByteArray>

// A black-and-white picture in printer dots, one byte per dot (non-zero: black), rows top down.
struct DotGrid
{
    int width = 0;
    int height = 0;
    QByteArray dots;

    DotGrid() = default;
    DotGrid(int w, int h) : width(w), height(h), dots(w * h, '\0') {}
    bool at(int x, int y) const { return dots.at(y * width + x) != 0; }
    void set(int x, int y) { dots[y * width + x] = 1; }
};
