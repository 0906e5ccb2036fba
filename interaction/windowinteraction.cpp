/*
 * Puts the Interaction requests on screen with Qt's own dialogs. message maps the requested icon
 * and button set onto a QMessageBox and turns the clicked button's role back into an Answer.
 * chooseFile builds a QFileDialog from the request's filters, default extension and file name, and
 * adds a picture preview when a picture is opened. choosePrinter relabels the print dialog's
 * accept button. Each method blocks in exec() until the user closes the window, and nothing is
 * kept between calls.
 */
#include "interaction/windowinteraction.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPrintDialog>
#include <QPushButton>

namespace {

// Error leaves the switch for the Critical return, which also catches any value outside the four
// cases.
QMessageBox::Icon toQtIcon(Interaction::Icon icon)
{
    switch (icon) {
    case Interaction::Icon::Information:
        return QMessageBox::Information;
    case Interaction::Icon::Warning:
        return QMessageBox::Warning;
    case Interaction::Icon::Question:
        return QMessageBox::Question;
    case Interaction::Icon::Error:
        break;
    }
    return QMessageBox::Critical;
}

// Only the three roles that message() gives meaning to are told apart; AcceptRole, the OK button's
// role, and every other role read as Ok.
Interaction::Answer toAnswer(QMessageBox::ButtonRole role)
{
    switch (role) {
    case QMessageBox::YesRole:
        return Interaction::Answer::Yes;
    case QMessageBox::NoRole:
        return Interaction::Answer::No;
    case QMessageBox::RejectRole:
        return Interaction::Answer::Cancel;
    default:
        break;
    }
    return Interaction::Answer::Ok;
}

// Qt reads the patterns from the parentheses of a filter, separated by spaces.
QString qtNameFilter(const Interaction::Filter& filter)
{
    // Only the last " (" counts, and everything from it on is cut so the label never gets two
    // pattern groups: text "Gambar (*.png)" with pattern "*.png;*.jpg" becomes "Gambar (*.png
    // *.jpg)".
    QString label = filter.text;
    const int open = label.lastIndexOf(QLatin1String(" ("));
    if (open >= 0) {
        label.truncate(open);
    }
    return QStringLiteral("%1 (%2)").arg(label,
                                         QString(filter.pattern).replace(QLatin1Char(';'), QLatin1Char(' ')));
}

// When the dialog's layout is not a QGridLayout, nothing is added and the dialog runs without a
// preview.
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
    // The preview takes a new column past the last one, spanning from row 1 to the last row.
    grid->addWidget(preview, 1, grid->columnCount(), grid->rowCount() - 1, 1);
    QObject::connect(&dialog, &QFileDialog::currentChanged, preview, [preview](const QString& path) {
        // A path that is no readable picture gives a null pixmap, which clears the preview; a
        // picture is fitted into 152 by 152 (the label less 8) and keeps its proportions.
        const QPixmap picture(path);
        preview->setPixmap(picture.isNull() ? QPixmap()
                                            : picture.scaled(preview->size() - QSize(8, 8),
                                                             Qt::KeepAspectRatio, Qt::SmoothTransformation));
    });
}

} // namespace

Interaction::Answer WindowInteraction::message(QWidget* parent, const Message& box)
{
    // NoButton, so the buttons come only from the switch below and each Buttons value gets exactly
    // its own set.
    QMessageBox shown(toQtIcon(box.icon), box.caption, box.text, QMessageBox::NoButton, parent);
    switch (box.buttons) {
    case Buttons::Ok:
        shown.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        break;
    case Buttons::YesNo:
        // The mnemonics let Y and N answer the box.
        shown.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
        // No is the default, so Enter alone never answers Yes.
        shown.setDefaultButton(shown.addButton(QStringLiteral("&No"), QMessageBox::NoRole));
        break;
    case Buttons::OkCancel: {
        // Escape goes on: only the Cancel button itself cancels.
        QPushButton* ok = shown.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        shown.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
        shown.setDefaultButton(ok);
        shown.setEscapeButton(ok);
        break;
    }
    }
    shown.exec();
    // When exec() returns with no clicked button, YesNo counts as No and every other set as Ok.
    if (!shown.clickedButton()) {
        return box.buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
    }
    return toAnswer(shown.buttonRole(shown.clickedButton()));
}

QString WindowInteraction::chooseFile(QWidget* parent, const FileRequest& request)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(request.kind == FileRequest::Save ? QFileDialog::AcceptSave
                                                           : QFileDialog::AcceptOpen);
    // A typed name that does not exist is handed on as well: the data file reader creates it.
    dialog.setFileMode(QFileDialog::AnyFile);
    // No overwrite question is shown, so a Save on an existing file returns its path at once.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    QStringList nameFilters;
    for (const Filter& f : request.filters) {
        nameFilters << qtNameFilter(f);
    }
    dialog.setNameFilters(nameFilters);
    const QString& ext = request.defaultExt;
    // Qt's default suffix takes no leading dot, so ".csv" and "csv" both set "csv".
    dialog.setDefaultSuffix(QString(ext).remove(0, ext.startsWith(QLatin1Char('.')) ? 1 : 0));
    if (!request.fileName.isEmpty()) {
        dialog.selectFile(request.fileName);
    }
    if (request.kind == FileRequest::OpenPicture) {
        // The preview is added to Qt's own dialog layout, which a native dialog would not provide.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        addPicturePreview(dialog);
    }
    // Cancel, or an accept with nothing selected, returns an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    // absoluteFilePath turns a typed relative name into a full path.
    return QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath();
}

bool WindowInteraction::choosePrinter(QWidget* parent, QPrinter* printer, const QString& acceptText)
{
    QPrintDialog dialog(printer, parent);
    // If the dialog has no QDialogButtonBox child or no Ok button, the text stays Qt's and the
    // dialog still runs.
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
        if (QPushButton* accept = buttons->button(QDialogButtonBox::Ok)) {
            accept->setText(acceptText);
        }
    }
    return dialog.exec() == QDialog::Accepted;
}

void WindowInteraction::runModal(QDialog& window)
{
    // Blocks until the window closes; the result code is dropped.
    window.exec();
}

bool WindowInteraction::editPrinterProfile(QDialog& dialog)
{
    return dialog.exec() == QDialog::Accepted;
}
