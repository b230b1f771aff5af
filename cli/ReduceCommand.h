// "zorp reduce IN -o OUT.png [options]": the picture reduced to C64 colours, as the window's "Reduce" makes it.
#pragma once
#include "model/ReducePicture.h"
#include <vector>
#include <string>

namespace zorp {

// The option values of the command, in the order of the reduce panel's lists.
ReduceOptions ParseReduceOptions(const std::string& palette, const std::string& distance, const std::string& dither,
                                 const std::string& strength, bool multicolour);

// Runs "zorp reduce ..." (the program name first) and gives its exit status.
int RunReduceCommand(const std::vector<std::string>& arguments);

// The usage lines of the command, for "zorp --help".
std::string ReduceUsageText();

}  // namespace zorp
