/*
 * Tries the candidate folders in order of preference and touches nothing on disk.
 */
#include "document/DialogFolder.h"

#include <filesystem>
#include <system_error>

namespace zorp {

std::string DialogStartFolder(const std::string& projectFolder, const std::string& lastUsedFolder, const std::string& startFolder)
{
    for (const std::string* folder : {&projectFolder, &lastUsedFolder, &startFolder}) {
        std::error_code error;
        // With an `error_code`, a missing or unreadable path gives false instead of an exception.
        if (!folder->empty() && std::filesystem::is_directory(*folder, error))
            return *folder;
    }
    return {};
}

}  // namespace zorp
