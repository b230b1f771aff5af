// Where a file dialog starts: where the work is.
#pragma once
#include <string>

namespace zorp {

// The first of these folders that exists: the open project's, the one last used for the dialog's kind of file, the
// one ZORP was started in. Empty when none does (the dialog then starts where it would by itself).
std::string DialogStartFolder(const std::string& projectFolder, const std::string& lastUsedFolder, const std::string& startFolder);

}  // namespace zorp
