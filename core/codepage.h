#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The single-byte character sets receipt printers offer, for texts converted before sending.
enum class CodePage
{
    Cp437,
    Cp850,
    Cp858,
    Cp1252,
    Cp866,
    Wpc1252,
};

class CodePageText
{
public:
    // One byte per character of composed(text): a character the code page lacks becomes its
    // closest ASCII form (é -> e, “ -> ", — -> -) or "?", so a text keeps its width in characters.
    static QByteArray encode(const QString& text, CodePage page);
    // text with its decomposed accents composed (Unicode NFC): "e" and U+0301 become the one "é" a
    // code page has, where the combining accent alone would print as "?". Texts without any
    // character from U+0300 on come back as they are, uncopied.
    static QString composed(const QString& text);
    // The same for UTF-8 bytes, such as laid-out receipt lines; a byte that is not valid UTF-8
    // becomes "?".
    static QByteArray encodeUtf8(const QByteArray& utf8, CodePage page);
    // The same in place, for the bytes of text from from on.
    static void convertUtf8(QByteArray& text, int from, CodePage page);
    // How many characters, so how many bytes, encodeUtf8 makes of utf8.
    static int utf8Length(const QByteArray& utf8);
    // The bytes of the first count characters of utf8, as encodeUtf8 counts them: a cut never
    // splits a character.
    static QByteArray utf8Left(const QByteArray& utf8, int count);
    // The size in bytes of utf8Left(utf8, count); characters, when given, receives how many
    // characters that is (fewer than count when utf8 is shorter): one pass to count and cut.
    static int utf8Prefix(const QByteArray& utf8, int count, int* characters);
    // The size of the longest start of utf8 of at most size bytes that ends between characters:
    // a cut by bytes never splits a character.
    static int utf8Fit(const QByteArray& utf8, int size);
    // The character each byte prints as; U+FFFD for a byte the code page leaves unassigned.
    static QString decode(const QByteArray& bytes, CodePage page);
    static QChar character(char byte, CodePage page);

    // The number that selects the page with ESC t n on common printers.
    static int escTNumber(CodePage page);
    // The page ESC t n selects, if it is one of these.
    static std::optional<CodePage> fromEscTNumber(int n);
    // "cp437", "cp850", "cp858", "cp1252", "cp866", "wpc1252".
    static QString name(CodePage page);
    static std::optional<CodePage> fromName(const QString& name);
};
