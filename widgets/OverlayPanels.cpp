#include "widgets/OverlayPanels.h"

#include "widgets/Guarded.h"

#include <QAbstractButton>
#include <QEvent>
#include <QShortcut>
#include <QWidget>

namespace zorp {

OverlayPanels::OverlayPanels(QObject* parent) : QObject(parent) { setObjectName("OverlayPanels"); }

void OverlayPanels::add(QWidget* panel, QAbstractButton* cancel)
{
    panels_.push_back({panel, cancel});
    panel->installEventFilter(this);
    // Only a panel that shows takes the key; an open list or menu, or a table cell being typed into, takes its
    // own Escape first.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), panel);
    escape->setObjectName(panel->objectName() + "_escape");
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, cancel, [cancel] { guarded([cancel] { cancel->click(); }); });
}

bool OverlayPanels::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShowToParent) {
        for (const Entry& other : panels_)
            if (other.panel != watched && !other.panel->isHidden())
                other.cancel->click();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace zorp
