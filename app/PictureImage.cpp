#include "app/PictureImage.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>
#include <QImageWriter>

#include <cstring>

namespace zorp {

Picture pictureFromImage(const QImage& image)
{
    if (image.isNull())
        return Picture{};
    const QImage rgb = image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
    std::vector<uint32_t> words(static_cast<size_t>(rgb.width()) * static_cast<size_t>(rgb.height()));
    for (int y = 0; y < rgb.height(); ++y)
        std::memcpy(words.data() + static_cast<size_t>(y) * static_cast<size_t>(rgb.width()), rgb.constScanLine(y),
                    static_cast<size_t>(rgb.width()) * sizeof(uint32_t));
    return Picture(rgb.width(), rgb.height(), std::move(words));
}

QImage imageFromPicture(const Picture& picture)
{
    if (picture.isNull())
        return QImage();
    QImage image(picture.width(), picture.height(), QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        std::memcpy(image.scanLine(y), picture.bits() + static_cast<size_t>(y) * static_cast<size_t>(picture.width()),
                    static_cast<size_t>(picture.width()) * sizeof(uint32_t));
    return image;
}

PngCoder qtPngCoder()
{
    PngCoder coder;
    coder.encode = [](const Picture& picture) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "png");
        writer.setCompression(1);  // fast: a project saves in milliseconds, still lossless
        if (!writer.write(imageFromPicture(picture)))
            throw ProjectError("The picture cannot be coded as PNG: " + writer.errorString().toStdString());
        return std::vector<uint8_t>(bytes.begin(), bytes.end());
    };
    coder.decode = [](const std::vector<uint8_t>& bytes) -> std::optional<Picture> {
        QByteArray data(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "png");
        reader.setAutoTransform(false);
        QImage image;
        if (!reader.read(&image) || image.isNull())
            return std::nullopt;
        image.setColorSpace(QColorSpace());
        return pictureFromImage(image);
    };
    return coder;
}

}  // namespace zorp
