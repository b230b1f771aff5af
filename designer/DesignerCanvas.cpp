#include "designer/DesignerCanvas.h"

#include "designer/DesignerPage.h"

#include <QFrame>

namespace zorp {

namespace {
constexpr PcColor Red = 0x0000FF;
constexpr PcColor Green = 0x008000;
constexpr PcColor Yellow = 0x00FFFF;
constexpr PcColor White = 0xFFFFFF;
}  // namespace

DesignerCanvas::DesignerCanvas(DesignerPage& page, QWidget* parent) : QWidget(parent), page_(page)
{
    setObjectName("DesignerCanvas");
    Image1 = new ImageControl(this, "Image1", QRect(0, 0, 450, 450));
    Image2 = new ImageControl(this, "Image2", QRect(0, 0, 450, 450));
    Image2->setTransparentColor(White);
    Image2->picture();
    bvl_select = new QFrame(this);
    bvl_select->setObjectName("bvl_select");
    bvl_select->setFrameShape(QFrame::Box);
    bvl_select->setFrameShadow(QFrame::Raised);
    bvl_select->hide();
}

void DesignerCanvas::ShowSprites()
{
    Canvas canvas = Image2->canvas();
    canvas.fillRect(QRect(0, 0, canvas.width(), canvas.height()), White);
    const SpriteModel& model = page_.model();
    for (int i = 0; i < model.current().frameCount; ++i)
        if (model.isVisible(i))
            DrawSprite(canvas, i);
    Image2->update();
}

void DesignerCanvas::DrawSprite(Canvas& canvas, int frameNumber)
{
    const SpriteModel& model = page_.model();
    const DesignSprite& frame = model.frame(frameNumber);
    canvas.penColor = frameNumber == model.state.selectedFrame       ? Red
                      : model.multiSelected[static_cast<size_t>(frameNumber)] ? Green
                                                                              : Yellow;
    canvas.penWidth = 1;
    canvas.moveTo(frame.x, frame.y);
    canvas.lineTo(frame.x + 24, frame.y);
    canvas.lineTo(frame.x + 24, frame.y + 21);
    canvas.lineTo(frame.x, frame.y + 21);
    canvas.lineTo(frame.x, frame.y);
    QFont font("MS Sans Serif");
    font.setPixelSize(8);
    canvas.font = font;
    canvas.fontColor = Red;
    canvas.brushClear = true;
    canvas.textOut(frame.x + 3, frame.y + 3, QString::number(frameNumber));
}

}  // namespace zorp
