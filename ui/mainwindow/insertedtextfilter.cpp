#include "ui/mainwindow/insertedtextfilter.h"

#include <QLineEdit>

InsertedTextFilter::InsertedTextFilter(QLineEdit* edit, Accepts accepts)
    : QObject(edit), m_edit(edit), m_accepts(std::move(accepts)), m_before(edit->text())
{
    // An edit signals textEdited before textChanged, so m_before still holds the text before it.
    connect(edit, &QLineEdit::textEdited, this, &InsertedTextFilter::edited);
    connect(edit, &QLineEdit::textChanged, this, [this] { m_before = m_edit->text(); });
}

QString InsertedTextFilter::cleanText(const QString& text, const Accepts& accepts)
{
    QString clean;
    for (QChar c : text) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            c = QLatin1Char(' ');
        }
        if (!accepts || accepts(c)) {
            clean += c;
        }
    }
    return clean;
}

void InsertedTextFilter::edited(const QString& text)
{
    // The inserted part lies between what the text kept at its start and at its end.
    int head = 0;
    while (head < text.size() && head < m_before.size() && text[head] == m_before[head]) {
        ++head;
    }
    int tail = 0;
    while (tail < text.size() - head && tail < m_before.size() - head &&
           text[text.size() - 1 - tail] == m_before[m_before.size() - 1 - tail]) {
        ++tail;
    }
    const QString inserted = text.mid(head, text.size() - head - tail);
    const QString clean = cleanText(inserted, m_accepts);
    if (clean != inserted) {
        m_edit->setText(text.left(head) + clean + text.right(tail));
        m_edit->setCursorPosition(head + clean.size());
    }
}
