#include "designer/ReducePanel.h"

#include "designer/DesignerCanvas.h"
#include "designer/DesignerPage.h"
#include "designer/ObjectPanel.h"
#include "designer/PictureReduction.h"
#include "document/Document.h"
#include "widgets/Guarded.h"
#include "widgets/ImageControl.h"
#include "widgets/PictureImage.h"
#include "widgets/Widgets.h"

#include <algorithm>

#include <QMouseEvent>
#include <QSignalBlocker>
#include <QSlider>

namespace zorp {

ReducePanel::ReducePanel(DesignerPage& page, QWidget* parent) : QFrame(parent), page_(page)
{
    setObjectName("Panel_Reduce");
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    // over the canvas's lower right (the panel is the page's, so that it can be moved off the canvas)
    setGeometry(QRect(page.canvasPanel->mapTo(parent, QPoint(206, 246)), QSize(245, 199)));

    auto* title = title_ = makeLabel(this, "Label_ReduceTitle", "Reduce picture to C64 colors", 8, 6, 229, 16);
    title->setAlignment(Qt::AlignCenter);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setCursor(Qt::SizeAllCursor);
    title->setToolTip("Drag the title to move the panel off the part of the canvas you want to see");

    makeLabel(this, "Label_ReducePalette", "Palette", 8, 31);
    rp_palette = makeCombo(this, "rp_palette", 88, 28, 149, 21);
    rp_palette->addItems({"ZORP", "Pepto", "Colodore"});
    makeLabel(this, "Label_ReduceDistance", "Color distance", 8, 55);
    rp_distance = makeCombo(this, "rp_distance", 88, 52, 149, 21);
    rp_distance->addItems({"CIEDE2000", "RGB"});
    rp_distance->setToolTip("CIEDE2000: the difference the eye sees, in CIELAB; RGB: the plain distance of the red, green and blue values");
    makeLabel(this, "Label_ReduceDither", "Dithering", 8, 79);
    rp_dither = makeCombo(this, "rp_dither", 88, 76, 149, 21);
    rp_dither->addItems({"None", "Ordered 2x2", "Ordered 4x4", "Ordered 8x8", "Floyd-Steinberg"});
    makeLabel(this, "Label_ReduceStrength", "Strength", 8, 103);
    rp_strength = new QSlider(Qt::Horizontal, this);
    rp_strength->setObjectName("rp_strength");
    rp_strength->setRange(0, 100);
    rp_strength->setValue(100);
    rp_strength->setGeometry(88, 100, 105, 21);
    rp_strengthValue = makeLabel(this, "rp_strengthValue", "100 %", 198, 103, 40, 16);
    rp_multicolor = makeCheckBox(this, "rp_multicolor", "Multicolor pixels (pairs of columns)", 8, 126, 229, 17, false);
    rp_preview = makeCheckBox(this, "rp_preview", "Preview on the canvas", 8, 146, 229, 17, true);
    rp_cancel = makeButton(this, "rp_cancel", "Cancel", 8, 168, 110, 24);
    rp_reduce = makeButton(this, "rp_reduce", "Reduce", 127, 168, 110, 24);

    rp_previewImage = page.canvas->addPictureLayer("rp_previewImage");  // over the picture, under the frames
    rp_previewImage->setAttribute(Qt::WA_TransparentForMouseEvents);
    rp_previewImage->hide();

    for (QComboBox* combo : {rp_palette, rp_distance, rp_dither})
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { guarded([this] { ShowPreview(); }); });
    connect(rp_strength, &QSlider::valueChanged, this, [this](int value) {
        rp_strengthValue->setText(QStringLiteral("%1 %").arg(value));
        guarded([this] { ShowPreview(); });
    });
    for (QCheckBox* box : {rp_multicolor, rp_preview})
        connect(box, &QCheckBox::toggled, this, [this] { guarded([this] { ShowPreview(); }); });
    connect(rp_reduce, &QPushButton::clicked, this, [this] { guarded([this] { rp_reduceClick(); }); });
    connect(rp_cancel, &QPushButton::clicked, this, [this] { guarded([this] { rp_cancelClick(); }); });
    hide();
}

ReduceOptions ReducePanel::options() const
{
    ReduceOptions options;
    options.palette = static_cast<PaletteChoice>(std::max(0, rp_palette->currentIndex()));
    options.distance = static_cast<ColourDistance>(std::max(0, rp_distance->currentIndex()));
    options.dither = static_cast<Dither>(std::max(0, rp_dither->currentIndex()));
    options.strength = rp_strength->value();
    options.multicolourPixels = rp_multicolor->isChecked();
    return options;
}

void ReducePanel::Open()
{
    {
        // The settings the work keeps from its last reduction.
        const ReduceOptions kept = page_.session().pictureSettings.reduce;
        const QSignalBlocker blockPalette(rp_palette), blockDistance(rp_distance), blockDither(rp_dither),
            blockStrength(rp_strength), blockMulticolour(rp_multicolor);
        rp_palette->setCurrentIndex(static_cast<int>(kept.palette));
        rp_distance->setCurrentIndex(static_cast<int>(kept.distance));
        rp_dither->setCurrentIndex(static_cast<int>(kept.dither));
        rp_strength->setValue(kept.strength);
        rp_strengthValue->setText(QStringLiteral("%1 %").arg(kept.strength));
        rp_multicolor->setChecked(kept.multicolourPixels);
    }
    // Over the canvas's lower right, where the canvas is now, until the user moves the panel.
    moveInside(moved_ ? pos() : page_.canvasPanel->mapTo(parentWidget(), QPoint(206, 246)));
    show();
    raise();
    rp_reduce->setFocus();
}

void ReducePanel::moveInside(QPoint topLeft)
{
    const QSize room = parentWidget()->size();
    move(std::clamp(topLeft.x(), 0, std::max(0, room.width() - width())),
         std::clamp(topLeft.y(), 0, std::max(0, room.height() - height())));
}

void ReducePanel::mousePressEvent(QMouseEvent* event)
{
    // Presses on the title reach the panel: the label takes no mouse of its own.
    if (event->button() == Qt::LeftButton && title_->geometry().contains(event->position().toPoint())) {
        dragging_ = true;
        grab_ = event->position().toPoint();
        event->accept();
        return;
    }
    QFrame::mousePressEvent(event);
}

void ReducePanel::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_) {
        QFrame::mouseMoveEvent(event);
        return;
    }
    moveInside(parentWidget()->mapFromGlobal(event->globalPosition().toPoint()) - grab_);
    moved_ = true;
}

void ReducePanel::mouseReleaseEvent(QMouseEvent* event)
{
    if (dragging_ && event->button() == Qt::LeftButton) {
        dragging_ = false;
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

void ReducePanel::ShowPreview()
{
    const Picture& picture = page_.session().picture;
    if (!isVisible() || !rp_preview->isChecked() || picture.isNull()) {
        rp_previewImage->hide();
        return;
    }
    rp_previewImage->setPicture(imageFromPicture(ReducedPicture(picture, options())));
    rp_previewImage->show();
}

void ReducePanel::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    guarded([this] { ShowPreview(); });
}

void ReducePanel::hideEvent(QHideEvent* event)
{
    rp_previewImage->hide();
    QFrame::hideEvent(event);
}

void ReducePanel::close()
{
    hide();
    page_.objectPanel->obName->setFocus();
}

void ReducePanel::rp_reduceClick()
{
    const ReduceOptions chosen = options();
    close();
    const Picture& picture = page_.session().picture;
    if (picture.isNull())
        return;
    const Picture reduced = ReducedPicture(picture, chosen);
    page_.document.edit(Change::Picture, [&](Session& work) {
        work.picture = reduced;
        // Kept with the work, so the command line can repeat the reduction on a new version of the picture.
        work.pictureSettings.reduce = chosen;
        work.pictureSettings.reduced = true;
    });
    page_.BitmapChanged();
}

void ReducePanel::rp_cancelClick() { close(); }

}  // namespace zorp
