#include "interaction/windowinteraction.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

Q_DECLARE_METATYPE(Interaction::Buttons)
Q_DECLARE_METATYPE(Interaction::Answer)

// The real boxes of WindowInteraction: each button and each key gives its own answer.
class TestMessageBox : public QObject
{
    Q_OBJECT

private slots:
    void buttonGivesAnswer_data()
    {
        QTest::addColumn<Interaction::Buttons>("buttons");
        QTest::addColumn<QString>("click");
        QTest::addColumn<Interaction::Answer>("answer");
        QTest::newRow("OK") << Interaction::Buttons::Ok << "OK" << Interaction::Answer::Ok;
        QTest::newRow("OK of OK/Cancel") << Interaction::Buttons::OkCancel << "OK" << Interaction::Answer::Ok;
        QTest::newRow("Cancel of OK/Cancel")
            << Interaction::Buttons::OkCancel << "Cancel" << Interaction::Answer::Cancel;
        QTest::newRow("Yes") << Interaction::Buttons::YesNo << "Yes" << Interaction::Answer::Yes;
        QTest::newRow("No") << Interaction::Buttons::YesNo << "No" << Interaction::Answer::No;
    }

    void buttonGivesAnswer()
    {
        QFETCH(Interaction::Buttons, buttons);
        QFETCH(QString, click);
        QFETCH(Interaction::Answer, answer);
        QStringList offered;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            for (QAbstractButton* button : box->buttons()) {
                offered << button->text().remove(QLatin1Char('&'));
            }
            for (QAbstractButton* button : box->buttons()) {
                if (button->text().remove(QLatin1Char('&')) == click) {
                    button->click();
                }
            }
        });
        WindowInteraction ui;
        QCOMPARE(ui.message(nullptr, {QStringLiteral("Error"), QStringLiteral("teks"),
                                      Interaction::Icon::Error, buttons}),
                 answer);
        QVERIFY(offered.contains(click));
    }

    void keyGivesAnswer_data()
    {
        QTest::addColumn<Interaction::Buttons>("buttons");
        QTest::addColumn<int>("key");
        QTest::addColumn<Interaction::Answer>("answer");
        // The standard error box: Escape goes on, as OK does.
        QTest::newRow("Escape on OK/Cancel")
            << Interaction::Buttons::OkCancel << int(Qt::Key_Escape) << Interaction::Answer::Ok;
        QTest::newRow("Enter on OK/Cancel")
            << Interaction::Buttons::OkCancel << int(Qt::Key_Return) << Interaction::Answer::Ok;
        QTest::newRow("Y") << Interaction::Buttons::YesNo << int(Qt::Key_Y) << Interaction::Answer::Yes;
        QTest::newRow("N") << Interaction::Buttons::YesNo << int(Qt::Key_N) << Interaction::Answer::No;
        QTest::newRow("Escape on Yes/No")
            << Interaction::Buttons::YesNo << int(Qt::Key_Escape) << Interaction::Answer::No;
    }

    void keyGivesAnswer()
    {
        QFETCH(Interaction::Buttons, buttons);
        QFETCH(int, key);
        QFETCH(Interaction::Answer, answer);
        QTimer::singleShot(0, [key] {
            QWidget* box = QApplication::activeModalWidget();
            QVERIFY(box);
            QTest::keyClick(box, Qt::Key(key));
        });
        WindowInteraction ui;
        QCOMPARE(ui.message(nullptr, {QStringLiteral("Konfirmasi"), QStringLiteral("teks"),
                                      Interaction::Icon::Question, buttons}),
                 answer);
    }
};

QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
