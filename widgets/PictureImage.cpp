/*
 * Moves pixels between Qt's images and the session's pictures, and supplies PNG coding built on
 * those conversions. Both sides hold one 32-bit word per pixel, so the work is mostly about rows,
 * stride and who keeps the memory alive: buffers are shared where the layouts agree and copied row
 * by row where they do not. The coder's encode tries a palette image before full colour, and its
 * decode ends in pictureFromImage.
 */
#include "widgets/PictureImage.h"

#include "widgets/QuietDecoding.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>

namespace zorp {

Picture pictureFromImage(const QImage& image)
{
    if (image.isNull())
        return Picture{};
    const QImage rgb = image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
    const auto* first = reinterpret_cast<const uint32_t*>(rgb.constBits());
    const size_t count = static_cast<size_t>(rgb.width()) * static_cast<size_t>(rgb.height());
    // Sharing needs rows without padding, since a picture is addressed as y * width, and 0xFF in
    // every top byte. The stride is tested first because the scan runs over width * height words
    // in one go and would otherwise read padding as pixels.
    if (rgb.bytesPerLine() == static_cast<qsizetype>(rgb.width()) * 4 &&
        std::all_of(first, first + count, [](uint32_t word) { return (word >> 24) == 0xFF; })) {
        // The image's own pixels, shared: nobody changes them, since a QImage copies its pixels before a change
        // while another QImage shares them.
        auto held = std::make_shared<const QImage>(rgb);
        return Picture(held->width(), held->height(), reinterpret_cast<const uint32_t*>(held->constBits()), held);
    }
    // Copying by row drops the padding: a 3-pixel row in a 16-byte stride contributes 12 bytes.
    std::vector<uint32_t> words(count);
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

QImage imageSharingPicture(const Picture& picture)
{
    if (picture.isNull())
        return QImage();
    // The heap copy owns what the image points to. Qt calls the cleanup function when the last
    // QImage sharing this buffer goes, so the argument itself may die earlier.
    auto* kept = new Picture(picture);
    return QImage(reinterpret_cast<const uchar*>(kept->bits()), kept->width(), kept->height(),
                  static_cast<qsizetype>(kept->width()) * 4, QImage::Format_RGB32,
                  [](void* info) { delete static_cast<Picture*>(info); }, kept);
}

namespace {

// A picture of at most 256 colours as an 8-bit palette image (a quarter of the data to compress, so the PNG is
// smaller and quicker to write); a null image for more colours.
QImage paletteImage(const Picture& picture)
{
    // Indices are given in order of first appearance, so words A A B A become 0 0 1 0. The whole
    // word is the key, top byte included.
    QVector<QRgb> colours;
    std::unordered_map<uint32_t, uint8_t> indexOf;
    QImage image(picture.width(), picture.height(), QImage::Format_Indexed8);
    uint32_t last = 0;
    uint8_t lastIndex = 0;
    bool haveLast = false;
    for (int y = 0; y < picture.height(); ++y) {
        const uint32_t* row = picture.bits() + static_cast<size_t>(y) * static_cast<size_t>(picture.width());
        uchar* out = image.scanLine(y);
        for (int x = 0; x < picture.width(); ++x) {
            const uint32_t word = row[x];
            // Runs of one colour skip the hash lookup.
            if (!haveLast || word != last) {
                auto found = indexOf.find(word);
                if (found == indexOf.end()) {
                    // Checked before inserting, so an index is at most 255 and fits a byte; a
                    // 257th colour gives up at once.
                    if (colours.size() == 256)
                        return QImage();
                    found = indexOf.emplace(word, static_cast<uint8_t>(colours.size())).first;
                    colours.push_back(word);
                }
                last = word;
                lastIndex = found->second;
                haveLast = true;
            }
            out[x] = lastIndex;
        }
    }
    image.setColorTable(colours);
    return image;
}

}  // namespace

PngCoder qtPngCoder()
{
    PngCoder coder;
    coder.encode = [](const Picture& picture) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "png");
        writer.setCompression(20);  // zlib's fastest level (Qt counts 0..100): a 450 x 450 picture codes in milliseconds
        const QImage indexed = paletteImage(picture);
        if (!writer.write(indexed.isNull() ? imageFromPicture(picture) : indexed))
            throw ProjectError("The picture cannot be coded as PNG: " + writer.errorString().toStdString());
        return std::vector<uint8_t>(bytes.begin(), bytes.end());
    };
    coder.decode = [](const std::vector<uint8_t>& bytes) -> std::optional<Picture> {
        QByteArray data(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        // Must exist before the read and still be alive at the palette query, which searches the
        // messages caught so far.
        const QuietDecoding quiet;
        QImageReader reader(&buffer, "png");
        reader.setAutoTransform(false);
        QImage image;
        if (!reader.read(&image) || image.isNull() || quiet.paletteIndexBeyondPalette())
            return std::nullopt;
        // Removes the colour space tag without converting the pixel values.
        image.setColorSpace(QColorSpace());
        return pictureFromImage(image);
    };
    return coder;
}

}  // namespace zorp
