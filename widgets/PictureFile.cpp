#include "widgets/PictureFile.h"

#include "document/PicturePng.h"
#include "widgets/QuietDecoding.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>
#include <stdexcept>

namespace zorp {

namespace {

// The formats the open dialog offers; a file whose content is another format (an icon, say) is refused.
bool isOfferedFormat(const QByteArray& format)
{
    static const QList<QByteArray> offered = {"bmp", "png", "gif", "jpeg", "jpg", "pbm", "pgm", "ppm", "xbm", "xpm"};
    return offered.contains(format.toLower());
}

}  // namespace

namespace {

// Decodes `bytes`. With `file` (the file they were read from) a PNG is read again from the file as it goes, once
// `held` (the bytes' own vector) is let go, so that the file's bytes are never held beside the pixels.
QImage decodePicture(const QString& path, const std::vector<uint8_t>& bytes, std::vector<uint8_t>* held,
                     const std::string* file)
{
    auto fail = [&](const QString& reason) {
        throw std::runtime_error(QStringLiteral("Cannot load the picture \"%1\": %2").arg(path, reason).toStdString());
    };
    PictureCheck check = checkPictureBytes(bytes);
    if (!check.problem.empty())
        throw std::runtime_error(QStringLiteral("\"%1\" %2").arg(path, QString::fromStdString(check.problem)).toStdString());
    if (check.decoded) {
        // the decoded pixels themselves become the image, which frees them when the last copy goes
        auto* pixels = new std::vector<uint32_t>(std::move(check.pixels));
        return QImage(reinterpret_cast<uchar*>(pixels->data()), check.width, check.height, check.width * 4,
                      QImage::Format_RGB32, [](void* held) { delete static_cast<std::vector<uint32_t>*>(held); },
                      pixels);
    }

    const QuietDecoding quiet;
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(false);
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead())
        fail(reader.errorString());
    if (!isOfferedFormat(reader.format()))
        fail(QStringLiteral("it is a picture of type \"%1\", which ZORP does not read").arg(QString::fromLatin1(reader.format())));
    // Some headers give a negative height (rows stored top-down): judge the size by its magnitude.
    auto tooLarge = [](QSize size) { return !pictureFits(qAbs(size.width()), qAbs(size.height())); };
    auto refuseSize = [&](QSize size) {
        throw std::runtime_error(
            QStringLiteral("\"%1\" %2").arg(path, QString::fromStdString(pictureTooLarge(qAbs(size.width()), qAbs(size.height())))).toStdString());
    };
    if (tooLarge(reader.size()))
        refuseSize(reader.size());
    if (reader.format() == "png") {
        // decoded straight into the picture's own buffer, with no image of another format in between
        std::optional<Picture> picture;
        PngNotes notes;
        if (file != nullptr && held != nullptr) {
            const QSize size = reader.size();
            std::vector<uint8_t>().swap(*held);
            picture = DecodePicturePngFile(*file, size.width(), size.height(), &notes);
        } else {
            picture = DecodePicturePng(bytes, &notes);
        }
        if (!picture)
            fail(QStringLiteral("the PNG picture cannot be read"));
        if (notes.indexBeyondPalette)
            throw std::runtime_error(QStringLiteral("\"%1\" uses a colour index beyond its palette of %2 colours")
                                         .arg(path)
                                         .arg(notes.paletteSize)
                                         .toStdString());
        auto* held = new Picture(std::move(*picture));
        return QImage(reinterpret_cast<const uchar*>(held->bits()), held->width(), held->height(), held->width() * 4,
                      QImage::Format_RGB32, [](void* picture) { delete static_cast<Picture*>(picture); }, held);
    }
    QImage image = reader.read();
    if (image.isNull())
        fail(reader.errorString());
    if (quiet.paletteIndexBeyondPalette())
        throw std::runtime_error(QStringLiteral("\"%1\" uses a colour index beyond its palette of %2 colours")
                                     .arg(path)
                                     .arg(image.colorCount())
                                     .toStdString());
    if (tooLarge(image.size()))
        refuseSize(image.size());
    image.setColorSpace(QColorSpace());
    return image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

QImage decodePictureBytes(const QString& path, const std::vector<uint8_t>& bytes)
{
    return decodePicture(path, bytes, nullptr, nullptr);
}

QImage loadPictureFile(const QString& path)
{
    std::vector<uint8_t> bytes;
    const std::string file = path.toStdString();
    if (const std::string problem = readPictureFile(file, bytes); !problem.empty())
        throw std::runtime_error(problem);
    return decodePicture(path, bytes, &bytes, &file);
}

}  // namespace zorp
