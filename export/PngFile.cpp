#include "export/PngFile.h"

#include <QBuffer>
#include <QImage>

#include <cstring>
#include <stdexcept>
#include <string>

namespace zorp {

std::vector<uint8_t> PngBytes(const PixelImage& picture)
{
    QImage image(picture.width, picture.height, QImage::Format_ARGB32);
    if (image.isNull() && picture.width > 0 && picture.height > 0)  // no memory for a picture this large
        throw std::runtime_error("The picture of " + std::to_string(picture.width) + " x " + std::to_string(picture.height) +
                                 " pixels could not be coded as PNG.");
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(image.scanLine(y), picture.argb.data() + static_cast<size_t>(y) * static_cast<size_t>(picture.width),
                    static_cast<size_t>(picture.width) * sizeof(uint32_t));
    // A fixed resolution (72 dpi): a new image takes the screen's, so the same picture would code differently
    // in the window and on the command line.
    image.setDotsPerMeterX(2835);
    image.setDotsPerMeterY(2835);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        throw std::runtime_error("The picture could not be coded as PNG.");
    return {data.begin(), data.end()};
}

}  // namespace zorp
