/*
 * Tests the main window's item grid "sgridData" and the fields ledTotal, ledBayar and ledKembali
 * by sending real key, paste, input-method and tooltip events and reading back cells, field texts
 * and the message boxes the fixture records. Each test gets a fresh WindowFixture whose TFormMain
 * starts with one blank row (Jml "1", Pot "0"), cleared fields and the cursor on row 1, column 0.
 * `cleanup` fails any test that leaves a message unread. The helpers count rows from 1 and convert
 * to the grid's 0-based rows themselves. `type` and `press` look up the focus widget again for
 * every event, so a key that moves focus is followed as a user's keyboard would follow it.
 */
#include "tests/ui/windowfixture.h"
#include "ui/application.h"
#include "ui/mainwindow/itemtable.h"
#include "ui/mainwindow/labellededit.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QHelpEvent>
#include <QInputMethodEvent>
#include <QTableWidget>
#include <QTest>
#include <QToolTip>

// Qt Test object: each private slot runs as one test function, and each `_data` slot supplies the
// rows its namesake runs once per row.
class TestItemTable : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function and before every data row of it.
    void init();
    // Runs after every test function and data row, even a failed one.
    void cleanup();

    void characterFilter_data();
    void characterFilter();
    void editorLeavesByKeys();
    void tabLeavesTable_data();
    void tabLeavesTable();
    void releaseOfKeyPressedElsewhereIgnored();
    void rowEditUpdatesChange();
    void insertedTextFiltered_data();
    void insertedTextFiltered();
    void longDescriptionTooltip();
    void priceShowsGroupingWhileTyped();
    void cursorKeyReleaseRecalculates();
    void deleteInTotalRecalculates();
    void enterInTotal_data();
    void enterInTotal();
    void addWithoutItemRow();
    void deleteRow_data();
    void deleteRow();
    void deleteWithoutItemRow();
    void resetTable_data();
    void resetTable();
    void shortcutsInEditor();
    void shortcutsNeedTableFocus();
    void alignment_data();
    void alignment();
    void manyRows();

    void bayarWorkedExample();
    void bayarFilter();
    void bayarExit_data();
    void bayarExit();
    void bayarNotWholeNumber_data();
    void bayarNotWholeNumber();
    void subTotalOutOfRange();

private:
    // Types as a user does: each key goes to the widget that has the focus at that moment.
    static void type(const QString& keys);
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Replaces the whole grid with the given rows; a row listing fewer texts than
    // ItemRow::ColumnCount gets empty cells for the rest.
    void setRows(const QList<QStringList>& rows);
    // Takes a 1-based row and gives an empty string where no item exists.
    QString cell(int row, int column) const;
    QStringList rowTexts(int row) const;
    // Returns the QLineEdit editing the current cell, or null when no editor is open there.
    QLineEdit* openEditor() const;
    void goTo(int row, int column);

    // Owns the window and the recorded interaction; reset in `cleanup`, which destroys the window.
    std::unique_ptr<WindowFixture> m_fixture;
    // Non-owning pointer into m_fixture, valid only between `init` and `cleanup`.
    TFormMain* w = nullptr;
};

void TestItemTable::init()
{
    // A new fixture per test, so no grid text, field text or queued answer carries over.
    m_fixture = std::make_unique<WindowFixture>();
    w = &m_fixture->start();
    // QTest key events go to QApplication::focusWidget, which stays null unless the window is
    // active.
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
    // Column 3 gets "1" and column 4 gets "0", the same texts a row added with Ctrl+M gets in
    // `addWithoutItemRow`.
    setRows({{"", "", "", "1", "0"}});
    // Whatever the started window put into these fields is cleared, so every expected total below
    // starts from nothing.
    for (QLineEdit* payment : {Find<LabelledEdit>(*w, "ledTotal"), Find<LabelledEdit>(*w, "ledBayar"),
                               Find<LabelledEdit>(*w, "ledKembali")}) {
        payment->clear();
    }
    // Focuses the grid on row 1, column 0, where most tests begin.
    goTo(1, 0);
}

void TestItemTable::cleanup()
{
    // Messages are taken while the fixture still exists; the count is compared only after the
    // reset, because a failing QCOMPARE returns at once and would otherwise skip tearing the
    // window down.
    const int boxes = m_fixture->ui().takeMessages().size();
    m_fixture.reset();
    w = nullptr;
    QCOMPARE(boxes, 0);
}

void TestItemTable::type(const QString& keys)
{
    // Each character is sent as a Latin-1 key, so '\r' arrives as the Return key and can close an
    // editor or move the cursor just as a pressed key would.
    for (QChar c : keys) {
        // A failing QVERIFY returns only from this helper; the calling test goes on but is already
        // marked as failed.
        QVERIFY(QApplication::focusWidget());
        // The release is sent to the focus widget as it is after the press, which may differ when
        // the press opened or closed an editor.
        QTest::keyPress(QApplication::focusWidget(), c.toLatin1());
        QTest::keyRelease(QApplication::focusWidget(), c.toLatin1());
    }
}

void TestItemTable::press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // The release goes where the focus is by then, as the keyboard's does.
    QVERIFY(QApplication::focusWidget());
    // Press and release both read the focus widget at their own moment, so a release can land on a
    // widget the press moved focus to.
    QTest::keyPress(QApplication::focusWidget(), key, modifiers);
    QTest::keyRelease(QApplication::focusWidget(), key, modifiers);
}

void TestItemTable::setRows(const QList<QStringList>& rows)
{
    // Setting the row count first trims or grows the grid, then every cell of every row is
    // replaced.
    Find<QTableWidget>(*w, "sgridData")->setRowCount(rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < ItemRow::ColumnCount; ++c) {
            // QStringList::value returns an empty string past the end of a short list, so every
            // column gets an item; the table takes ownership of each new item.
            Find<QTableWidget>(*w, "sgridData")->setItem(r, c, new QTableWidgetItem(rows[r].value(c)));
        }
    }
}

QString TestItemTable::cell(int row, int column) const
{
    // Row 1 is the grid's row 0; this matches the row numbers the window itself uses in
    // `deleteRow`'s question and in HitungSubItem.
    const QTableWidgetItem* item = Find<QTableWidget>(*w, "sgridData")->item(row - 1, column);
    // A missing row or column reads as an empty cell instead of crashing.
    return item ? item->text() : QString();
}

QStringList TestItemTable::rowTexts(int row) const
{
    QStringList texts;
    for (int c = 0; c < ItemRow::ColumnCount; ++c) {
        texts.append(cell(row, c));
    }
    return texts;
}

QLineEdit* TestItemTable::openEditor() const
{
    // indexWidget returns the editor open on an index; qobject_cast yields null when no editor is
    // open or it is not a QLineEdit.
    return qobject_cast<QLineEdit*>(Find<QTableWidget>(*w, "sgridData")
                                        ->indexWidget(Find<QTableWidget>(*w, "sgridData")->currentIndex()));
}

void TestItemTable::goTo(int row, int column)
{
    // The grid needs focus so the keys sent afterwards reach it; setCurrentCell alone does not
    // give it focus.
    Find<QTableWidget>(*w, "sgridData")->setFocus();
    Find<QTableWidget>(*w, "sgridData")->setCurrentCell(row - 1, column);
}

void TestItemTable::characterFilter_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("expected");

    // Nomor keeps digits only: "a1b2.-,3" leaves "123".
    QTest::newRow("nomor") << 0 << "a1b2.-,3"
                           << "123";
    QTest::newRow("deskripsi") << 1 << "Pensil 2B, biru."
                               << "Pensil 2B, biru.";
    // Harga keeps digits and groups them with dots as they arrive: 1, 5, 0, 0, 0 gives "15.000";
    // the typed 'x', '.', ',' and '-' are dropped.
    QTest::newRow("harga") << 2 << "1x5.00,0-"
                           << "15.000";
    // Jml keeps digits, ',' and '-' but drops letters and '.': "1,5x-." leaves "1,5-".
    QTest::newRow("jml") << 3 << "1,5x-."
                         << "1,5-";
    // Pot keeps digits only: "%1%0,." leaves "10".
    QTest::newRow("pot") << 4 << "%1%0,."
                         << "10";
    // Typing into Total changes nothing: the prefilled "5.000" stays.
    QTest::newRow("total") << 5 << "123a"
                           << "5.000";
    // Return inside a Harga editor is swallowed: the digits on both sides land in the same cell.
    QTest::newRow("enter dropped in harga") << 2 << "5\r0"
                                            << "50";
}

void TestItemTable::characterFilter()
{
    QFETCH(int, column);
    QFETCH(QString, keys);
    QFETCH(QString, expected);

    // Total is prefilled so the "total" row can show that typing leaves it untouched.
    setRows({{"", "", "", "", "", "5.000"}});
    goTo(1, column);
    type(keys);
    // Still in the same cell: Enter neither closed an editor nor moved on.
    QCOMPARE(Find<QTableWidget>(*w, "sgridData")->currentColumn(), column);
    // Only some columns open an editor on typing; when one is open its text is checked, then Tab
    // commits it so the cell check below reads the stored text.
    if (QLineEdit* editor = openEditor()) {
        QCOMPARE(editor->text(), expected);
        press(Qt::Key_Tab);
    }
    QCOMPARE(cell(1, column), expected);
}

void TestItemTable::editorLeavesByKeys()
{
    goTo(1, 1);
    // Return opens an editor only in Deskripsi; the loop at the end shows every other column
    // refuses.
    press(Qt::Key_Return);
    QVERIFY(openEditor());
    // Return inside the editor commits "Buku tulis", closes the editor and moves on to Harga,
    // column 2.
    type("Buku tulis\r");
    QVERIFY(!openEditor());
    QCOMPARE(cell(1, 1), QString("Buku tulis"));
    QCOMPARE(Find<QTableWidget>(*w, "sgridData")->currentColumn(), 2);
    // Typing in Harga opens an editor with the first digit; "1500" is stored grouped as "1.500".
    type("1500");
    QCOMPARE(cell(1, 2), QString("1.500"));

    // Arrows leave the editor at the edges of its text only.
    press(Qt::Key_Left);
    QVERIFY(openEditor());
    press(Qt::Key_Right);
    QVERIFY(openEditor());
    press(Qt::Key_Right);
    QVERIFY(!openEditor());
    QCOMPARE(Find<QTableWidget>(*w, "sgridData")->currentColumn(), 3);
    // Typing "2" in Jml replaces its "1": 1.500 × 2 gives a Total of "3.000".
    type("2");
    QCOMPARE(cell(1, ItemRow::Total), QString("3.000"));
    // Home puts the caret at the start of the Jml editor, so Left leaves it for Harga with the
    // grid holding focus.
    press(Qt::Key_Home);
    press(Qt::Key_Left);
    QVERIFY(!openEditor());
    QCOMPARE(Find<QTableWidget>(*w, "sgridData")->currentColumn(), 2);
    QVERIFY(Find<QTableWidget>(*w, "sgridData")->hasFocus());

    // Escape puts the old price back, and its release recomputes the row.
    type("99");
    QCOMPARE(cell(1, ItemRow::Total), QString("198"));
    // After Escape the old "1.500" returns and the row is 1.500 × 2 = 3.000 again, which ledTotal
    // also shows.
    press(Qt::Key_Escape);
    QVERIFY(!openEditor());
    QCOMPARE(cell(1, ItemRow::Harga), QString("1.500"));
    QCOMPARE(cell(1, ItemRow::Total), QString("3.000"));
    QCOMPARE(Find<LabelledEdit>(*w, "ledTotal")->text(), QString("3.000"));

    // Enter in other columns does not open the editor.
    for (int column : {0, 2, 3, 4, 5}) {
        goTo(1, column);
        press(Qt::Key_Return);
        QVERIFY2(!openEditor(), qPrintable(QString::number(column)));
    }
}

void TestItemTable::priceShowsGroupingWhileTyped()
{
    // Row 2 starts with a stale Total of "10.000" and Jml 2, so the new price must replace the
    // stale total rather than add to it.
    setRows({{"1", "Kopi", "", "1", "0"}, {"2", "Gula", "", "2", "0", "10.000", "10000"}});
    goTo(2, 2);
    // Texts after each of the five keystrokes of "15000": the dot appears once there are four
    // digits.
    const QStringList shown{"1", "15", "150", "1.500", "15.000"};
    for (int i = 0; i < shown.size(); ++i) {
        type(QString("15000").at(i));
        QLineEdit* editor = openEditor();
        QVERIFY(editor);
        QCOMPARE(editor->text(), shown[i]);
        // The caret stays at the end even when a dot is inserted in front of it.
        QCOMPARE(editor->cursorPosition(), shown[i].size());
        // The cell follows the editor on every keystroke, not only on commit.
        QCOMPARE(cell(2, ItemRow::Harga), shown[i]);
    }
    // 15.000 × 2 = 30.000; TotalCalc holds the same sum ungrouped, and row 1, with no price, adds
    // nothing to ledTotal.
    QCOMPARE(cell(2, ItemRow::Total), QString("30.000"));
    QCOMPARE(cell(2, ItemRow::TotalCalc), QString("30000"));
    QCOMPARE(Find<LabelledEdit>(*w, "ledTotal")->text(), QString("30.000"));

    // Editing in the middle keeps the caret by its digit.
    QLineEdit* editor = openEditor();
    // Position 2 of "15.000" lies between the 5 and the dot; typing 9 gives 159000, shown as
    // "159.000", and the caret stays right after the 9 at position 3.
    editor->setCursorPosition(2);
    type("9");
    QCOMPARE(editor->text(), QString("159.000"));
    QCOMPARE(editor->cursorPosition(), 3);
}

void TestItemTable::cursorKeyReleaseRecalculates()
{
    // Row 1: 3.500 × 12 = 42.000, and Pot 10 takes 10 percent, 4.200, off it, leaving 37.800; row
    // 2 has a negative Jml.
    setRows({{"1", "Teh", "3500", "12", "10"}, {"2", "Gelas", "2000", "-1", "0"}});
    goTo(1, 1);
    // Right from Deskripsi, with no editor open, moves to Harga in the same row; the release
    // recomputes that row, grouping its price too.
    press(Qt::Key_Right);
    QCOMPARE(Find<QTableWidget>(*w, "sgridData")->currentColumn(), ItemRow::Harga);
    QCOMPARE(Find<QTableWidget>(*w, "sgridData")->currentRow(), 0);
    // After TotalCalc come the two extra columns: the amount taken off, 4.200, and the amount
    // before it, 42.000.
    const QStringList expected{"1", "Teh", "3.500", "12", "10", "37.800", "37800", "4.200", "42.000"};
    QCOMPARE(rowTexts(1), expected);
    QCOMPARE(Find<LabelledEdit>(*w, "ledTotal")->text(), QString("37.800"));
    QCOMPARE(cell(2, ItemRow::Total), QString());

    // The release after a move down recomputes the row the cursor arrived on.
    press(Qt::Key_Down);
    QCOMPARE(cell(2, ItemRow::Total), QString("-2.000"));
    QCOMPARE(Find<LabelledEdit>(*w, "ledTotal")->text(), QString("35.800"));
}

void TestItemTable::deleteInTotalRecalculates()
{
    setRows({{"1", "Teh", "3.500", "2", "0", "7.000", "7000"}});
    Find<LabelledEdit>(*w, "ledTotal")->setText("7.000");
    goTo(1, ItemRow::Total);
    // The press and release are sent separately so the state between them can be checked: the
    // press clears Total and the release rebuilds 3.500 × 2 = 7.000.
    QTest::keyPress(Find<QTableWidget>(*w, "sgridData"), Qt::Key_Delete);
    QCOMPARE(cell(1, ItemRow::Total), QString());
    QTest::keyRelease(Find<QTableWidget>(*w, "sgridData"), Qt::Key_Delete);
    QCOMPARE(cell(1, ItemRow::Total), QString("7.000"));
    QCOMPARE(Find<LabelledEdit>(*w, "ledTotal")->text(), QString("7.000"));
}

void TestItemTable::tabLeavesTable_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<QString>("reached");
    // Tab out of the grid lands on ledBayar; Shift+Tab lands on the tab bar Qt names
    // "qt_tabwidget_tabbar" inside a QTabWidget.
    QTest::newRow("editor, Tab") << int(ItemRow::Deskripsi) << true << false << "ledBayar";
    QTest::newRow("editor, Shift+Tab") << int(ItemRow::Harga) << true << true << "qt_tabwidget_tabbar";
    QTest::newRow("total cell, Tab") << int(ItemRow::Total) << false << false << "ledBayar";
    QTest::newRow("cell, Shift+Tab") << int(ItemRow::Nomor) << false << true << "qt_tabwidget_tabbar";
}

void TestItemTable::tabLeavesTable()
{
    QFETCH(int, column);
    QFETCH(bool, editing);
    QFETCH(bool, backwards);
    QFETCH(QString, reached);
    goTo(1, column);
    // Typing a digit opens an editor in Deskripsi or Harga, so Tab must both commit it and leave
    // the grid.
    if (editing) {
        type("7");
        QVERIFY(openEditor());
    }
    press(Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
    QVERIFY(!openEditor());
    QCOMPARE(QApplication::focusWidget()->objectName(), reached);
    if (editing) {
        // The "7" typed before Tab is kept in the cell, so leaving commits rather than discards.
        QCOMPARE(cell(1, column), QString("7"));
    }
}

void TestItemTable::releaseOfKeyPressedElsewhereIgnored()
{
    // Eleven digits are more than an amount holds: each Enter released in the field reports it.
    auto* bayar = Find<LabelledEdit>(*w, "ledBayar");
    bayar->setFocus();
    bayar->setText("12345678901");
    // A second top-level widget gets the Return press, so the release reaching ledBayar alone has
    // no matching press there.
    QWidget box;
    box.show();
    QTest::keyPress(&box, Qt::Key_Return);
    QTest::keyRelease(bayar, Qt::Key_Return);
    QCOMPARE(m_fixture->ui().takeMessages().size(), 0);
    // A full press and release inside ledBayar does report the eleven-digit text, as one message.
    press(Qt::Key_Return);
    QCOMPARE(m_fixture->ui().takeMessages().size(), 1);
}

void TestItemTable::rowEditUpdatesChange()
{
    setRows({{"1", "buku", "2.000", "1", "0", "2.000", "2000"}, {"2", "pensil", "", "1", "0"}});
    auto* kembali = Find<LabelledEdit>(*w, "ledKembali");
    // With ledBayar at 5.000, ledKembali follows as ledBayar minus ledTotal.
    Find<LabelledEdit>(*w, "ledBayar")->setText("5.000");
    goTo(2, ItemRow::Harga);
    // Row 2 at 1.000 makes ledTotal 2.000 + 1.000 = 3.000, and ledKembali 5.000 - 3.000 = 2.000.
    type("1000");
    QCOMPARE(Find<LabelledEdit>(*w, "ledTotal")->text(), QString("3.000"));
    QCOMPARE(kembali->text(), QString("2.000"));
    // Nothing paid: the change stays as it is.
    Find<LabelledEdit>(*w, "ledBayar")->clear();
    kembali->setText("tetap");
    // Jml 2 in row 1 gives 4.000 + 1.000 = 5.000; with ledBayar empty, ledKembali keeps the marker
    // text.
    goTo(1, ItemRow::Jml);
    type("2");
    QCOMPARE(Find<LabelledEdit>(*w, "ledTotal")->text(), QString("5.000"));
    QCOMPARE(kembali->text(), QString("tetap"));
}

void TestItemTable::insertedTextFiltered_data()
{
    QTest::addColumn<QString>("control"); // a column number, or a field's name
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");
    const QString deskripsi = QString::number(ItemRow::Deskripsi);
    const QString pot = QString::number(ItemRow::Pot);
    // Each line-break character becomes one space: "\n" gives one, "\r\n" gives two, and the other
    // characters stay.
    QTest::newRow("line breaks pasted into Deskripsi") << deskripsi << "paste"
                                                       << "Kopi\n4a9\r\n10SISIPAN"
                                                       << "Kopi 4a9  10SISIPAN";
    QTest::newRow("letters pasted into Harga") << QString::number(ItemRow::Harga) << "paste"
                                               << "2x5"
                                               << "25";
    QTest::newRow("input method commit into Pot") << pot << "input method"
                                                  << "1a2"
                                                  << "12";
    // A character outside the basic plane arrives as two UTF-16 units in one key event and is
    // dropped, leaving only the "1".
    QTest::newRow("character outside the basic plane into Pot")
        << pot << "key" << QStringLiteral("1\U0001D7CF") << "1";
    // The field ledCashBank also turns a line break into a space, whether pasted or committed by
    // an input method.
    QTest::newRow("line break pasted into ledCashBank") << "ledCashBank"
                                                        << "paste"
                                                        << "CASH\nBANK"
                                                        << "CASH BANK";
    QTest::newRow("line break typed by an input method into ledCashBank") << "ledCashBank"
                                                                          << "input method"
                                                                          << "A\rB"
                                                                          << "A B";
}

void TestItemTable::insertedTextFiltered()
{
    QFETCH(QString, control);
    QFETCH(QString, how);
    QFETCH(QString, text);
    QFETCH(QString, kept);
    // Field names do not parse as numbers, so isColumn tells a grid column apart from a field.
    bool isColumn = false;
    const int column = control.toInt(&isColumn);
    QLineEdit* edit = nullptr;
    if (isColumn) {
        goTo(1, column);
        auto* grid = Find<QTableWidget>(*w, "sgridData");
        // No key is typed here, so the editor is opened explicitly before the text is inserted.
        grid->edit(grid->currentIndex());
        edit = openEditor();
    } else {
        edit = Find<LabelledEdit>(*w, qPrintable(control));
        edit->setFocus();
    }
    QVERIFY(edit);
    // Everything is selected so the inserted text replaces the whole content and the result shows
    // only what was kept.
    edit->selectAll();
    if (how == "paste") {
        // Ctrl+V goes to the focus widget, which is the editor or field chosen above.
        QGuiApplication::clipboard()->setText(text);
        press(Qt::Key_V, Qt::ControlModifier);
    } else if (how == "input method") {
        // An input-method event carrying only a commit string inserts text without any key event
        // passing through the key filter.
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QCoreApplication::sendEvent(edit, &commit);
    } else {
        // A key event with key code 0 carries only its text, the way a character with no Qt::Key
        // arrives.
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, text);
        QCoreApplication::sendEvent(edit, &key);
    }
    QCOMPARE(edit->text(), kept);
    // For a grid column the stored cell already matches the editor, without any commit.
    QCOMPARE(isColumn ? cell(1, column) : edit->text(), kept);
}

void TestItemTable::longDescriptionTooltip()
{
    auto* grid = Find<QTableWidget>(*w, "sgridData");
    // Eighty-eight characters, far wider than the Deskripsi column, so the grid elides them on the
    // right.
    const QString whole = QString("BUKU TULIS ").repeated(8);
    setRows({{"1", whole}, {"2", "PENA"}});
    QCOMPARE(grid->textElideMode(), Qt::ElideRight);
    for (int row : {1, 0}) {
        // The help event is sent at the centre of each Deskripsi cell; QToolTip::text reads the
        // tip shown at that moment and is empty when none is shown.
        const QPoint at = grid->visualRect(grid->model()->index(row, ItemRow::Deskripsi)).center();
        QHelpEvent help(QEvent::ToolTip, at, grid->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(grid->viewport(), &help);
        // Only the elided row 1 (index 0) shows its whole text; the short "PENA" shows no tip.
        QCOMPARE(QToolTip::text(), row == 0 ? whole : QString());
    }
}

void TestItemTable::enterInTotal_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<int>("rowCount");
    // x is the 1-based row and y the column, as `goTo` takes them.
    QTest::addColumn<QPoint>("cursor"); // row, column

    // The inputs fill Harga, Jml, Pot and Total, in that order.
    const QStringList fresh{"", "1", "0", ""};
    const QStringList withTotal{"5.000", "1", "0", "5.000"};
    for (const QString trigger : {"enter", "ctrl+m"}) {
        auto name = [&](const char* what) { return qPrintable(trigger + ": " + what); };
        // Both triggers on the last row with a total append a row and move to its column 0; on a
        // middle row they only move to the next row.
        QTest::newRow(name("last row with total appends")) << trigger << 2 << withTotal << 3 << QPoint(3, 0);
        QTest::newRow(name("middle row with total")) << trigger << 1 << withTotal << 2 << QPoint(2, 0);
        // Enter goes on to the price never typed; Ctrl+M only refuses to add.
        QTest::newRow(name("total 0 stays"))
            << trigger << 2 << QStringList{"", "", "", "0"} << 2
            << QPoint(2, trigger == "enter" ? int(ItemRow::Harga) : int(ItemRow::Total));
    }
    // A price never typed is empty, and missing.
    QTest::newRow("fresh row goes to harga") << "enter" << 2 << fresh << 2 << QPoint(2, ItemRow::Harga);
    // With Harga 5 and Jml 1, Pot "0" sends Enter to Pot, while an empty Pot in "nothing missing
    // stays" leaves it in Total.
    QTest::newRow("priced fresh row goes to pot")
        << "enter" << 2 << QStringList{"5", "1", "0", ""} << 2 << QPoint(2, ItemRow::Pot);
    // With every input "0", Harga is reached first.
    QTest::newRow("harga 0 first") << "enter" << 2 << QStringList{"0", "0", "0", ""} << 2
                                   << QPoint(2, ItemRow::Harga);
    QTest::newRow("jml 0") << "enter" << 2 << QStringList{"5", "0", "0", "0"} << 2 << QPoint(2, ItemRow::Jml);
    QTest::newRow("nothing missing stays")
        << "enter" << 2 << QStringList{"5", "1", "", ""} << 2 << QPoint(2, ItemRow::Total);
}

void TestItemTable::enterInTotal()
{
    QFETCH(QString, trigger);
    QFETCH(int, row);
    QFETCH(QStringList, inputs);
    QFETCH(int, rowCount);
    QFETCH(QPoint, cursor);

    // Row 2 gets only Nomor and Deskripsi, but setRows still creates an item for every column, so
    // the setText calls below find non-null items.
    setRows({{"1", "Kopi", "5.000", "1", "0", "5.000", "5000"}, {"2", "Gula"}});
    for (int i = 0; i < inputs.size(); ++i) {
        Find<QTableWidget>(*w, "sgridData")->item(row - 1, ItemRow::Harga + i)->setText(inputs[i]);
    }
    goTo(row, ItemRow::Total);
    if (trigger == "enter") {
        press(Qt::Key_Return);
    } else {
        press(Qt::Key_M, Qt::ControlModifier);
    }
    QCOMPARE(Find<QTableWidget>(*w, "sgridData")->rowCount(), rowCount);
    QCOMPARE(QPoint(Find<QTableWidget>(*w, "sgridData")->currentRow() + 1,
                    Find<QTableWidget>(*w, "sgridData")->currentColumn()),
             cursor);
    QVERIFY(Find<QTableWidget>(*w, "sgridData")->hasFocus());
    // An appended row has empty Nomor, Jml "1", Pot "0" and every other cell empty.
    if (rowCount == 3) {
        const QStringList fresh{"", "", "", "1", "0", "", "", "", ""};
        QCOMPARE(rowTexts(3), fresh);
    }
    // None of these paths fills ledTotal, which `init` cleared.
    QVERIFY(Find<LabelledEdit>(*w, "ledTotal")->text().isEmpty());
}

void TestItemTable::addWithoutItemRow()
{
    Find<QTableWidget>(*w, "sgridData")->setRowCount(0);
    Find<QTableWidget>(*w, "sgridData")->setFocus();
    // Ctrl+M on a grid with no rows still adds one row, with the cursor at grid row 0, column 0.
    press(Qt::Key_M, Qt::ControlModifier);
    QCOMPARE(Find<QTableWidget>(*w, "sgridData")->rowCount(), 1);
    QCOMPARE(cell(1, ItemRow::Jml), QString("1"));
    QCOMPARE(cell(1, ItemRow::Pot), QString("0"));
    QCOMPARE(QPoint(Find<QTableWidget>(*w, "sgridData")->currentRow(),
                    Find<QTableWidget>(*w, "sgridData")->currentColumn()),
             QPoint(0, 0));
}

void TestItemTable::deleteRow_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QString>("subTotal");
    QTest::addColumn<QString>("kembali");

    // The sub total and the change follow the rows left.
    QTest::newRow("middle yes") << 2 << true << "Akan menghapus data pensil pada baris ke-2?"
                                << QStringList{"1", "3"} << "2.500"
                                << "2.500";
    // Answering No keeps all three rows and the prefilled 3.500 and 1.500, which is 5.000 - 3.500.
    QTest::newRow("middle no") << 2 << false << "Akan menghapus data pensil pada baris ke-2?"
                               << QStringList{"1", "2", "3"} << "3.500"
                               << "1.500";
    // An empty description leaves two spaces in the question; deleting row 3 leaves 3.000, and
    // ledKembali 5.000 - 3.000 = 2.000.
    QTest::newRow("last yes, empty description")
        << 3 << true << "Akan menghapus data  pada baris ke-3?" << QStringList{"1", "2"} << "3.000"
        << "2.000";
}

void TestItemTable::deleteRow()
{
    QFETCH(int, row);
    QFETCH(bool, yes);
    QFETCH(QString, question);
    QFETCH(QStringList, numbers);
    QFETCH(QString, subTotal);
    QFETCH(QString, kembali);

    setRows({{"1", "buku", "2.000", "1", "0", "2.000", "2000"},
             {"2", "pensil", "1.000", "1", "0", "1.000", "1000"},
             {"3", "", "500", "1", "0", "500", "500"}});
    Find<LabelledEdit>(*w, "ledTotal")->setText("3.500");
    Find<LabelledEdit>(*w, "ledBayar")->setText("5.000");
    Find<LabelledEdit>(*w, "ledKembali")->setText("1.500");
    // Descriptions of the original rows 1 to 3, indexed by the number in `numbers`.
    const QStringList kept = QStringList{"buku", "pensil", ""};
    goTo(row, 1);
    // The answer is queued before the shortcut, because the question is asked while Ctrl+U is
    // handled.
    m_fixture->ui().queueAnswers({yes ? Interaction::Answer::Yes : Interaction::Answer::No});
    press(Qt::Key_U, Qt::ControlModifier);

    const QList<Interaction::Message> shown = m_fixture->ui().takeMessages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].caption, QString("Konfirmasi"));
    QCOMPARE(shown[0].text, question);
    QCOMPARE(shown[0].icon, Interaction::Icon::Question);
    QCOMPARE(shown[0].buttons, Interaction::Buttons::YesNo);
    QCOMPARE(Find<QTableWidget>(*w, "sgridData")->rowCount(), numbers.size());
    for (int r = 1; r <= numbers.size(); ++r) {
        // Each remaining row's Nomor names the original row it came from, so its description and
        // TotalCalc are looked up by that number.
        const int source = numbers[r - 1].toInt();
        QCOMPARE(cell(r, ItemRow::Nomor), numbers[r - 1]);
        QCOMPARE(cell(r, ItemRow::Deskripsi), kept[source - 1]);
        QCOMPARE(cell(r, ItemRow::TotalCalc), QStringList({"2000", "1000", "500"})[source - 1]);
    }
    QCOMPARE(Find<LabelledEdit>(*w, "ledTotal")->text(), subTotal);
    QCOMPARE(Find<LabelledEdit>(*w, "ledKembali")->text(), kembali);
}

void TestItemTable::deleteWithoutItemRow()
{
    Find<QTableWidget>(*w, "sgridData")->setRowCount(0);
    Find<QTableWidget>(*w, "sgridData")->setFocus();
    // With no rows, Ctrl+U neither changes the grid nor asks anything.
    press(Qt::Key_U, Qt::ControlModifier);
    QCOMPARE(Find<QTableWidget>(*w, "sgridData")->rowCount(), 0);
    QCOMPARE(m_fixture->ui().takeMessages().size(), 0);
}

void TestItemTable::resetTable_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void TestItemTable::resetTable()
{
    QFETCH(bool, yes);

    // Row 1: 2.000 × 3 = 6.000, Pot 10 takes 600, leaving 5.400; the cursor below starts at row 2,
    // column 3.
    setRows({{"7", "buku", "2.000", "3", "10", "5.400", "5400", "600", "6.000"}, {"8", "pensil"}});
    Find<LabelledEdit>(*w, "ledTotal")->setText("5.400");
    Find<LabelledEdit>(*w, "ledBayar")->setText("10.000");
    Find<LabelledEdit>(*w, "ledKembali")->setText("4.600");
    goTo(2, 3);
    m_fixture->ui().queueAnswers({yes ? Interaction::Answer::Yes : Interaction::Answer::No});
    press(Qt::Key_R, Qt::ControlModifier);

    const QList<Interaction::Message> shown = m_fixture->ui().takeMessages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].caption, QString("Konfirmasi"));
    QCOMPARE(shown[0].text, QString("Akan menghapus seluruh data?"));
    QCOMPARE(shown[0].buttons, Interaction::Buttons::YesNo);
    // A reset table sums to nothing, and all that was paid is change.
    QCOMPARE(Find<LabelledEdit>(*w, "ledTotal")->text(), QString(yes ? "" : "5.400"));
    QCOMPARE(Find<LabelledEdit>(*w, "ledKembali")->text(), QString(yes ? "10.000" : "4.600"));
    if (!yes) {
        QCOMPARE(Find<QTableWidget>(*w, "sgridData")->rowCount(), 2);
        QCOMPARE(cell(1, ItemRow::Total), QString("5.400"));
        // After No the cursor stays at grid row 1, column 3, where `goTo(2, 3)` put it.
        QCOMPARE(QPoint(Find<QTableWidget>(*w, "sgridData")->currentRow(),
                        Find<QTableWidget>(*w, "sgridData")->currentColumn()),
                 QPoint(1, 3));
        return;
    }
    QCOMPARE(Find<QTableWidget>(*w, "sgridData")->rowCount(), 1);
    // The reset row numbers itself "1", with Jml "1", Pot "0" and everything else empty.
    const QStringList reset{"1", "", "", "1", "0", "", "", "", ""};
    QCOMPARE(rowTexts(1), reset);
    QCOMPARE(QPoint(Find<QTableWidget>(*w, "sgridData")->currentRow(),
                    Find<QTableWidget>(*w, "sgridData")->currentColumn()),
             QPoint(0, ItemRow::Deskripsi));
    QVERIFY(Find<QTableWidget>(*w, "sgridData")->hasFocus());
}

void TestItemTable::shortcutsInEditor()
{
    setRows({{"1", "buku", "2.000", "1", "0", "2.000", "2000"}});
    goTo(1, ItemRow::Deskripsi);
    // Typing into Deskripsi opens an editor without Return, so Ctrl+U below is pressed inside it.
    type("pena");
    QVERIFY(openEditor());
    // Answered No: the row and the text in the open editor stay.
    press(Qt::Key_U, Qt::ControlModifier);
    // The shortcut still asks its question while the editor has focus.
    QCOMPARE(m_fixture->ui().takeMessages().size(), 1);
    QVERIFY(openEditor());
    QCOMPARE(openEditor()->text(), QString("pena"));
}

void TestItemTable::shortcutsNeedTableFocus()
{
    setRows({{"1", "buku", "2.000", "1", "0", "2.000", "2000"}});
    goTo(1, ItemRow::Total);
    // The current cell is Total, where Ctrl+M would add a row, but focus moves to ledBayar first.
    Find<LabelledEdit>(*w, "ledBayar")->setFocus();
    for (Qt::Key key : {Qt::Key_M, Qt::Key_U, Qt::Key_R}) {
        press(key, Qt::ControlModifier);
    }
    QCOMPARE(Find<QTableWidget>(*w, "sgridData")->rowCount(), 1);
    QCOMPARE(m_fixture->ui().takeMessages().size(), 0);
}

void TestItemTable::alignment_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("right");
    for (int c = 0; c <= ItemRow::Total; ++c) {
        // Columns from Harga through Total are right-aligned, Nomor and Deskripsi left-aligned.
        QTest::newRow(qPrintable(QString("column %1").arg(c))) << c << (c >= ItemRow::Harga);
    }
}

// Finds where the ink of a text lies inside its section of a grabbed picture.
static QPair<int, int> inkMargins(const QImage& image, int left, int width, int top, int height)
{
    // The background is sampled in the middle of the section, 2 pixels below its top.
    const QRgb background = image.pixel(left + width / 2, top + 2);
    int first = width;
    int last = -1;
    // Three pixels are skipped on every side, keeping grid lines and section borders out of the
    // ink.
    for (int x = 3; x < width - 3; ++x) {
        for (int y = top + 3; y < top + height - 3; ++y) {
            // A pixel counts as ink when its gray level is more than 80 below the background's.
            if (qGray(image.pixel(left + x, y)) < qGray(background) - 80) {
                first = qMin(first, x);
                last = qMax(last, x);
            }
        }
    }
    // Returns the left and right margins; with no ink, first stays width and last -1, so both
    // margins equal width.
    return {first, width - 1 - last};
}

void TestItemTable::alignment()
{
    QFETCH(int, column);
    QFETCH(bool, right);

    // Every column gets text, so each one has ink to measure.
    setRows({{"1", "ab", "1.000", "1", "0", "1.000"}});
    // A window this wide gives all six 120-pixel columns room; processEvents lets the resize take
    // effect before measuring.
    w->resize(1000, 600);
    QCoreApplication::processEvents();
    for (int c = 0; c <= ItemRow::Total; ++c) {
        Find<QTableWidget>(*w, "sgridData")->setColumnWidth(c, 120);
    }
    // With no selection and no current item, no highlighted cell changes the background being
    // sampled.
    Find<QTableWidget>(*w, "sgridData")->clearSelection();
    Find<QTableWidget>(*w, "sgridData")->setCurrentItem(nullptr);
    Find<QTableWidget>(*w, "sgridData")->setFocus();
    QHeaderView* header = Find<QTableWidget>(*w, "sgridData")->horizontalHeader();
    const int x = header->sectionViewportPosition(column);
    const QImage captions = header->grab().toImage();
    const QImage cells = Find<QTableWidget>(*w, "sgridData")->viewport()->grab().toImage();
    const int width = header->sectionSize(column);
    QCOMPARE(width, 120);
    const auto caption = inkMargins(captions, x, width, 0, header->height());
    const auto text = inkMargins(cells, x, width, 0, Find<QTableWidget>(*w, "sgridData")->rowHeight(0));
    // A first margin equal to width means no ink was found in that section.
    QVERIFY2(caption.first < width && text.first < width, "no text drawn");
    // Centred text would fail both ways.
    auto alignedRight = [](QPair<int, int> margins) { return margins.second < margins.first / 2; };
    auto alignedLeft = [](QPair<int, int> margins) { return margins.first < margins.second / 2; };
    QCOMPARE(alignedRight(caption), right);
    QCOMPARE(alignedLeft(caption), !right);
    QCOMPARE(alignedRight(text), right);
    QCOMPARE(alignedLeft(text), !right);
}

void TestItemTable::manyRows()
{
    QList<QStringList> rows;
    // Three hundred rows, each 1.000 × 1, so ledTotal starts as 300.000 once summed.
    for (int r = 1; r <= 300; ++r) {
        rows.append({QString::number(r), "barang", "1.000", "1", "0", "1.000", "1000"});
    }
    setRows(rows);
    goTo(300, ItemRow::Harga);
    // Row 300 at 10.000 makes ledTotal 299 × 1.000 + 10.000 = 309.000.
    type("10000");
    QCOMPARE(cell(300, ItemRow::Harga), QString("10.000"));
    QCOMPARE(Find<LabelledEdit>(*w, "ledTotal")->text(), QString("309.000"));
    // Tab commits the editor and leaves the grid, so `goTo` can take the cursor to Total cleanly.
    press(Qt::Key_Tab);
    goTo(300, ItemRow::Total);
    // Enter in Total of the last row appends row 301 and moves there, grid row 300.
    press(Qt::Key_Return);
    QCOMPARE(Find<QTableWidget>(*w, "sgridData")->rowCount(), 301);
    QCOMPARE(Find<QTableWidget>(*w, "sgridData")->currentRow(), 300);

    // The window's working methods address any row; rows outside the table are left alone.
    Find<QTableWidget>(*w, "sgridData")->item(299, ItemRow::Jml)->setText("3");
    // HitungSubItem takes a 1-based row: 10.000 × 3 = 30.000 in row 300, while ledTotal keeps
    // 309.000.
    w->HitungSubItem(300);
    QCOMPARE(cell(300, ItemRow::Total), QString("30.000"));
    QCOMPARE(Find<LabelledEdit>(*w, "ledTotal")->text(), QString("309.000"));
    // HitungSubTotal sums all rows: 299 × 1.000 + 30.000 = 329.000, the empty row 301 adding
    // nothing.
    w->HitungSubTotal();
    QCOMPARE(Find<LabelledEdit>(*w, "ledTotal")->text(), QString("329.000"));
    // Rows 0 and 302 lie outside 1 to 301; the calls must neither fail nor add rows.
    w->HitungSubItem(0);
    w->HitungSubItem(302);
    QCOMPARE(Find<QTableWidget>(*w, "sgridData")->rowCount(), 301);
}

void TestItemTable::bayarWorkedExample()
{
    Find<LabelledEdit>(*w, "ledTotal")->setText("450.000");
    Find<LabelledEdit>(*w, "ledBayar")->setFocus();
    // ledKembali is recomputed after each digit as ledBayar minus 450.000: 5 gives -449.995, and
    // 500000 gives 50.000.
    const QStringList kembali{"-449.995", "-449.950", "-449.500", "-445.000", "-400.000", "50.000"};
    for (int i = 0; i < kembali.size(); ++i) {
        type(QString("500000").at(i));
        QCOMPARE(Find<LabelledEdit>(*w, "ledKembali")->text(), kembali[i]);
    }
    // ledBayar stays ungrouped while typed and is grouped only by Return.
    QCOMPARE(Find<LabelledEdit>(*w, "ledBayar")->text(), QString("500000"));
    press(Qt::Key_Return);
    QCOMPARE(Find<LabelledEdit>(*w, "ledBayar")->text(), QString("500.000"));
    QCOMPARE(Find<LabelledEdit>(*w, "ledKembali")->text(), QString("50.000"));
}

void TestItemTable::bayarFilter()
{
    Find<LabelledEdit>(*w, "ledBayar")->setFocus();
    // ledBayar keeps digits only: "1a.,2 -3" leaves "123".
    type("1a.,2 -3");
    QCOMPARE(Find<LabelledEdit>(*w, "ledBayar")->text(), QString("123"));
    press(Qt::Key_Backspace);
    QCOMPARE(Find<LabelledEdit>(*w, "ledBayar")->text(), QString("12"));
    // ledTotal was cleared by `init`, so ledKembali equals ledBayar, 12.
    QCOMPARE(Find<LabelledEdit>(*w, "ledKembali")->text(), QString("12"));
    press(Qt::Key_Tab);
    QVERIFY(!Find<LabelledEdit>(*w, "ledBayar")->hasFocus());
}

void TestItemTable::bayarExit_data()
{
    QTest::addColumn<QString>("bayar");
    QTest::addColumn<QString>("shown");
    // Leaving ledBayar groups plain digits, empties a "0" and leaves an empty or already grouped
    // text as it is.
    QTest::newRow("digits") << "1500000"
                            << "1.500.000";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("zero") << "0"
                          << "";
    QTest::newRow("grouped stays") << "2.000"
                                   << "2.000";
}

void TestItemTable::bayarExit()
{
    QFETCH(QString, bayar);
    QFETCH(QString, shown);

    Find<LabelledEdit>(*w, "ledTotal")->setText("1.000");
    Find<LabelledEdit>(*w, "ledKembali")->setText("tetap");
    Find<LabelledEdit>(*w, "ledBayar")->setFocus();
    // The text is set while ledBayar has focus, so moving focus away is what triggers the leave
    // handling.
    Find<LabelledEdit>(*w, "ledBayar")->setText(bayar);
    Find<LabelledEdit>(*w, "ledKembali")->setFocus();
    QCOMPARE(Find<LabelledEdit>(*w, "ledBayar")->text(), shown);
    // Leaving ledBayar does not recompute ledKembali.
    QCOMPARE(Find<LabelledEdit>(*w, "ledKembali")->text(), QString("tetap"));
}

void TestItemTable::bayarNotWholeNumber_data()
{
    QTest::addColumn<QString>("subTotal");
    QTest::addColumn<QString>("bayar");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("message");
    // The action is Return, Tab, or digits to type after the prefilled ledBayar text.
    QTest::newRow("pasted letters, enter") << "450.000"
                                           << "12a"
                                           << "enter"
                                           << "\"12a\" is an invalid integer";
    QTest::newRow("pasted letters, leaving") << "450.000"
                                             << "12a"
                                             << "exit"
                                             << "\"12a\" is an invalid integer";
    // Typing "1" after ten digits makes eleven, and the message quotes all eleven.
    QTest::newRow("eleven digits") << ""
                                   << "1234567890"
                                   << "1"
                                   << "\"12345678901\" is an invalid integer";
    // A ledTotal text that is not a whole number is reported in place of ledBayar's.
    QTest::newRow("sub total from a file") << "4,5"
                                           << "5"
                                           << "1"
                                           << "\"4,5\" is an invalid integer";
}

void TestItemTable::bayarNotWholeNumber()
{
    QFETCH(QString, subTotal);
    QFETCH(QString, bayar);
    QFETCH(QString, action);
    QFETCH(QString, message);

    Find<LabelledEdit>(*w, "ledTotal")->setText(subTotal);
    Find<LabelledEdit>(*w, "ledBayar")->setText(bayar);
    Find<LabelledEdit>(*w, "ledKembali")->setText("lama");
    Find<LabelledEdit>(*w, "ledBayar")->setFocus();
    // The caret goes to the end without a selection, so typed digits are appended instead of
    // replacing the text.
    Find<LabelledEdit>(*w, "ledBayar")->end(false);
    QString typed;
    if (action == "enter") {
        press(Qt::Key_Return);
    } else if (action == "exit") {
        press(Qt::Key_Tab);
    } else {
        type(action);
        typed = action;
    }
    const QList<Interaction::Message> shown = m_fixture->ui().takeMessages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].caption, QString("Error"));
    QCOMPARE(shown[0].text, message);

    // On failure ledKembali keeps its old text, and ledBayar keeps the faulty text with any typed
    // digits.
    QCOMPARE(Find<LabelledEdit>(*w, "ledKembali")->text(), QString("lama"));
    QCOMPARE(Find<LabelledEdit>(*w, "ledBayar")->text(), bayar + typed);
}

void TestItemTable::subTotalOutOfRange()
{
    setRows({{"1", "mobil", "2.147.483.000", "1", "0", "2.147.483.000", "2147483000"},
             {"2", "ban", "", "1", "0"}});
    Find<LabelledEdit>(*w, "ledTotal")->setText("2.147.483.000");
    goTo(2, ItemRow::Harga);
    type("1000");
    // The fourth digit takes the sum past 2.147.483.647; the sub total keeps the last good sum.
    const QList<Interaction::Message> shown = m_fixture->ui().takeMessages();
    // One message for all four digits: the first three sums fitted.
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].caption, QString("Error"));
    QCOMPARE(Find<LabelledEdit>(*w, "ledTotal")->text(), QString("2.147.483.100"));
    // The row itself was recomputed before the sum failed.
    QCOMPARE(cell(2, ItemRow::Total), QString("1.000"));
    // The editor stays open after the message, so typing can go on.
    QVERIFY(openEditor());
}

int main(int argc, char** argv)
{
    // The application object is created before the test object, since widgets need one to exist.
    KertaposApplication app(argc, argv);
    TestItemTable test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_itemtable.moc"
