#include "app/PictureFile.h"

#include "app/Dialogs.h"

#include <QColorSpace>
#include <QImageReader>
#include <stdexcept>

namespace zorp {

QImage loadPictureFile(const QString& path)
{
    auto fail = [&](const QString& reason) {
        throw std::runtime_error(QStringLiteral("Cannot load the picture \"%1\": %2").arg(path, reason).toStdString());
    };
    QImageReader reader(path);
    reader.setAutoTransform(false);
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead())
        fail(reader.errorString());
    // Some headers give a negative height (rows stored top-down): judge the size by its magnitude.
    auto tooLarge = [](QSize size) {
        return static_cast<long long>(qAbs(size.width())) * qAbs(size.height()) > MaxPicturePixels;
    };
    auto refuseSize = [&](QSize size) {
        fail(QStringLiteral("the picture is %1 x %2 pixels, larger than ZORP can hold")
                 .arg(qAbs(size.width()))
                 .arg(qAbs(size.height())));
    };
    if (tooLarge(reader.size()))
        refuseSize(reader.size());
    QImage image = reader.read();
    if (image.isNull())
        fail(reader.errorString());
    if (tooLarge(image.size()))
        refuseSize(image.size());
    image.setColorSpace(QColorSpace());
    return image.convertToFormat(QImage::Format_RGB32);
}

QString askPictureFile(const QString& title, bool otherFormats)
{
    OpenDialogSetup setup;
    setup.defaultExt = ".bmp";
    setup.filter = "Bitmap Files|*.bmp";
    if (otherFormats)
        setup.filter += "|Other pictures|*.png;*.gif;*.jpg;*.jpeg;*.pbm;*.pgm;*.ppm;*.xbm;*.xpm";
    setup.title = title;
    return dialogs().openFile(setup);
}

}  // namespace zorp
