// The "Mark area" frame of the Object view: a clear shape with a dotted outline that the user drags.
#pragma once
#include "model/Records.h"
#include <QWidget>

namespace zorp {

class AreaFrame : public QWidget {
    Q_OBJECT
public:
    explicit AreaFrame(QWidget* parent, const QString& name);

    void setOutlineColor(PcColor color);  // 0x00BBGGRR
    PcColor outlineColor() const { return outline_; }

signals:
    void mouseDown(int x, int y, Qt::MouseButton button);
    void mouseMove(int x, int y);
    void mouseUp(int x, int y, Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    PcColor outline_ = 0x0000FF;  // red
};

}  // namespace zorp
