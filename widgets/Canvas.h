// A drawing canvas over a QImage: pixels, filled and framed rectangles, move-to/line-to and text, colours as PC colours.
#pragma once
#include "model/BitmapView.h"
#include "model/Records.h"
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

namespace zorp {

class Canvas {
public:
    explicit Canvas(QImage& image) : image_(image) {}

    PcColor penColor = 0;       // 0x00BBGGRR
    int penWidth = 1;
    PcColor brushColor = 0xFFFFFF;
    bool brushClear = false;    // text and rectangles leave the background as it is
    QFont font;
    PcColor fontColor = 0;

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    PcColor pixel(int x, int y) const;
    void setPixel(int x, int y, PcColor color);
    void fillRect(const QRect& r, PcColor color);       // brush fill of the rectangle's pixels
    void fillRect(const QRect& r) { fillRect(r, brushColor); }
    void frameRect(const QRect& r, PcColor color);      // one-pixel outline just inside r
    void moveTo(int x, int y) { penX_ = x; penY_ = y; }
    void lineTo(int x, int y);                          // the end point itself is not drawn
    void textOut(int x, int y, const QString& text);    // top-left of the text at (x, y)
    int textWidth(const QString& text) const;
    int textHeight(const QString& text) const;

    // The raw pixels for the GUI-free drawing routines (the image is RGB32).
    PixelView pixels();
    BitmapView view() const;

private:
    QImage& image_;
    int penX_ = 0;
    int penY_ = 0;
};

}  // namespace zorp
