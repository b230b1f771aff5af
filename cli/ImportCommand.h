// "zorp import PROJECT FILE -o OUT [--sprite-size 63|64]": the window's "Import sprites..." without a window.
#pragma once
#include <string>
#include <vector>

namespace zorp {

// Runs the command (the arguments from the program name on) and gives its exit status: the project with the
// file's sprites as a new object, saved as OUT (which may be the project itself; the old file is kept as its
// backup). A length that both sprite sizes fit is read as 64-byte sprites unless --sprite-size says otherwise,
// and a line on stderr says how it was read.
int RunImportCommand(const std::vector<std::string>& arguments);

}  // namespace zorp
