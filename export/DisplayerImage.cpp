#include "export/DisplayerImage.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace zorp {

DisplayerLoad loadDisplayerImage(const std::vector<std::string>& folders, const std::string& fileName)
{
    DisplayerLoad load;
    load.image.fill(0x01);
    for (const std::string& folder : folders) {
        const std::string path = folder + "/" + fileName;
        if (load.path.empty())
            load.path = path;
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error))
            continue;
        std::ifstream file(path, std::ios::binary);
        if (!file)
            continue;
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (file.bad())
            continue;
        load.path = path;
        load.length = bytes.size();
        if (bytes.size() > DisplayerImageSize) {
            load.status = DisplayerStatus::TooLong;
            return load;
        }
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
