/*
 * Checks that textFromBytes turns any bytes, valid UTF-8 or not, into text that bytesFromText and
 * appendBytesFromText turn back into the very same bytes, and that textLines splits bytes into
 * lines at CR, LF or CR LF. Valid UTF-8 must also decode exactly as Qt decodes it.
 */
#include "core/bytetext.h"

#include <QTest>

class TestByteText : public QObject
{
    Q_OBJECT

private slots:
    void bytesComeBack_data();
    void bytesComeBack();
    void lines_data();
    void lines();
};

void TestByteText::bytesComeBack_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Counted in code points: in the row valid after broken, 3 bytes give 2, the broken first byte
    // as one character and the valid sequence after it as another.
    QTest::addColumn<int>("characters");
    QTest::addColumn<bool>("validUtf8");
    QTest::newRow("ASCII") << QByteArray("TOKO 1") << 6 << true;
    QTest::newRow("two, three and four bytes")
        << QByteArray("\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80") << 3 << true;
    QTest::newRow("Latin-1") << QByteArray("caf\xe9") << 4 << false;
    QTest::newRow("lone continuation") << QByteArray("\x80x\xbf") << 3 << false;
    QTest::newRow("overlong") << QByteArray("\xc0\x80\xe0\x80\xaf") << 5 << false;
    QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80\xed\xb2\x80") << 6 << false;
    QTest::newRow("beyond Unicode") << QByteArray("\xf4\x90\x80\x80\xf5\xff") << 6 << false;
    QTest::newRow("cut off at the end") << QByteArray("a\xe2\x82") << 3 << false;
    QTest::newRow("valid after broken") << QByteArray("\xe2\xc3\xa9") << 2 << false;
    // Built with an explicit size, since the char pointer constructor would stop at the NUL.
    QTest::newRow("NUL") << QByteArray("a\0b", 3) << 3 << true;
}

void TestByteText::bytesComeBack()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, characters);
    QFETCH(bool, validUtf8);
    const QString text = textFromBytes(bytes);
    QCOMPARE(text.toUcs4().size(), characters);
    QCOMPARE(bytesFromText(text), bytes);
    if (validUtf8) {
        QCOMPARE(text, QString::fromUtf8(bytes.constData(), bytes.size()));
    }
    // Starting from x shows that appending keeps what the array already holds.
    QByteArray appended("x");
    appendBytesFromText(appended, text);
    QCOMPARE(appended, "x" + bytes);
}

void TestByteText::lines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("CR LF") << QByteArray("a\r\n\r\nc\r\n") << QStringList{"a", "", "c"};
    QTest::newRow("LF") << QByteArray("a\n\nc\n") << QStringList{"a", "", "c"};
    QTest::newRow("CR") << QByteArray("a\r\rc\r") << QStringList{"a", "", "c"};
    QTest::newRow("mixed, no final end") << QByteArray("a\rb\nc\r\nd") << QStringList{"a", "b", "c", "d"};
    // Only CR directly followed by LF is one line end; LF then CR ends two lines, with an empty
    // one between.
    QTest::newRow("LF CR is two ends") << QByteArray("a\n\rb") << QStringList{"a", "", "b"};
    // Empty input gives no lines, while a lone line end gives one empty line; a final line end
    // never opens another.
    QTest::newRow("empty") << QByteArray() << QStringList{};
    QTest::newRow("one empty line") << QByteArray("\r") << QStringList{""};
}

void TestByteText::lines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QCOMPARE(textLines(bytes), lines);
}

QTEST_APPLESS_MAIN(TestByteText)
#include "tst_bytetext.moc"
