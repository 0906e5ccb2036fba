/*
 * Wraps content in a frameless scroll area that resizes it and takes no focus itself.
 */
#include "ui/mainwindow/scrollingcontent.h"

#include <QScrollArea>

QScrollArea* scrollingContent(QWidget* content, QWidget* parent)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(content);
    return scroll;
}
