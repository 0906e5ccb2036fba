/*
 * Checks how window rectangles are fitted to the screen, first as a pure function over data rows
 * and then on real windows shown on the current screen. Each row gives a placed rectangle, the
 * available screen area and the rectangle ::fittedGeometry must return. The live test starts the
 * main window through WindowFixture, opens a paper preview larger than the available area, and
 * checks that both land inside it.
 */
#include "core/printerprofile.h"
#include "tests/ui/windowfixture.h"
#include "ui/application.h"
#include "ui/dialogs/paperpreviewwindow.h"
#include "ui/mainwindow/screenfit.h"

#include <QPushButton>
#include <QScreen>
#include <QTest>

class TestScreenFit : public QObject
{
    Q_OBJECT

private slots:
    void fittedGeometry_data()
    {
        QTest::addColumn<QRect>("placed");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("expected");
        const QRect netbook(0, 0, 1024, 600);
        QTest::newRow("inside stays") << QRect(311, 126, 505, 400) << netbook << QRect(311, 126, 505, 400);
        QTest::newRow("touching the edges stays") << netbook << netbook << netbook;
        // The bottom edge, 126 + 565 = 691, passes 600, so the row expects centring: x = (1024 -
        // 505) / 2 = 259 and y = (600 - 565) / 2 = 17, both rounded down.
        QTest::newRow("below the bottom is centred")
            << QRect(311, 126, 505, 565) << netbook << QRect(259, 17, 505, 565);
        // The height is cut to 600 and the rectangle is centred across the width: (1024 - 700) / 2
        // = 162.
        QTest::newRow("taller than the screen shrinks")
            << QRect(100, 0, 700, 720) << netbook << QRect(162, 0, 700, 600);
        QTest::newRow("larger both ways fills it") << QRect(0, 0, 2000, 2000) << netbook << netbook;
        // The area starts at (48, 30), so the height is cut to 370 and x becomes 48 + (592 - 505)
        // / 2 = 91.
        QTest::newRow("area beside a panel")
            << QRect(0, 0, 505, 565) << QRect(48, 30, 592, 370) << QRect(91, 30, 505, 370);
        QTest::newRow("unknown area keeps the place")
            << QRect(311, 126, 505, 565) << QRect() << QRect(311, 126, 505, 565);
    }
    void fittedGeometry()
    {
        QFETCH(QRect, placed);
        QFETCH(QRect, available);
        QFETCH(QRect, expected);
        QCOMPARE(::fittedGeometry(placed, available), expected);
    }

    // The real windows shown on this screen: the paper preview is built taller than many.
    void windowsOpenInsideTheScreen()
    {
        WindowFixture f;
        TFormMain& w = f.start();
        const QRect available = w.screen()->availableGeometry();
        QVERIFY(available.contains(w.frameGeometry()));

        PaperPreviewWindow preview([](const QString&) { return QByteArray(); }, QStringLiteral("80"),
                                   PrinterProfile(), f.ui(), &w);
        // The preview is made 100 by 150 larger than the available area, so it has to be fitted
        // when it is shown.
        preview.resize(available.size() + QSize(100, 150));
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        QVERIFY(available.contains(preview.frameGeometry()));
        // The button named btnTutup is checked too, in global coordinates, so it stays reachable
        // inside the area.
        QVERIFY(available.contains(QRect(Find<QPushButton>(preview, "btnTutup")->mapToGlobal(QPoint()),
                                         Find<QPushButton>(preview, "btnTutup")->size())));
    }
};

int main(int argc, char** argv)
{
    // The application object is built before the test object because the widgets need it. qExec
    // then runs each private slot, feeding each _data slot's rows to the slot of the same name.
    KertaposApplication app(argc, argv);
    TestScreenFit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_screenfit.moc"
