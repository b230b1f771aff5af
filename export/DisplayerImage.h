// The displayer image: the first 258 bytes of every exported C64 program, 0x01 where the displayer file has no byte.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zorp {

constexpr size_t DisplayerImageSize = 258;
using DisplayerImage = std::array<uint8_t, DisplayerImageSize>;

enum class DisplayerStatus { Ok, Missing, TooLong };

struct DisplayerLoad {
    DisplayerImage image{};
    DisplayerStatus status = DisplayerStatus::Missing;
    std::string path;    // the file read (or the first one looked for when none was found)
    size_t length = 0;   // the file's length
};

// Fills the image with 0x01 and copies the first displayer file found in `folders` (in order) over it.
// A file longer than the image is TooLong and is not copied.
DisplayerLoad loadDisplayerImage(const std::vector<std::string>& folders, const std::string& fileName);

}  // namespace zorp
