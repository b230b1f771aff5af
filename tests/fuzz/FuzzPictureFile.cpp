// Any file loaded as the designer's picture ends in a picture or in a clear error, never a crash or a huge allocation.
#include "app/PictureFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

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
    try {
        const QImage image = zorp::loadPictureFile(path);
        if (static_cast<long long>(image.width()) * image.height() > zorp::MaxPicturePixels)
            __builtin_trap();
    } catch (const std::runtime_error&) {
    }
    return 0;
}
