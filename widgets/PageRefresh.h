// One refresh per page: the page hears every notification of the document and shows what it names, at once while
// the page is on screen (or no window is shown at all), else when the page is shown again. A page that is not
// shown pays nothing for the changes made on another page.
#pragma once
#include "document/Document.h"
#include <QObject>
#include <functional>

class QWidget;

namespace zorp {

class PageRefresh : public QObject {
public:
    // `refresh` shows the named parts; `restored` is true when they came back from the project file or the
    // history (an open, an undo, a redo) rather than from an edit.
    using Refresh = std::function<void(Changes what, bool restored)>;
    PageRefresh(QWidget* page, Document& document, Refresh refresh);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void heard(Changes what);
    void flush();

    QWidget* page_;
    Document& document_;
    Refresh refresh_;
    Changes pending_;
    bool pendingRestored_ = false;
};

}  // namespace zorp
