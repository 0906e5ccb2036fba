#include "interaction/interaction.h"

#include <QFileInfo>

void Interaction::information(QWidget* parent, const QString& text)
{
    information(parent, QStringLiteral("Informasi"), text);
}

void Interaction::information(QWidget* parent, const QString& caption, const QString& text)
{
    message(parent, {caption, text, Icon::Information, Buttons::Ok});
}

void Interaction::warning(QWidget* parent, const QString& caption, const QString& text)
{
    message(parent, {caption, text, Icon::Warning, Buttons::Ok});
}

void Interaction::error(QWidget* parent, const QString& text)
{
    message(parent, {QStringLiteral("Error"), text, Icon::Error, Buttons::Ok});
}

bool Interaction::question(QWidget* parent, const QString& caption, const QString& text)
{
    return message(parent, {caption, text, Icon::Question, Buttons::YesNo}) == Answer::Yes;
}

bool Interaction::confirm(QWidget* parent, const QString& text)
{
    return question(parent, QStringLiteral("Konfirmasi"), text);
}

QString Interaction::askFile(QWidget* parent, const FileRequest& request)
{
    const QString path = chooseFile(parent, request);
    return request.kind == FileRequest::Save && !path.isEmpty()
               ? withDefaultExtension(path, request.defaultExt)
               : path;
}

QString askSavePath(Interaction& ui, QWidget* parent, const QString& filter, const QString& suffix,
                    const QString& startPath)
{
    // "Text (*.ext)": the pattern is what the parentheses hold.
    const QString pattern = filter.mid(filter.lastIndexOf(QLatin1Char('(')) + 1).chopped(1);
    QString path = ui.chooseFile(parent, {QStringLiteral("SaveDialogPraCetak"),
                                          Interaction::FileRequest::Save,
                                          {{filter, pattern}},
                                          QLatin1Char('.') + suffix,
                                          startPath});
    if (path.isEmpty()) {
        return path;
    }
    if (!path.endsWith(QLatin1Char('.') + suffix, Qt::CaseInsensitive)) {
        path += QLatin1Char('.') + suffix;
    }
    if (QFileInfo::exists(path) &&
        !ui.confirm(parent, QStringLiteral("File dengan nama tersebut sudah ada, akan ditindih?"))) {
        return QString();
    }
    return path;
}

QString withDefaultExtension(const QString& path, const QString& defaultExt)
{
    if (defaultExt.isEmpty() || !QFileInfo(path).suffix().isEmpty()) {
        return path;
    }
    return defaultExt.startsWith(QLatin1Char('.')) ? path + defaultExt : path + QLatin1Char('.') + defaultExt;
}
