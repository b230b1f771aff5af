// The "Reduce picture to C64 colors" panel shown over the canvas: palette, colour distance, dithering with its
// strength and multicolour pixels, a preview of the result on the canvas, and "Reduce", which replaces the
// picture by its reduction. Dragged by its title it moves anywhere on the page (off the part of the canvas the
// user wants to see), and keeps that place for the rest of the run; until then it opens over the canvas's
// lower right.
#pragma once
#include "model/ReducePicture.h"
#include <QFrame>
#include <QPoint>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;

namespace zorp {

class DesignerPage;
class ImageControl;

class ReducePanel : public QFrame {
public:
    ReducePanel(DesignerPage& page, QWidget* parent);

    QComboBox* rp_palette = nullptr;     // "ZORP", "Pepto", "Colodore"
    QComboBox* rp_distance = nullptr;    // "CIEDE2000", "RGB"
    QComboBox* rp_dither = nullptr;      // "None", "Ordered 2x2", "Ordered 4x4", "Ordered 8x8", "Floyd-Steinberg"
    QSlider* rp_strength = nullptr;      // percent 0..100
    QLabel* rp_strengthValue = nullptr;
    QCheckBox* rp_multicolor = nullptr;  // "Multicolor pixels"
    QCheckBox* rp_preview = nullptr;     // "Preview on the canvas"
    QPushButton* rp_cancel = nullptr;    // "Cancel"
    QPushButton* rp_reduce = nullptr;    // "Reduce"
    ImageControl* rp_previewImage = nullptr;  // over the picture, under the frames, while the panel is open

    ReduceOptions options() const;

    void Open();           // "Reduce picture to C64 colors..."
    void ShowPreview();    // after every change of an option
    void rp_reduceClick();
    void rp_cancelClick();

protected:
    // The preview lives and goes with the panel, however the panel is shown or hidden.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    DesignerPage& page_;
    QLabel* title_ = nullptr;
    bool moved_ = false;        // the user has put the panel somewhere else
    bool dragging_ = false;
    QPoint grab_;               // where in the panel the title was grabbed
    void close();
    void moveInside(QPoint topLeft);  // the panel stays whole inside the page
};

}  // namespace zorp
