#include "messagebox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

Q_DECLARE_METATYPE(MessageBox::Buttons)
Q_DECLARE_METATYPE(MessageBox::Answer)

// The real boxes, outside test mode: each button gives its own answer.
class TestMessageBox : public QObject
{
    Q_OBJECT

private slots:
    void buttonGivesAnswer_data()
    {
        QTest::addColumn<MessageBox::Buttons>("buttons");
        QTest::addColumn<QString>("click");
        QTest::addColumn<MessageBox::Answer>("answer");
        QTest::newRow("OK") << MessageBox::Ok << "OK" << MessageBox::AnswerOk;
        QTest::newRow("OK of OK/Cancel") << MessageBox::OkCancel << "OK" << MessageBox::AnswerOk;
        QTest::newRow("Cancel of OK/Cancel") << MessageBox::OkCancel << "Cancel" << MessageBox::AnswerCancel;
        QTest::newRow("Yes") << MessageBox::YesNo << "Yes" << MessageBox::AnswerYes;
        QTest::newRow("No") << MessageBox::YesNo << "No" << MessageBox::AnswerNo;
    }

    void buttonGivesAnswer()
    {
        QFETCH(MessageBox::Buttons, buttons);
        QFETCH(QString, click);
        QFETCH(MessageBox::Answer, answer);
        QStringList offered;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            for (QAbstractButton* button : box->buttons()) {
                offered << button->text();
            }
            for (QAbstractButton* button : box->buttons()) {
                if (button->text() == click) {
                    button->click();
                }
            }
        });
        QCOMPARE(MessageBox::show(nullptr, QStringLiteral("Error"), QStringLiteral("teks"), MessageBox::Error,
                                  buttons),
                 answer);
        QVERIFY(offered.contains(click));
    }

    void escapeCancels()
    {
        QTimer::singleShot(0, [] {
            QWidget* box = QApplication::activeModalWidget();
            QVERIFY(box);
            QTest::keyClick(box, Qt::Key_Escape);
        });
        QCOMPARE(MessageBox::show(nullptr, QStringLiteral("Error"), QStringLiteral("teks"), MessageBox::Error,
                                  MessageBox::OkCancel),
                 MessageBox::AnswerCancel);
    }
};

QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
