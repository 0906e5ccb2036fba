#include "rawprint/receiptlogo.h"

#include "core/appfiles.h"
#include "rawprint/picture.h"

#include <QFileInfo>

QImage loadReceiptLogo(const ReceiptDocument& doc, const QString& appFolder)
{
    if (!doc.PrintLogoRAW) {
        return QImage();
    }
    const QString path = !doc.FileLogo.isEmpty() && QFileInfo(doc.FileLogo).isFile()
                             ? doc.FileLogo
                             : AppFiles(appFolder).defaultLogo();
    return path.isEmpty() ? QImage() : loadPicture(path);
}
