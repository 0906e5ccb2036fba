#pragma once

class QScrollArea;
class QWidget;

// content in a frameless scroll area that fills it, outside the Tab chain: on a screen too low for
// a window its fields scroll while the window's buttons stay in view.
QScrollArea* scrollingContent(QWidget* content, QWidget* parent);
