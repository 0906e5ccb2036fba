#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QLineEdit;

// Cleans whatever the user inserts into a single-line editor, however it arrives: typed, pasted,
// dropped, committed by an input method, characters outside the basic plane. Line breaks become
// spaces, so one value stays one line; accepts, when set, keeps only the characters it accepts.
// Texts the program sets are left as they are.
class InsertedTextFilter : public QObject
{
public:
    using Accepts = std::function<bool(QChar)>;

    explicit InsertedTextFilter(QLineEdit* edit, Accepts accepts = {});

    // text with line breaks as spaces and, with accepts, only accepted characters.
    static QString cleanText(const QString& text, const Accepts& accepts);

private:
    void edited(const QString& text);

    QLineEdit* m_edit;
    Accepts m_accepts;
    QString m_before;
};
