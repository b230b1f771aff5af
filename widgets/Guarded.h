// Handlers that may throw: an exception ends the handler and is shown in the standard error box, and the
// program goes on. The application object reports exceptions of event handlers the same way.
#pragma once
#include <exception>
#include <functional>

namespace zorp {

// Reports an exception in the standard error box (also used where a handler is run outside an event).
void showException(const std::exception& error);

// Runs a handler; any exception ends it and is reported, as for an event handler.
void guarded(const std::function<void()>& handler);

}  // namespace zorp
