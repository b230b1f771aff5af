// The designer canvas: the bitmap (Image1), the frame overlay (Image2, white transparent) and the rubber band.
#pragma once
#include "app/ImageControl.h"
#include <QWidget>

class QFrame;

namespace zorp {

class DesignerPage;

class DesignerCanvas : public QWidget {
public:
    DesignerCanvas(DesignerPage& page, QWidget* parent);

    ImageControl* Image1 = nullptr;  // the loaded picture
    ImageControl* Image2 = nullptr;  // the frames; receives every mouse event
    QFrame* bvl_select = nullptr;    // rubber band

    void ShowSprites();             // white, then every visible frame in index order
    void DrawSprite(Canvas& canvas, int frameNumber);

private:
    DesignerPage& page_;
};

}  // namespace zorp
