// The largest picture ZORP holds. Every reader of a picture (the picture files, the project file, the command line)
// refuses a larger one with the same words.
#pragma once
#include <string>

namespace zorp {

constexpr int MaxPictureSide = 4096;  // pixels, in each direction

constexpr bool pictureFits(long long width, long long height) { return width <= MaxPictureSide && height <= MaxPictureSide; }

// "is 6000 x 6000 pixels, larger than the 4096 x 4096 ZORP can hold", to follow the file's or the entry's name.
inline std::string pictureTooLarge(long long width, long long height)
{
    const std::string limit = std::to_string(MaxPictureSide);
    return "is " + std::to_string(width) + " x " + std::to_string(height) + " pixels, larger than the " + limit + " x " +
           limit + " ZORP can hold";
}

}  // namespace zorp
