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

// The folders the displayers are looked for in, in order: the start directory, the program's own folder, then
// share/zorp of the prefix the program is installed under (the program in PREFIX/bin: PREFIX/share/zorp).
// An empty folder (one that could not be found out) is left out.
std::vector<std::string> displayerFolders(const std::string& startDirectory, const std::string& programFolder);

}  // namespace zorp
