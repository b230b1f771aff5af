// libzorp_pictures.so: the window's picture loading and PNG writing, for the command line.
#include "cli/PicturesModule.h"

#include "export/PngFile.h"
#include "widgets/PictureFile.h"
#include "widgets/PictureImage.h"

#include <QCoreApplication>
#include <QFile>
#include <stdexcept>
#include <type_traits>

extern "C" {

bool zorpLoadPicture(const std::string& path, zorp::Picture& picture, std::string& problem)
{
    try {
        picture = zorp::pictureFromImage(zorp::loadPictureFile(QFile::decodeName(path.c_str())));
        return true;
    } catch (const std::exception& error) {
        problem = error.what();
        return false;
    }
}

bool zorpPngBytes(const zorp::PixelImage& image, std::vector<uint8_t>& bytes, std::string& problem)
{
    try {
        // Qt writes PNG itself: looking for image plugins would cost more than the whole export
        QCoreApplication::setLibraryPaths({});
        bytes = zorp::PngBytes(image);
        return true;
    } catch (const std::exception& error) {
        problem = error.what();
        return false;
    }
}
}

static_assert(std::is_same_v<decltype(zorpLoadPicture), zorp::LoadPictureEntry>);
static_assert(std::is_same_v<decltype(zorpPngBytes), zorp::PngBytesEntry>);
