/*
 * Collects the document's changes for one page and hands them over in a single refresh, at once or
 * when the page is next shown. Changes gathered while waiting are merged, and one restored change
 * marks the whole batch as restored.
 */
#include "widgets/PageRefresh.h"

#include <QEvent>
#include <QWidget>

namespace zorp {

PageRefresh::PageRefresh(QWidget* page, Document& document, Refresh refresh)
    : QObject(page), page_(page), document_(document), refresh_(std::move(refresh))
{
    page->installEventFilter(this);
    document.listen([this](Changes what) { heard(what); });
}

void PageRefresh::heard(Changes what)
{
    pending_ |= what.except(Change::Project);
    pendingRestored_ = pendingRestored_ || document_.restoring();
    // A page behind another tab of a shown window waits until it is shown.
    if (page_->window()->isVisible() && !page_->isVisible())
        return;
    flush();
}

void PageRefresh::flush()
{
    if (pending_.empty())
        return;
    const Changes what = pending_;
    const bool restored = pendingRestored_;
    // Cleared before the callback, so changes heard during the refresh start a new batch instead
    // of being wiped.
    pending_ = Changes{};
    pendingRestored_ = false;
    refresh_(what, restored);
}

bool PageRefresh::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == page_ && event->type() == QEvent::Show)
        flush();
    return QObject::eventFilter(watched, event);
}

}  // namespace zorp
