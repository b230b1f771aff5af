// What only the window has, for the pages and panels it builds: the status bar, the marker that follows a dragged
// frame, the folder the displayer programs are looked for in first, and the window's pop-up menus. Pages get the
// work from the Document and answer dialogs through the dialog seam (`dialogs()`).
#pragma once
#include <QPoint>
#include <QString>
#include <string>

class QWidget;

namespace zorp {

class PageHost {
public:
    virtual ~PageHost() = default;
    virtual void showStatus(const QString& text) = 0;
    virtual QWidget* marker() = 0;                      // the drag marker, over the whole window
    virtual std::string displayerFolder() const = 0;
    virtual void popupSpriteMenu(const QPoint& globalAt) = 0;  // of the "Delete LAST Sprite" button
    virtual void popupLayerMenu(const QPoint& globalAt) = 0;   // of the layer list
};

}  // namespace zorp
