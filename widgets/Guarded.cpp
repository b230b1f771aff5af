/*
 * Sends the what() text of a caught std::exception, read as UTF-8, to the current dialog seam's
 * error box.
 */
#include "widgets/Guarded.h"

#include "widgets/Dialogs.h"

namespace zorp {

void showException(const std::exception& error) { dialogs().error(QString::fromUtf8(error.what())); }

void guarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        showException(error);
    }
}

}  // namespace zorp
