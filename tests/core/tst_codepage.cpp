/*
 * Tests CodePageText, which converts text between Unicode and single-byte printer code pages.
 * Decoding is checked byte by byte against Qt's QTextCodec for the same page, and encoding must
 * give exactly one byte per code point: a character the page lacks becomes a plainer form, such as
 * ASCII quotes or a letter without its accent, or else '?'. Combining marks are composed first,
 * and bytes that are not UTF-8 become one '?' each. utf8Length, utf8Left and utf8Fit count and cut
 * UTF-8 by whole characters, and page names and escTNumber values must map both ways.
 */
#include "core/bytetext.h"
#include "core/codepage.h"

#include <QTest>
#include <QTextCodec>

// Lets CodePage be used as a QTest data column.
Q_DECLARE_METATYPE(CodePage)

namespace {

// Counting and cutting agree with the conversion: a prefix of n characters converts to the first
// n bytes, so a layout that counts characters before converting keeps its widths.
void CompareCounting(const QByteArray& utf8, const QByteArray& converted)
{
    QCOMPARE(CodePageText::utf8Length(utf8), converted.size());
    // n runs one past the converted size to check that utf8Left stops at the end of the text.
    for (int n = 0; n <= converted.size() + 1; ++n) {
        const QByteArray left = CodePageText::utf8Left(utf8, n);
        // Each cut must be a byte prefix of the input.
        QVERIFY(utf8.startsWith(left));
        QCOMPARE(CodePageText::encodeUtf8(left, CodePage::Cp437), converted.left(n));
    }
}

} // namespace

class TestCodePage : public QObject
{
    Q_OBJECT

private slots:
    void tablesMatchCodecs_data();
    void tablesMatchCodecs();
    void encode_data();
    void encode();
    void invalidUtf8_data();
    void invalidUtf8();
    void composedAccents_data();
    void composedAccents();
    void fitKeepsWholeCharacters_data();
    void fitKeepsWholeCharacters();
    void names_data();
    void names();
};

void TestCodePage::tablesMatchCodecs_data()
{
    QTest::addColumn<CodePage>("page");
    QTest::addColumn<QByteArray>("codec");
    QTest::newRow("cp437") << CodePage::Cp437 << QByteArray("IBM437");
    QTest::newRow("cp850") << CodePage::Cp850 << QByteArray("IBM850");
    QTest::newRow("cp858") << CodePage::Cp858 << QByteArray("IBM00858");
    QTest::newRow("cp866") << CodePage::Cp866 << QByteArray("IBM866");
    QTest::newRow("cp1252") << CodePage::Cp1252 << QByteArray("windows-1252");
    // Cp1252 and Wpc1252 are both held against windows-1252.
    QTest::newRow("wpc1252") << CodePage::Wpc1252 << QByteArray("windows-1252");
}

// Every byte decodes as the system's codec reads it and every character encodes back to its byte.
void TestCodePage::tablesMatchCodecs()
{
    QFETCH(CodePage, page);
    QFETCH(QByteArray, codec);
    // codecForName returns null when this Qt build has no such codec, and the row is then skipped.
    QTextCodec* reference = QTextCodec::codecForName(codec);
    if (!reference)
        QSKIP("Qt has no such codec here");
    // The lower half is ASCII for the printer (ICU's IBM tables move a few control codes there).
    QByteArray all;
    // Builds every byte from 0x20 to 0xFF except 0x7F, one per position.
    for (int b = 0x20; b < 0x100; ++b)
        if (b != 0x7F)
            all.append(char(b));
    const QString decoded = CodePageText::decode(all, page);
    // One UTF-16 unit per byte, so index i of decoded belongs to byte i.
    QCOMPARE(decoded.size(), all.size());
    int assigned = 0;
    for (int i = 0; i < all.size(); ++i) {
        if (decoded[i] == QChar::ReplacementCharacter)
            continue; // windows-1252's five unassigned bytes
        ++assigned;
        QCOMPARE(decoded.mid(i, 1), reference->toUnicode(all.mid(i, 1)));
        QCOMPARE(CodePageText::encode(decoded.mid(i, 1), page), all.mid(i, 1));
    }
    // At most five bytes may decode to the replacement character.
    QVERIFY(assigned >= all.size() - 5);
}

void TestCodePage::encode_data()
{
    QTest::addColumn<CodePage>("page");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // Used twice: cp1252 keeps these typographic marks, while cp850 gets ASCII replacements for
    // them.
    const QString quoted = QString::fromUtf8("“Kopi” — enak… ‘Rp’");
    QTest::newRow("ASCII and line ends pass") << CodePage::Cp437 << "TOTAL: 1.500\r\n"
                                              << QByteArray("TOTAL: 1.500\r\n");
    QTest::newRow("cp437 has é") << CodePage::Cp437 << QString::fromUtf8("Café") << QByteArray("Caf\x82");
    // A page without the character drops to a plainer form, here the letter without its accent.
    QTest::newRow("cp866 lacks é") << CodePage::Cp866 << QString::fromUtf8("Café") << QByteArray("Cafe");
    QTest::newRow("cp437 lacks ő, has ö")
        << CodePage::Cp437 << QString::fromUtf8("őö") << QByteArray("o\x94");
    QTest::newRow("cp1252 has typographic quotes")
        << CodePage::Cp1252 << quoted << QByteArray("\x93Kopi\x94 \x97 enak\x85 \x91Rp\x92");
    QTest::newRow("cp850 gets ASCII quotes")
        << CodePage::Cp850 << quoted << QByteArray("\"Kopi\" - enak. 'Rp'");
    // cp858 and cp850 use one byte value for different characters, cp858 for € and cp850 for ı, so
    // each page must fall back for the other character.
    QTest::newRow("euro in cp858") << CodePage::Cp858 << QString::fromUtf8("€ı") << QByteArray("\xD5i");
    QTest::newRow("cp850 has ı, not €") << CodePage::Cp850 << QString::fromUtf8("€ı") << QByteArray("E\xD5");
    QTest::newRow("euro in wpc1252") << CodePage::Wpc1252 << QString::fromUtf8("5 €") << QByteArray("5 \x80");
    QTest::newRow("cyrillic in cp866")
        << CodePage::Cp866 << QString::fromUtf8("Привет") << QByteArray("\x8F\xE0\xA8\xA2\xA5\xE2");
    QTest::newRow("cyrillic in cp437")
        << CodePage::Cp437 << QString::fromUtf8("Привет") << QByteArray("??????");
    // A character outside the basic plane is two UTF-16 units but one code point, so it becomes a
    // single '?', matching the count checked in encode.
    QTest::newRow("one ? per character outside the basic plane")
        << CodePage::Cp1252 << QString::fromUtf8("a😀b") << QByteArray("a?b");
    // Compatibility characters, here a full-width letter and a narrow space, encode as their plain
    // forms.
    QTest::newRow("compatibility forms")
        << CodePage::Cp437 << QString::fromUtf8("Ａ\u202F1") << QByteArray("A 1");
    QTest::newRow("a character with no ASCII form")
        << CodePage::Cp437 << QString::fromUtf8("中") << QByteArray("?");
}

void TestCodePage::encode()
{
    QFETCH(CodePage, page);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(CodePageText::encode(text, page), bytes);
    // The QString and UTF-8 entry points must give the same bytes.
    QCOMPARE(CodePageText::encodeUtf8(text.toUtf8(), page), bytes);
    // One byte per character keeps the layout's widths.
    QCOMPARE(bytes.size(), text.toUcs4().size());
    // Counting is checked against Cp437 output for every row, since each page gives one byte per
    // code point.
    CompareCounting(text.toUtf8(), CodePageText::encodeUtf8(text.toUtf8(), CodePage::Cp437));
}

void TestCodePage::invalidUtf8_data()
{
    QTest::addColumn<QByteArray>("utf8");
    QTest::addColumn<QByteArray>("bytes");
    // Each byte that is not part of valid UTF-8 gives one '?': two for the overlong pair, three
    // for the surrogate, four beyond U+10FFFF.
    QTest::newRow("Latin-1 byte") << QByteArray("caf\xE9!") << QByteArray("caf?!");
    QTest::newRow("cut at the end") << QByteArray("kopi \xC3") << QByteArray("kopi ?");
    QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << QByteArray("??");
    QTest::newRow("encoded surrogate") << QByteArray("\xED\xA0\x80") << QByteArray("???");
    QTest::newRow("beyond U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << QByteArray("????");
    // The stray byte sits inside a run of ASCII, and everything after it must still land at its
    // own position.
    QTest::newRow("lone continuation in a long ASCII run")
        << QByteArray("ABCDEFGHIJKLMNO\x80PQRSTUVWXYZ\xC3\xA9")
        << QByteArray("ABCDEFGHIJKLMNO?PQRSTUVWXYZ\x82");
}

// Bytes that are not UTF-8 print as "?", one each, and what follows them is kept.
void TestCodePage::invalidUtf8()
{
    QFETCH(QByteArray, utf8);
    QFETCH(QByteArray, bytes);
    QCOMPARE(CodePageText::encodeUtf8(utf8, CodePage::Cp437), bytes);
    // Also shows that utf8Length counts each such byte as one character.
    CompareCounting(utf8, bytes);
}

void TestCodePage::composedAccents_data()
{
    QTest::addColumn<CodePage>("page");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // Expected bytes as Python's codecs encode the composed text; cp866 has no é: its ASCII form.
    const QString cafe = QStringLiteral("Cafe\u0301");
    QTest::newRow("cp437") << CodePage::Cp437 << cafe << QByteArray("Caf\x82");
    QTest::newRow("cp850") << CodePage::Cp850 << cafe << QByteArray("Caf\x82");
    QTest::newRow("cp858") << CodePage::Cp858 << cafe << QByteArray("Caf\x82");
    QTest::newRow("cp1252") << CodePage::Cp1252 << cafe << QByteArray("Caf\xe9");
    QTest::newRow("cp866") << CodePage::Cp866 << cafe << QByteArray("Cafe");
    QTest::newRow("capital, cp850") << CodePage::Cp850 << QStringLiteral("E\u0301") << QByteArray("\x90");
    QTest::newRow("tilde, wpc1252") << CodePage::Wpc1252 << QStringLiteral("Sen\u0303or")
                                    << QByteArray("Se\xf1or");
    // Without a composed form the mark stays its own character and, lacking a byte, becomes '?'.
    QTest::newRow("a mark with no composed form stays a character")
        << CodePage::Cp437 << QStringLiteral("x\u0301y") << QByteArray("x?y");
}

void TestCodePage::composedAccents()
{
    QFETCH(CodePage, page);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(CodePageText::encode(text, page), bytes);
    // Encoding composes on its own: raw and already composed text give the same bytes.
    QCOMPARE(CodePageText::encode(CodePageText::composed(text), page), bytes);
    // Bytes of a file that are not UTF-8 (read as lone surrogates) come through composing unchanged.
    const QString read = textFromBytes(QByteArray("\xe9 ") + text.toUtf8());
    // The stray leading byte survives composing and converting back, while the rest comes out
    // composed.
    QCOMPARE(bytesFromText(CodePageText::composed(read)), "\xe9 " + CodePageText::composed(text).toUtf8());
}

void TestCodePage::fitKeepsWholeCharacters_data()
{
    QTest::addColumn<QByteArray>("utf8");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("fit");
    // Worked: Caf plus the two-byte é cut at 4 gives 3, and a cut at 1 or 2 inside the three-byte
    // first character of the € rows gives 0.
    QTest::newRow("shorter") << QByteArray("Kopi") << 10 << 4;
    QTest::newRow("ASCII cut") << QByteArray("Kopi susu") << 4 << 4;
    QTest::newRow("within é") << QByteArray("Caf\xc3\xa9") << 4 << 3;
    QTest::newRow("after é") << QByteArray("Caf\xc3\xa9!") << 5 << 5;
    QTest::newRow("within €, first byte") << QByteArray("\xe2\x82\xacuro") << 1 << 0;
    QTest::newRow("within €, last byte") << QByteArray("\xe2\x82\xacuro") << 2 << 0;
    QTest::newRow("within a 4-byte character") << QByteArray("a\xf0\x9f\x98\x80!") << 4 << 1;
    QTest::newRow("past a long ASCII run") << QByteArray("ABCDEFGHIJKLMNOPQRS\xe2\x80\x9d") << 21 << 19;
    // Bytes that are not UTF-8 count as one character each, so a cut right after them stands.
    QTest::newRow("bytes that are not UTF-8 are one each") << QByteArray("a\xe9\xc3(b") << 3 << 3;
}

// A cut by bytes steps back to where a character starts.
void TestCodePage::fitKeepsWholeCharacters()
{
    QFETCH(QByteArray, utf8);
    QFETCH(int, size);
    QFETCH(int, fit);
    QCOMPARE(CodePageText::utf8Fit(utf8, size), fit);
}

void TestCodePage::names_data()
{
    QTest::addColumn<CodePage>("page");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("escT");
    QTest::newRow("cp437") << CodePage::Cp437 << "cp437" << 0;
    QTest::newRow("cp850") << CodePage::Cp850 << "cp850" << 2;
    QTest::newRow("cp858") << CodePage::Cp858 << "cp858" << 19;
    QTest::newRow("cp866") << CodePage::Cp866 << "cp866" << 17;
    QTest::newRow("cp1252") << CodePage::Cp1252 << "cp1252" << 16;
    QTest::newRow("wpc1252") << CodePage::Wpc1252 << "wpc1252" << 16;
}

void TestCodePage::names()
{
    QFETCH(CodePage, page);
    QFETCH(QString, name);
    QFETCH(int, escT);
    QCOMPARE(CodePageText::name(page), name);
    // fromName accepts upper-case names.
    QCOMPARE(CodePageText::fromName(name.toUpper()), page);
    QCOMPARE(CodePageText::escTNumber(page), escT);
    // The page a printer shows for that number prints every byte the same way.
    const auto shown = CodePageText::fromEscTNumber(escT);
    QVERIFY(shown.has_value());
    QByteArray all;
    for (int b = 0x80; b < 0x100; ++b)
        all.append(char(b));
    QCOMPARE(CodePageText::decode(all, *shown), CodePageText::decode(all, page));

    // An unknown name or unused number gives no page.
    QVERIFY(!CodePageText::fromName("utf8"));
    QVERIFY(!CodePageText::fromEscTNumber(1));
}

QTEST_APPLESS_MAIN(TestCodePage)
#include "tst_codepage.moc"
