#pragma once

#include "core/codepage.h"

#include <QString>
#include <optional>

// How one printer wants its bytes. A printer without a stored profile gets the default profile,
// which sends exactly the bytes the program always sent.
struct PrinterProfile
{
    enum class Image
    {
        GsV0,    // GS v 0 raster
        EscStar, // ESC * 24-dot bit images, for older printers
        GsL,     // GS ( L graphics
        None     // no pictures at all
    };
    enum class Cut
    {
        Classic, // GS V B 0, as always sent
        Full,
        Partial,
        None
    };
    enum class Drawer
    {
        Off,
        Pin2,
        Pin5
    };
    enum class Qr
    {
        None,
        Text,       // qrText as it is
        QrisDinamis // the payment's dynamic QRIS payload, built from qrisStatic
    };
    // Whether a direct printer is asked its real-time status around each receipt.
    enum class StatusQuery
    {
        Auto,   // asked until it once does not answer, then no more
        Always, // asked every time
        Off     // never asked
    };
    enum class QrMode
    {
        Native, // the printer's GS ( k
        Image   // drawn here and sent as an image
    };

    // "58" or "80": the paper of the test page and the paper preview; the print commands name theirs.
    QString paper = QStringLiteral("80");
    // Characters a line on 80 mm paper: 42 or 48. 58 mm paper always has 32.
    int columns80 = 42;
    // No code page: texts go as UTF-8, as the data file holds them.
    std::optional<CodePage> codePage;
    // The ESC t number of codePage on this printer; -1: the usual number of the page.
    int codePageNumber = -1;
    // With a code page, FS . before ESC t: printers that start in a Chinese character mode print
    // the bytes 0x80-0xFF as Chinese glyphs otherwise. Off for a printer that minds the command.
    bool cancelKanji = true;
    Image image = Image::GsV0;
    // The cut is sent when the auto-cutter is on; Cut::None never cuts.
    Cut cut = Cut::Classic;
    // Extra line feeds before the cut, 0 to MaxFeedLines.
    int feedLines = 0;
    static constexpr int MaxFeedLines = 20;
    Drawer drawer = Drawer::Off;
    Qr qr = Qr::None;
    QString qrText;
    QString qrisStatic;
    QrMode qrMode = QrMode::Native;
    // Empty: the print queue of that name. "tcp://HOST:PORT" or a device path ("/dev/usb/lp0"):
    // the printer is reached directly.
    QString connection;
    StatusQuery status = StatusQuery::Auto;

    // The line width for paper: 32 for "58", columns80 for "80". Throws AppError for other papers.
    int lineWidth(const QString& paper) const;
    // The ESC t number sent, or -1 without a code page.
    int escTNumber() const;

    bool operator==(const PrinterProfile& other) const;
    bool operator!=(const PrinterProfile& other) const { return !(*this == other); }

    // Throws AppError naming the field when a value is out of range or the static QRIS payload is
    // not valid while QRIS dinamis is chosen.
    void validate() const;
};

// True for a connection that reaches the printer directly: "tcp://..." or "/dev/...".
bool isDirectConnection(const QString& connection);

// The profiles in the per-user settings file (kertapos.ini), one group per printer name.
class PrinterProfiles
{
public:
    explicit PrinterProfiles(QString settingsFile);

    bool has(const QString& printerName) const;
    // The stored profile, or the default one. Values a hand-edited file spoils fall back to their
    // defaults.
    PrinterProfile profile(const QString& printerName) const;
    // Throws AppError when the profile is not valid or the file cannot be written.
    void store(const QString& printerName, const PrinterProfile& profile) const;
    void remove(const QString& printerName) const;

    // Direct connections whose printer did not answer a status request: kept apart from the
    // profiles, as a printer named by its connection has none.
    bool isSilent(const QString& connection) const;
    void setSilent(const QString& connection, bool silent) const;

    // Names used in the settings file and on the command line.
    static QString imageName(PrinterProfile::Image image);
    static std::optional<PrinterProfile::Image> imageFromName(const QString& name);
    static QString cutName(PrinterProfile::Cut cut);
    static std::optional<PrinterProfile::Cut> cutFromName(const QString& name);
    static QString drawerName(PrinterProfile::Drawer drawer);
    static std::optional<PrinterProfile::Drawer> drawerFromName(const QString& name);
    static QString statusName(PrinterProfile::StatusQuery status);
    static std::optional<PrinterProfile::StatusQuery> statusFromName(const QString& name);
    static QString qrModeName(PrinterProfile::QrMode mode);
    static std::optional<PrinterProfile::QrMode> qrModeFromName(const QString& name);

private:
    QString group(const QString& printerName) const;

    QString m_file;
};
