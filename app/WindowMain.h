// The window's start, in libzorp_window.so: the program loads it only when the arguments ask for the window, so
// a command never loads Qt Widgets or the pages.
#pragma once

namespace zorp {

constexpr const char* WindowModuleName = "libzorp_window.so";

// The application object, the main window with the project the arguments name, and the message loop; gives the
// exit status.
using RunWindowEntry = int(int argc, char** argv);
constexpr const char* RunWindowEntryName = "zorpRunWindow";

}  // namespace zorp
