#include "cli/rawlogo.h"

#include "core/appfiles.h"
#include "rawprint/picture.h"

#include <QFileInfo>

QImage RawReceiptLogo(const RawReceipt& receipt)
{
    if (!receipt.doc.PrintLogoRAW) {
        return QImage();
    }
    const QString fileLogo = receipt.doc.FileLogo;
    const QString path = !fileLogo.isEmpty() && QFileInfo(fileLogo).isFile()
                             ? fileLogo
                             : AppFiles(receipt.appFolder).defaultLogo();
    if (path.isEmpty()) {
        return QImage();
    }
    return LoadPicture(path);
}
