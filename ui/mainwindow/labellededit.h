#pragma once

#include <QLabel>
#include <QLineEdit>

// A single-line edit with its label standing to its left; both show and hide together.
class LabelledEdit : public QLineEdit
{
    Q_OBJECT

public:
    LabelledEdit(const QString& label, const QRect& editGeometry, QWidget* parent);

    QLabel* editLabel() const { return m_label; }
    void setVisible(bool visible) override;

private:
    QLabel* m_label;
};
