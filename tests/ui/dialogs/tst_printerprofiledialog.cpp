/*
 * Drives the printer profile dialog through PrinterProfileCommand, with ScriptedInteraction
 * playing each dialog's user actions. It checks what ends up in the settings file, in the raw
 * queue's captured jobs, or at a local TCP listener. Fill sets every widget from a PrinterProfile,
 * and Wide48 and Narrow58 differ in nearly every field. init removes the queue's profile and
 * drains the captured jobs and messages, so each test starts with nothing stored. Run queues one
 * edit, runs the command and checks that exactly one dialog titled after the queue opened.
 */
#include "core/appfiles.h"
#include "rawprint/escpos/testpage.h"
#include "rawprint/rasterjob.h"
#include "tests/rawprint/capturedjobs.h"
#include "tests/rawprint/rawlistener.h"
#include "tests/ui/windowfixture.h"
#include "ui/application.h"
#include "ui/commands/printerprofilecommand.h"
#include "ui/dialogs/printerprofiledialog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

// Required for QTest::addColumn<PrinterProfile> and QFETCH on profiles.
Q_DECLARE_METATYPE(PrinterProfile)

// The "Printer..." dialog, real and offscreen, answered through the scripted interaction; its test
// page goes to the test printer.
namespace {

// A shop's static QRIS payload, its CRC computed outside the program.
const QString kStatic("00020101021126570011ID.DANA.WWW011893600915302259148102090225914810303UMI"
                      "51440014ID.CO.QRIS.WWW0215ID10200176114730303UMI5204581253033605802ID5913TOKO "
                      "KERTAPOS6007JAKARTA61051011062070703A0163046524");

QString RawQueue()
{
    return qEnvironmentVariable("KERTAPOS_RAW_QUEUE");
}

QDir Capture()
{
    return QDir(qEnvironmentVariable("KERTAPOS_RAW_CAPTURE"));
}

QList<QByteArray> TakeJobs()
{
    // Used both to read the captured jobs and, in init, to discard them; a later call after a wait
    // returns only the jobs sent since.
    return TakeCapturedJobs(Capture());
}

template <class T> T* Field(QDialog& dialog, const char* name)
{
    return Find<T>(dialog, name);
}

void Choose(QDialog& dialog, const char* name, const QVariant& value)
{
    QComboBox* box = Field<QComboBox>(dialog, name);
    const int index = box->findData(value);
    // A value the combo box lacks fails here with the box's name, instead of setting index -1 and
    // clearing the selection.
    QVERIFY2(index >= 0, name);
    box->setCurrentIndex(index);
}

// Sets every field as a user would, to show profile p.
void Fill(QDialog& d, const PrinterProfile& p)
{
    Choose(d, "cbxKertas", p.paper);
    Choose(d, "cbxKolom", p.columns80);
    // A profile without a code page selects the utf8 entry; the ESC t number and kanji fields are
    // set only when a code page exists.
    Choose(d, "cbxSetKarakter", p.codePage ? CodePageText::name(*p.codePage) : QString("utf8"));
    if (p.codePage) {
        Field<QSpinBox>(d, "spnNomorEscT")->setValue(p.escTNumber());
        Field<QCheckBox>(d, "cbxBatalkanModeCina")->setChecked(p.cancelKanji);
    }
    Choose(d, "cbxGambar", int(p.image));
    Choose(d, "cbxPotong", int(p.cut));
    Field<QSpinBox>(d, "spnUmpan")->setValue(p.feedLines);
    Choose(d, "cbxLaci", int(p.drawer));
    Choose(d, "cbxKodeQr", int(p.qr));
    Field<QLineEdit>(d, "edTeksQr")->setText(p.qrText);
    Field<QLineEdit>(d, "edQrisStatis")->setText(p.qrisStatic);
    Choose(d, "cbxCaraQr", int(p.qrMode));
    const int kind = p.connection.isEmpty() ? 0 : p.connection.startsWith("tcp://") ? 1 : 2;
    Choose(d, "cbxSambungan", kind);
    Field<QLineEdit>(d, "edAlamat")->setText(p.connection);
    Choose(d, "cbxStatusPrinter", int(p.status));
}

void Click(QDialog& dialog, const char* button)
{
    Field<QPushButton>(dialog, button)->click();
}

PrinterProfile Wide48()
{
    PrinterProfile p;
    p.columns80 = 48;
    p.codePage = CodePage::Cp866;
    p.codePageNumber = 59;
    p.cancelKanji = false;
    p.image = PrinterProfile::Image::EscStar;
    p.cut = PrinterProfile::Cut::Partial;
    p.feedLines = 3;
    p.drawer = PrinterProfile::Drawer::Pin5;
    p.qr = PrinterProfile::Qr::QrisDinamis;
    p.qrisStatic = kStatic;
    p.qrMode = PrinterProfile::QrMode::Image;
    p.connection = "tcp://10.0.0.5:9100";
    p.status = PrinterProfile::StatusQuery::Always;
    return p;
}

PrinterProfile Narrow58()
{
    PrinterProfile p;
    p.paper = "58";
    p.codePage = CodePage::Cp858;
    p.image = PrinterProfile::Image::GsL;
    p.cut = PrinterProfile::Cut::None;
    p.qr = PrinterProfile::Qr::Text;
    p.qrText = "https://toko-maju.example";
    p.connection = "/dev/usb/lp0";
    p.status = PrinterProfile::StatusQuery::Off;
    return p;
}

QImage Logo()
{
    // A solid black 48x20 logo handed to the command; the test page expects it scaled to the
    // paper's dots.
    QImage logo(48, 20, QImage::Format_RGB32);
    logo.fill(Qt::black);
    return logo;
}

} // namespace

class TestPrinterProfileDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void loadsAndStores_data();
    void loadsAndStores();
    void invalidQrisNotStored();
    void testPageSent_data();
    void testPageSent();
    void keyboard_data();
    void keyboard();
    void fromTheMenu();

private:
    // Runs the command on the raw queue with edit as the user's doing; whether it saved.
    bool Run(const ScriptedInteraction::ProfileEdit& edit);
    // The settings path sits under the temporary directory that Run also passes to the command, so
    // both read and write the same file.
    PrinterProfiles Profiles() const { return PrinterProfiles(AppFiles(m_dir.path()).userSettingsPath()); }

    QTemporaryDir m_dir;
    ScriptedInteraction m_ui;
};

void TestPrinterProfileDialog::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("CUPS_SERVER"), "run through scripts/testprinter.sh");
}

void TestPrinterProfileDialog::init()
{
    Profiles().remove(RawQueue());
    TakeJobs();
    m_ui.takeMessages();
}

bool TestPrinterProfileDialog::Run(const ScriptedInteraction::ProfileEdit& edit)
{
    PrinterService printer;
    m_ui.queueProfileEdits({edit});
    const bool saved = PrinterProfileCommand(m_ui, nullptr, printer, RawQueue(), m_dir.path(), Logo()).run();
    // QCOMPARE returns on failure from the function it is in, which only compiles in a void
    // function; the lambda gives it one inside this bool method.
    [&] { QCOMPARE(m_ui.takeProfileDialogs(), QStringList{"Printer - " + RawQueue()}); }();
    return saved;
}

void TestPrinterProfileDialog::loadsAndStores_data()
{
    QTest::addColumn<PrinterProfile>("stored");
    QTest::addColumn<PrinterProfile>("edited");
    QTest::newRow("default to 80 mm, 48 columns") << PrinterProfile() << Wide48();
    QTest::newRow("80 mm to 58 mm") << Wide48() << Narrow58();
    QTest::newRow("58 mm back to default") << Narrow58() << PrinterProfile();
}

// The fields show the stored profile (saved untouched it stays the same); saved after editing,
// the file holds exactly the fields.
void TestPrinterProfileDialog::loadsAndStores()
{
    QFETCH(PrinterProfile, stored);
    QFETCH(PrinterProfile, edited);
    Profiles().store(RawQueue(), stored);
    // Saving without touching anything must leave the stored profile unchanged.
    QVERIFY(Run([](QDialog& d) { Click(d, "btnSimpan"); }));
    QCOMPARE(Profiles().profile(RawQueue()), stored);

    QVERIFY(Run([&](QDialog& d) {
        // Spot-checks that Wide48's fields loaded; the QR text field is disabled because that
        // profile uses QRIS, not fixed text.
        if (stored == Wide48()) {
            QCOMPARE(Field<QComboBox>(d, "cbxSetKarakter")->currentText(), QString("CP866"));
            QCOMPARE(Field<QSpinBox>(d, "spnNomorEscT")->value(), 59);
            QVERIFY(!Field<QCheckBox>(d, "cbxBatalkanModeCina")->isChecked());
            QCOMPARE(Field<QLineEdit>(d, "edAlamat")->text(), QString("tcp://10.0.0.5:9100"));
            QVERIFY(!Field<QLineEdit>(d, "edTeksQr")->isEnabled());
        }
        Fill(d, edited);
        Click(d, "btnSimpan");
    }));
    QCOMPARE(Profiles().profile(RawQueue()), edited);
    QCOMPARE(m_ui.takeMessages().size(), 0);
}

void TestPrinterProfileDialog::invalidQrisNotStored()
{
    PrinterProfile broken = Wide48();
    // Changing one letter of the payload breaks its CRC.
    broken.qrisStatic = QString(kStatic).replace("TOKO", "TOKE");
    QVERIFY(!Run([&](QDialog& d) {
        Fill(d, broken);
        Click(d, "btnSimpan");
        // After Save rejects the payload, the dialog is either still open or already rejected;
        // Cancel then ends it.
        QVERIFY(d.isVisible() || d.result() == QDialog::Rejected);
        Click(d, "btnBatal");
    }));
    // Nothing is stored, and exactly one message names the queue and mentions the CRC.
    QVERIFY(!Profiles().has(RawQueue()));
    const QList<Interaction::Message> boxes = m_ui.takeMessages();
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.first().text.startsWith("Profil printer \"" + RawQueue() + "\" tidak disimpan: "),
             qPrintable(boxes.first().text));
    QVERIFY2(boxes.first().text.contains("CRC"), qPrintable(boxes.first().text));
}

void TestPrinterProfileDialog::testPageSent_data()
{
    QTest::addColumn<bool>("direct");
    QTest::newRow("print queue") << false;
    QTest::newRow("typed tcp address, not saved") << true;
}

// Cetak Uji prints the fields as they stand, saved or not, where they say, and the dialog stays.
void TestPrinterProfileDialog::testPageSent()
{
    QFETCH(bool, direct);
    RawListener listener;
    PrinterProfile profile = Narrow58();
    // The test page is sent with the GsV0 image mode, and the expected bytes are built from the
    // same profile.
    profile.image = PrinterProfile::Image::GsV0;
    profile.connection = direct ? listener.address() : QString();
    QVERIFY(!Run([&](QDialog& d) {
        Fill(d, profile);
        Click(d, "btnCetakUji");
        Click(d, "btnBatal");
    }));
    // Expected job: the page built from the profile, the queue's name and the logo scaled to 384
    // dots.
    const QByteArray expected = TestPage::job(profile, RawQueue(), logoDots(Logo(), 384));
    if (direct) {
        // Asked its status first; the listener never answers.
        QTRY_COMPARE(listener.jobs().size(), 1);
        // The direct connection sends the DLE EOT status request before the page.
        QCOMPARE(listener.jobs().first(), "\x10\x04\x01" + expected);
    } else {
        // Delivery through CUPS to the capture directory can be slow, hence the 30-second limit.
        QTRY_COMPARE_WITH_TIMEOUT(CapturedJobFiles(Capture()).size(), 1, 30000);
        QCOMPARE(TakeJobs().first(), expected);
    }
    QVERIFY(!Profiles().has(RawQueue()));
    const QList<Interaction::Message> boxes = m_ui.takeMessages();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().text, "Halaman uji dikirim ke printer \"" + RawQueue() + "\"." +
                                     (direct ? "\nPrinter tidak menjawab permintaan status (DLE EOT)." : ""));
    // Waits a little so that a second, late job would appear and fail the next check.
    QTest::qWait(300);
    QVERIFY(TakeJobs().isEmpty());
}

void TestPrinterProfileDialog::keyboard_data()
{
    QTest::addColumn<PrinterProfile>("profile");
    QTest::newRow("QRIS, tcp") << Wide48();
    QTest::newRow("fixed text, device") << Narrow58();
}

// Tab reaches every field that can be edited; Enter saves, Escape cancels.
void TestPrinterProfileDialog::keyboard()
{
    QFETCH(PrinterProfile, profile);
    Profiles().store(RawQueue(), profile);
    QStringList visited;
    QStringList editable;
    const auto walk = [&](QDialog& d) {
        d.show();
        QApplication::setActiveWindow(&d);
        QVERIFY(QTest::qWaitForWindowActive(&d));
        for (QWidget* w : d.findChildren<QWidget*>()) {
            // The dialog's own fields and buttons, not the parts Qt builds them from.
            if (w->isEnabled() &&
                QRegularExpression("^(cbx|spn|ed|btn)[A-Z]").match(w->objectName()).hasMatch()) {
                editable << w->objectName();
            }
        }
        Field<QComboBox>(d, "cbxKertas")->setFocus();
        // Thirty Tab presses; each focused field's name is recorded once.
        for (int i = 0; i < 30; ++i) {
            const QWidget* focus = QApplication::focusWidget();
            // A spin box's focus sits in its line edit.
            const QString name =
                focus->objectName().isEmpty() ? focus->parentWidget()->objectName() : focus->objectName();
            if (!visited.contains(name)) {
                visited << name;
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
    };
    QVERIFY(!Run([&](QDialog& d) {
        walk(d);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!d.isVisible());
    }));
    editable.sort();
    visited.sort();
    // After sorting, the fields reached by Tab must be exactly the enabled, prefixed fields.
    QVERIFY2(visited == editable, qPrintable(visited.join(",") + " / " + editable.join(",")));

    // Enter in a field saves what it holds.
    QVERIFY(Run([&](QDialog& d) {
        d.show();
        QApplication::setActiveWindow(&d);
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QSpinBox* feed = Field<QSpinBox>(d, "spnUmpan");
        feed->setFocus();
        feed->setValue(7);
        // Return in the spin box accepts the dialog and saves the value it holds.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }));
    profile.feedLines = 7;
    QCOMPARE(Profiles().profile(RawQueue()), profile);
}

// Cetak - Printer... edits the profile of the printer the menu shows.
void TestPrinterProfileDialog::fromTheMenu()
{
    WindowFixture f;
    TFormMain& w = f.start();
    f.ui().queueProfileEdits({[](QDialog& d) {
        Choose(d, "cbxKertas", "58");
        Click(d, "btnSimpan");
    }});
    Find<QAction>(w, "MenuProfilPrinter")->trigger();
    QCOMPARE(f.ui().takeProfileDialogs(), QStringList{"Printer - " + RawQueue()});
    QCOMPARE(PrinterProfiles(f.path("kertapos.ini")).profile(RawQueue()).paper, QString("58"));
    // Editing through the menu leaves the menu item's text as it was.
    QCOMPARE(Find<QAction>(w, "MenuProfilPrinter")->text(), QString("Printer..."));
}

int main(int argc, char** argv)
{
    KertaposApplication app(argc, argv);
    TestPrinterProfileDialog test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_printerprofiledialog.moc"
