#include "core/printerprofile.h"

#include "core/apperror.h"
#include "core/paper.h"
#include "core/qris.h"

#include <QSettings>
#include <QUrl>
#include <array>
#include <utility>

namespace {

template <typename Enum, std::size_t N>
QString nameOf(const std::array<std::pair<Enum, const char*>, N>& names, Enum value)
{
    for (const auto& [e, name] : names) {
        if (e == value) {
            return QString::fromLatin1(name);
        }
    }
    return {};
}

template <typename Enum, std::size_t N>
std::optional<Enum> fromName(const std::array<std::pair<Enum, const char*>, N>& names, const QString& name)
{
    for (const auto& [e, n] : names) {
        if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0) {
            return e;
        }
    }
    return std::nullopt;
}

using P = PrinterProfile;
const std::array<std::pair<P::Image, const char*>, 4> ImageNames{{{P::Image::GsV0, "gsv0"},
                                                                  {P::Image::EscStar, "escstar"},
                                                                  {P::Image::GsL, "gsl"},
                                                                  {P::Image::None, "none"}}};
const std::array<std::pair<P::Cut, const char*>, 4> CutNames{{{P::Cut::Classic, "classic"},
                                                              {P::Cut::Full, "full"},
                                                              {P::Cut::Partial, "partial"},
                                                              {P::Cut::None, "none"}}};
const std::array<std::pair<P::Drawer, const char*>, 3> DrawerNames{
    {{P::Drawer::Off, "off"}, {P::Drawer::Pin2, "2"}, {P::Drawer::Pin5, "5"}}};
const std::array<std::pair<P::QrMode, const char*>, 2> QrModeNames{
    {{P::QrMode::Native, "native"}, {P::QrMode::Image, "image"}}};
const std::array<std::pair<P::Qr, const char*>, 3> QrNames{
    {{P::Qr::None, "none"}, {P::Qr::Text, "text"}, {P::Qr::QrisDinamis, "qris"}}};
const std::array<std::pair<P::StatusQuery, const char*>, 3> StatusNames{
    {{P::StatusQuery::Auto, "otomatis"}, {P::StatusQuery::Always, "selalu"}, {P::StatusQuery::Off, "mati"}}};

// Names hold "/" (tcp://...), which QSettings reads as a group separator.
QString settingsKey(const QString& name)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(name));
}

QString silentKey(const QString& connection)
{
    return QStringLiteral("StatusTidakDijawab/") + settingsKey(connection);
}

} // namespace

bool isDirectConnection(const QString& connection)
{
    return connection.startsWith(QLatin1String("tcp://")) || connection.startsWith(QLatin1String("/dev/"));
}

int PrinterProfile::lineWidth(const QString& paper) const
{
    return paperColumns(paper, columns80);
}

int PrinterProfile::escTNumber() const
{
    if (!codePage) {
        return -1;
    }
    return codePageNumber >= 0 ? codePageNumber : CodePageText::escTNumber(*codePage);
}

bool PrinterProfile::operator==(const PrinterProfile& o) const
{
    return paper == o.paper && columns80 == o.columns80 && codePage == o.codePage &&
           codePageNumber == o.codePageNumber && cancelKanji == o.cancelKanji && image == o.image &&
           cut == o.cut && feedLines == o.feedLines && drawer == o.drawer && qr == o.qr &&
           qrText == o.qrText && qrisStatic == o.qrisStatic && qrMode == o.qrMode &&
           connection == o.connection && status == o.status;
}

void PrinterProfile::validate() const
{
    lineWidth(paper);
    if (columns80 != 42 && columns80 != 48) {
        throw AppError(QStringLiteral("Jumlah kolom %1 tidak didukung: pilih 42 atau 48").arg(columns80));
    }
    if (codePageNumber < -1 || codePageNumber > 255) {
        throw AppError(QStringLiteral("Nomor code page %1 di luar 0-255").arg(codePageNumber));
    }
    if (feedLines < 0 || feedLines > MaxFeedLines) {
        throw AppError(QStringLiteral("Baris umpan kertas %1 di luar 0-%2").arg(feedLines).arg(MaxFeedLines));
    }
    if (qr == Qr::Text && qrText.isEmpty()) {
        throw AppError(QStringLiteral("Teks kode QR kosong"));
    }
    if (qr == Qr::QrisDinamis) {
        QrisPayload::fromStatic(qrisStatic);
    }
    if (!connection.isEmpty() && !isDirectConnection(connection)) {
        throw AppError(QStringLiteral("Sambungan \"%1\" tidak dikenal: kosongkan, atau tulis tcp://HOST:PORT "
                                      "atau /dev/...")
                           .arg(connection));
    }
}

PrinterProfiles::PrinterProfiles(QString settingsFile) : m_file(std::move(settingsFile)) {}

QString PrinterProfiles::group(const QString& printerName) const
{
    return QStringLiteral("Profil/") + settingsKey(printerName);
}

bool PrinterProfiles::has(const QString& printerName) const
{
    const QSettings settings(m_file, QSettings::IniFormat);
    return settings.contains(group(printerName) + QStringLiteral("/paper"));
}

PrinterProfile PrinterProfiles::profile(const QString& printerName) const
{
    QSettings settings(m_file, QSettings::IniFormat);
    settings.beginGroup(group(printerName));
    const PrinterProfile d;
    PrinterProfile p;
    const QString paper = settings.value(QStringLiteral("paper"), d.paper).toString();
    p.paper = paper == QLatin1String("58") ? paper : d.paper;
    p.columns80 = settings.value(QStringLiteral("columns80"), d.columns80).toInt() == 48 ? 48 : 42;
    p.codePage = CodePageText::fromName(settings.value(QStringLiteral("codepage")).toString());
    bool ok = false;
    const int number = settings.value(QStringLiteral("codepageNumber"), -1).toInt(&ok);
    p.codePageNumber = ok && number >= -1 && number <= 255 ? number : -1;
    const QString cancelKanji = settings.value(QStringLiteral("cancelKanji")).toString();
    p.cancelKanji = cancelKanji.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0 &&
                    cancelKanji != QLatin1String("0");
    p.image =
        PrinterProfiles::imageFromName(settings.value(QStringLiteral("image")).toString()).value_or(d.image);
    p.cut = PrinterProfiles::cutFromName(settings.value(QStringLiteral("cut")).toString()).value_or(d.cut);
    const int feed = settings.value(QStringLiteral("feed"), 0).toInt(&ok);
    p.feedLines = ok && feed >= 0 && feed <= PrinterProfile::MaxFeedLines ? feed : 0;
    p.drawer = PrinterProfiles::drawerFromName(settings.value(QStringLiteral("drawer")).toString())
                   .value_or(d.drawer);
    p.qr = fromName(QrNames, settings.value(QStringLiteral("qr")).toString()).value_or(d.qr);
    p.qrText = settings.value(QStringLiteral("qrText")).toString();
    p.qrisStatic = settings.value(QStringLiteral("qrisStatic")).toString();
    p.qrMode = PrinterProfiles::qrModeFromName(settings.value(QStringLiteral("qrMode")).toString())
                   .value_or(d.qrMode);
    p.connection = settings.value(QStringLiteral("connection")).toString();
    p.status = statusFromName(settings.value(QStringLiteral("status")).toString()).value_or(d.status);
    return p;
}

void PrinterProfiles::store(const QString& printerName, const PrinterProfile& p) const
{
    p.validate();
    QSettings settings(m_file, QSettings::IniFormat);
    settings.beginGroup(group(printerName));
    settings.setValue(QStringLiteral("paper"), p.paper);
    settings.setValue(QStringLiteral("columns80"), p.columns80);
    settings.setValue(QStringLiteral("codepage"),
                      p.codePage ? CodePageText::name(*p.codePage) : QStringLiteral("utf8"));
    settings.setValue(QStringLiteral("codepageNumber"), p.codePageNumber);
    settings.setValue(QStringLiteral("cancelKanji"), p.cancelKanji);
    settings.setValue(QStringLiteral("image"), imageName(p.image));
    settings.setValue(QStringLiteral("cut"), cutName(p.cut));
    settings.setValue(QStringLiteral("feed"), p.feedLines);
    settings.setValue(QStringLiteral("drawer"), drawerName(p.drawer));
    settings.setValue(QStringLiteral("qr"), nameOf(QrNames, p.qr));
    settings.setValue(QStringLiteral("qrText"), p.qrText);
    settings.setValue(QStringLiteral("qrisStatic"), p.qrisStatic);
    settings.setValue(QStringLiteral("qrMode"), qrModeName(p.qrMode));
    settings.setValue(QStringLiteral("connection"), p.connection);
    settings.setValue(QStringLiteral("status"), statusName(p.status));
    settings.endGroup();
    // A saved profile learns again whether its printer answers status.
    settings.remove(silentKey(p.connection));
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        throw AppError(
            QStringLiteral("Profil printer \"%1\" tidak dapat disimpan ke %2").arg(printerName, m_file));
    }
}

void PrinterProfiles::remove(const QString& printerName) const
{
    QSettings settings(m_file, QSettings::IniFormat);
    settings.remove(group(printerName));
}

bool PrinterProfiles::isSilent(const QString& connection) const
{
    return QSettings(m_file, QSettings::IniFormat).value(silentKey(connection)).toBool();
}

void PrinterProfiles::setSilent(const QString& connection, bool silent) const
{
    QSettings settings(m_file, QSettings::IniFormat);
    if (silent) {
        settings.setValue(silentKey(connection), true);
    } else {
        settings.remove(silentKey(connection));
    }
}

QString PrinterProfiles::statusName(PrinterProfile::StatusQuery status)
{
    return nameOf(StatusNames, status);
}
std::optional<PrinterProfile::StatusQuery> PrinterProfiles::statusFromName(const QString& name)
{
    return fromName(StatusNames, name);
}
QString PrinterProfiles::imageName(PrinterProfile::Image image)
{
    return nameOf(ImageNames, image);
}
std::optional<PrinterProfile::Image> PrinterProfiles::imageFromName(const QString& name)
{
    return fromName(ImageNames, name);
}
QString PrinterProfiles::cutName(PrinterProfile::Cut cut)
{
    return nameOf(CutNames, cut);
}
std::optional<PrinterProfile::Cut> PrinterProfiles::cutFromName(const QString& name)
{
    return fromName(CutNames, name);
}
QString PrinterProfiles::drawerName(PrinterProfile::Drawer drawer)
{
    return nameOf(DrawerNames, drawer);
}
std::optional<PrinterProfile::Drawer> PrinterProfiles::drawerFromName(const QString& name)
{
    return fromName(DrawerNames, name);
}
QString PrinterProfiles::qrModeName(PrinterProfile::QrMode mode)
{
    return nameOf(QrModeNames, mode);
}
std::optional<PrinterProfile::QrMode> PrinterProfiles::qrModeFromName(const QString& name)
{
    return fromName(QrModeNames, name);
}
