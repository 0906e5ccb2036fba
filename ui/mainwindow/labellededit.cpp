/*
 * The label is a sibling in the edit's parent, spanning from x 0 to three pixels left of the edit
 * at the same height; as buddy, its shortcut focuses the edit.
 */
#include "ui/mainwindow/labellededit.h"

namespace {
constexpr int LabelSpacing = 3;
}

LabelledEdit::LabelledEdit(const QString& label, const QRect& editGeometry, QWidget* parent)
    : QLineEdit(parent), m_label(new QLabel(label, parent))
{
    setGeometry(editGeometry);
    m_label->setGeometry(0, editGeometry.top(), editGeometry.left() - LabelSpacing, editGeometry.height());
    m_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_label->setBuddy(this);
}

void LabelledEdit::setVisible(bool visible)
{
    QLineEdit::setVisible(visible);
    m_label->setVisible(visible);
}
