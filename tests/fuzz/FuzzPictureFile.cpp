// Any file loaded as a picture ends in a picture or in a clear error, never a crash or a huge allocation, and a
// picture holds only what the file gives: loaded twice with the heap dirtied in between, it comes out the same,
// and it is never larger than the file's bytes could describe.
#include "widgets/PictureFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

// Freed memory is handed out again at once and is not filled on allocation, so a pixel the loader never writes
// shows whatever the dirtying below left there.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=0:max_malloc_fill_size=0"; }

namespace {

struct Load {
    QImage image;
    std::string error;
};

Load load(const QString& path)
{
    Load result;
    try {
        result.image = zorp::loadPictureFile(path);
    } catch (const std::runtime_error& error) {
        result.error = error.what();
    }
    return result;
}

// Allocates blocks of the sizes a decoder of a `width` x `height` picture asks for (1, 8 and 32 bits a pixel), and
// of a spread of smaller sizes, fills them with `pattern` and frees them again. Only sizes the allocator recycles:
// larger blocks are fresh zeroed pages on every allocation, so dirtying them would only cost time.
constexpr size_t RecycledSizes = 128 * 1024;

void dirtyHeap(int width, int height, uint8_t pattern)
{
    std::vector<size_t> sizes;
    for (size_t size = 16; size <= RecycledSizes; size += size / 4)
        sizes.push_back(size);
    const size_t rows = static_cast<size_t>(height);
    const size_t w = static_cast<size_t>(width);
    for (size_t bytesPerLine : {(w + 31) / 32 * 4, (w + 3) / 4 * 4, w * 4})
        if (bytesPerLine * rows > 0 && bytesPerLine * rows <= RecycledSizes)
            sizes.push_back(bytesPerLine * rows);
    std::vector<void*> blocks;
    for (size_t size : sizes)
        for (int copy = 0; copy < 4; ++copy)
            if (void* block = std::malloc(size)) {
                std::memset(block, pattern, size);
                blocks.push_back(block);
            }
    for (void* block : blocks)
        std::free(block);
}

uint32_t le32(const uint8_t* at) { return at[0] | (at[1] << 8) | (at[2] << 16) | (static_cast<uint32_t>(at[3]) << 24); }

// The most pixels the bytes can describe: an uncompressed Windows bitmap (or one of bit fields) holds every pixel.
long long describablePixels(const uint8_t* data, size_t size)
{
    if (size >= 34 && data[0] == 'B' && data[1] == 'M' && le32(data + 14) >= 40) {
        const uint32_t compression = le32(data + 30);
        const int bits = data[28] | (data[29] << 8);
        if ((compression == 0 || compression == 3) && bits > 0)
            return static_cast<long long>(size) * 8 / bits;
    }
    return zorp::MaxPicturePixels;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    static QTemporaryDir dir;
    (void)app;
    const QString path = dir.filePath("picture.bmp");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    file.close();

    const Load probe = load(path);  // only to learn the sizes the decoder allocates
    const int width = probe.image.width();
    const int height = probe.image.height();
    dirtyHeap(width, height, 0x5A);
    const Load first = load(path);
    dirtyHeap(width, height, 0xA5);
    const Load second = load(path);
    if (first.error != second.error || first.image != second.image)
        __builtin_trap();  // a pixel (or the outcome) depends on memory the file does not describe
    const long long pixels = static_cast<long long>(first.image.width()) * first.image.height();
    if (pixels > zorp::MaxPicturePixels || pixels > describablePixels(data, size))
        __builtin_trap();
    return 0;
}
