// Names a control in a failure message by the object names of the widgets above it ("TabSheet1/bc_btnmode").
#pragma once
#include <QStringList>
#include <QWidget>

namespace zorp::testing {

inline QString where(const QWidget* widget)
{
    QStringList path;
    for (const QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith("qt_"))
            path.prepend(w->objectName());
    return path.join('/');
}

}  // namespace zorp::testing
