#include "filedialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <utility>

bool FileDialog::s_testMode = false;
QStringList FileDialog::s_answers;
QStringList FileDialog::s_shown;

namespace {

// Qt reads the patterns from the parentheses of a filter, separated by spaces.
QString qtNameFilter(const FileDialog::Filter& filter)
{
    QString label = filter.text;
    const int open = label.lastIndexOf(QLatin1String(" ("));
    if (open >= 0) {
        label.truncate(open);
    }
    return QStringLiteral("%1 (%2)").arg(label,
                                         QString(filter.pattern).replace(QLatin1Char(';'), QLatin1Char(' ')));
}

void addPicturePreview(QFileDialog& dialog)
{
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (!grid) {
        return;
    }
    auto* preview = new QLabel(&dialog);
    preview->setFixedSize(160, 160);
    preview->setAlignment(Qt::AlignCenter);
    preview->setFrameShape(QFrame::StyledPanel);
    grid->addWidget(preview, 1, grid->columnCount(), grid->rowCount() - 1, 1);
    QObject::connect(&dialog, &QFileDialog::currentChanged, preview, [preview](const QString& path) {
        const QPixmap picture(path);
        preview->setPixmap(picture.isNull() ? QPixmap()
                                            : picture.scaled(preview->size() - QSize(8, 8),
                                                             Qt::KeepAspectRatio, Qt::SmoothTransformation));
    });
}

} // namespace

FileDialog::FileDialog(QString name, Kind kind, QList<Filter> filters, QString defaultExt, QString fileName)
    : m_name(std::move(name)), m_kind(kind), m_filters(std::move(filters)),
      m_defaultExt(std::move(defaultExt)), m_fileName(std::move(fileName))
{
}

QString FileDialog::exec(QWidget* parent) const
{
    QString answer;
    if (s_testMode) {
        s_shown.append(m_name);
        answer = s_answers.isEmpty() ? QString() : s_answers.takeFirst();
    } else {
        answer = run(parent);
    }
    return m_kind == Save && !answer.isEmpty() ? WithDefaultExtension(answer, m_defaultExt) : answer;
}

QString FileDialog::run(QWidget* parent) const
{
    QFileDialog dialog(parent);
    dialog.setWindowTitle(QString());
    dialog.setAcceptMode(m_kind == Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // A typed name that does not exist is handed on as well: the data file reader creates it.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    QStringList nameFilters;
    for (const Filter& f : m_filters) {
        nameFilters << qtNameFilter(f);
    }
    dialog.setNameFilters(nameFilters);
    dialog.setDefaultSuffix(
        QString(m_defaultExt).remove(0, m_defaultExt.startsWith(QLatin1Char('.')) ? 1 : 0));
    if (!m_fileName.isEmpty()) {
        dialog.selectFile(m_fileName);
    }
    if (m_kind == OpenPicture) {
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        addPicturePreview(dialog);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath();
}

void FileDialog::setTestMode(bool on)
{
    s_testMode = on;
    s_answers.clear();
    s_shown.clear();
}

void FileDialog::queueAnswers(const QStringList& paths)
{
    s_answers.append(paths);
}

QStringList FileDialog::takeShown()
{
    return std::exchange(s_shown, {});
}

QString WithDefaultExtension(const QString& path, const QString& defaultExt)
{
    if (defaultExt.isEmpty() || !QFileInfo(path).suffix().isEmpty()) {
        return path;
    }
    return defaultExt.startsWith(QLatin1Char('.')) ? path + defaultExt : path + QLatin1Char('.') + defaultExt;
}
