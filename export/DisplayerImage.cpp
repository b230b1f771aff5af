#include "export/DisplayerImage.h"

#include "document/RegularFile.h"

#include <algorithm>
#include <filesystem>
#include <cstdint>
#include <vector>

namespace zorp {

DisplayerLoad loadDisplayerImage(const std::vector<std::string>& folders, const std::string& fileName)
{
    DisplayerLoad load;
    load.image.fill(0x01);
    for (const std::string& folder : folders) {
        const std::string path = folder + "/" + fileName;
        if (load.path.empty())
            load.path = path;
        // read without a stream: the streams' locale costs an export more than the whole read
        std::vector<uint8_t> bytes;
        const RegularFileFault fault = readRegularFile(path, DisplayerImageSize, [&bytes](const char* data, size_t count) {
            bytes.insert(bytes.end(), data, data + count);
        });
        if (fault.kind == RegularFileFault::TooLarge) {
            load.path = path;
            // a file that grows while it is read counts as one byte too long
            load.length = fault.size >= 0 ? static_cast<size_t>(fault.size) : DisplayerImageSize + 1;
            load.status = DisplayerStatus::TooLong;
            return load;
        }
        if (fault.kind != RegularFileFault::None)
            continue;  // none there, a folder, a FIFO, or unreadable: the next folder
        load.path = path;
        load.length = bytes.size();
        std::copy(bytes.begin(), bytes.end(), load.image.begin());
        load.status = DisplayerStatus::Ok;
        return load;
    }
    return load;
}

std::vector<std::string> displayerFolders(const std::string& startDirectory, const std::string& programFolder)
{
    std::vector<std::string> folders;
    if (!startDirectory.empty())
        folders.push_back(startDirectory);
    if (!programFolder.empty()) {
        folders.push_back(programFolder);
        const std::filesystem::path installed = (std::filesystem::path(programFolder) / ".." / "share" / "zorp").lexically_normal();
        folders.push_back(installed.string());
    }
    return folders;
}

}  // namespace zorp
