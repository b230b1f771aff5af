#include "tables/AnimationPanel.h"

#include "document/Document.h"
#include "model/Convert.h"
#include "widgets/Dialogs.h"
#include "widgets/Guarded.h"
#include "widgets/ImageControl.h"
#include "widgets/PictureFile.h"
#include "widgets/PictureImage.h"
#include "widgets/Widgets.h"

#include <QSlider>
#include <algorithm>

namespace zorp {

namespace {

constexpr int PreviewWidth = 320;
constexpr int PreviewHeight = 200;
constexpr int SquareSize = 17;
constexpr int FarOff = 100000;  // squares placed by wild table entries stay at a sane widget position

void paintBackground(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

int readInt(const QLineEdit* edit) { return strToInt(edit->text().toStdString()); }

QComboBox* makeSourceBox(QWidget* parent, const QString& name, int x, int y)
{
    QComboBox* box = makeCombo(parent, name, x, y, 89, 21);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    for (int t = 1; t <= TableCount; ++t)
        box->addItem(QStringLiteral("Table %1").arg(t));
    box->addItem("Range :");
    return box;
}

}  // namespace

AnimationPanel::AnimationPanel(QWidget& page, const ValueTables& tables) : QFrame(&page), tables_(tables)
{
    Panel_Preview = new QFrame(&page);
    Panel_Preview->setObjectName("Panel_Preview");
    Panel_Preview->setGeometry(0, 0, 360, 240);
    paintBackground(Panel_Preview, QColor(192, 192, 192));
    fg_screen = new QFrame(Panel_Preview);
    fg_screen->setObjectName("fg_screen");
    fg_screen->setGeometry(20, 20, PreviewWidth, PreviewHeight);
    paintBackground(fg_screen, QColor(128, 128, 128));
    fg_bmp = new ImageControl(fg_screen, "fg_bmp", QRect(0, 0, PreviewWidth, PreviewHeight));
    fg_bmp->hide();
    for (int k = 0; k < AnimationSquares; ++k) {
        squares[k] = new QFrame(fg_screen);
        squares[k]->setObjectName(QStringLiteral("fg_sprite%1").arg(k + 1));
        squares[k]->setGeometry(64 + 24 * k, 104, SquareSize, SquareSize);
        paintBackground(squares[k], QColor(128, 0, 0));
    }

    Button17 = makeButton(&page, "Button17", "Load Bitmap (.bmp)", 0, 248, 121, 21);
    fg_cbbmp = makeCheckBox(&page, "fg_cbbmp", "Show bitmap", 128, 248, 97, 21, false);

    setObjectName("Panel_Animation");
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setGeometry(0, 272, 361, 177);
    makeLabel(this, "Label_Animation", "Sample animation", 8, 4);
    makeLabel(this, "Label_srcX", "X source", 8, 30);
    fg_srcX = makeSourceBox(this, "fg_srcX", 64, 26);
    makeLabel(this, "Label_minx", "from", 164, 30);
    fg_minx = makeEdit(this, "fg_minx", "24", 192, 26, 41, 21);
    makeLabel(this, "Label_maxx", "to", 244, 30);
    fg_maxx = makeEdit(this, "fg_maxx", "344", 260, 26, 41, 21);
    makeLabel(this, "Label_srcY", "Y source", 8, 58);
    fg_srcY = makeSourceBox(this, "fg_srcY", 64, 54);
    makeLabel(this, "Label_miny", "from", 164, 58);
    fg_miny = makeEdit(this, "fg_miny", "50", 192, 54, 41, 21);
    makeLabel(this, "Label_maxy", "to", 244, 58);
    fg_maxy = makeEdit(this, "fg_maxy", "250", 260, 54, 41, 21);
    makeLabel(this, "Label_sprcnt", "Sprites", 8, 90);
    fg_sprcnt = new QSlider(Qt::Horizontal, this);
    fg_sprcnt->setObjectName("fg_sprcnt");
    fg_sprcnt->setGeometry(64, 84, 137, 28);
    fg_sprcnt->setRange(1, 8);
    fg_sprcnt->setPageStep(1);
    fg_sprcnt->setTickPosition(QSlider::TicksBelow);
    fg_sprcnt->setTickInterval(1);
    fg_sprcnt->setValue(8);
    makeLabel(this, "Label_sprofs", "Offset between sprites", 8, 122);
    fg_sprofs = makeEdit(this, "fg_sprofs", "32", 136, 118, 41, 21);
    Button18 = makeButton(this, "Button18", "SET", 192, 116, 57, 25);
    makeLabel(this, "Label_taboffs", "Offset between tables", 8, 150);
    fg_taboffs = makeEdit(this, "fg_taboffs", "64", 136, 146, 41, 21);
    fg_cbanim = makeCheckBox(this, "fg_cbanim", "Animate", 192, 146, 81, 21, false);

    connect(fg_srcX, &QComboBox::currentTextChanged, this, [this] { guarded([this] { FG_SetAnimOptions(); }); });
    connect(fg_srcY, &QComboBox::currentTextChanged, this, [this] { guarded([this] { FG_SetAnimOptions(); }); });
    // The number of sprites is the session's before the squares are placed for it.
    connect(fg_sprcnt, &QSlider::valueChanged, this, [this](int count) {
        guarded([this, count] {
            document->edit(Change::Animation, [count](Session& work) { work.animation.fg_sprcnt = count; });
            Button18Click();
        });
    });
    connect(Button18, &QPushButton::clicked, this, [this] { guarded([this] { Button18Click(); }); });
    connect(Button17, &QPushButton::clicked, this, [this] { guarded([this] { Button17Click(); }); });
    connect(fg_cbbmp, &QCheckBox::clicked, this, [this] { guarded([this] { fg_cbbmpClick(); }); });
}

void AnimationPanel::SetAnimationStartPositions() { SetStartUpPositions(state); }

void AnimationPanel::SelectFirstSources()
{
    const QSignalBlocker blockX(fg_srcX);
    const QSignalBlocker blockY(fg_srcY);
    fg_srcX->setCurrentIndex(0);
    fg_srcX->setEditText(fg_srcX->itemText(0));
    fg_srcY->setCurrentIndex(0);
    fg_srcY->setEditText(fg_srcY->itemText(0));
}

int AnimationPanel::SourceOf(const QComboBox* box) const
{
    const int index = box->findText(box->currentText(), Qt::MatchExactly);
    return index >= 0 && index <= RangeSource ? index : NoSource;
}

void AnimationPanel::FG_SetAnimOptions()
{
    AxisSource x{SourceOf(fg_srcX)};
    const AxisSource y{SourceOf(fg_srcY)};
    // first, so a box below that holds no integer leaves no position outside a newly chosen table
    KeepPositionsInTables(state, tables_, x, y);
    if (x.source == RangeSource)
        x.from = readInt(fg_minx);
    const int spriteOffset = readInt(fg_sprofs);
    const int tableOffset = readInt(fg_taboffs);
    SetStartPositions(state, tables_, x, y, spriteOffset, tableOffset);
    for (int k = 0; k < AnimationSquares; ++k)
        squares[k]->setVisible(document->session().animation.fg_sprcnt >= k + 1);
}

void AnimationPanel::Timer1Timer()
{
    if (!document->session().animation.fg_cbanim)
        return;
    AxisSource x{SourceOf(fg_srcX)};
    AxisSource y{SourceOf(fg_srcY)};
    const auto readRange = [](AxisSource& axis, const QLineEdit* from, const QLineEdit* to, QString& bad) {
        if (axis.source != RangeSource)
            return true;
        for (const QLineEdit* edit : {from, to}) {
            int& target = edit == from ? axis.from : axis.to;
            if (!tryStrToInt(edit->text().toStdString(), target)) {
                bad = edit->text();
                return false;
            }
        }
        return true;
    };
    QString bad;
    if (!readRange(x, fg_minx, fg_maxx, bad) || !readRange(y, fg_miny, fg_maxy, bad)) {
        // stop first, so the ticks during the message box find "Animate" off
        fg_cbanim->setChecked(false);
        dialogs().error(QStringLiteral("'%1' is not a valid integer value").arg(bad));
        return;
    }
    const SquarePlacement placed = AnimationTick(state, tables_, x, y);
    for (int k = 0; k < AnimationSquares; ++k) {
        QFrame* square = squares[k];
        const int left = placed.placedX ? std::clamp(placed.left[k], -FarOff, FarOff) : square->x();
        const int top = placed.placedY ? std::clamp(placed.top[k], -FarOff, FarOff) : square->y();
        square->move(left, top);
    }
}

void AnimationPanel::Button17Click()
{
    const QString path = askPictureFile("Load Bitmap", false);
    if (path.isEmpty())
        return;
    const QImage image = loadPictureFile(path);
    const Picture cropped =
        pictureFromImage(image.copy(0, 0, std::min(image.width(), PreviewWidth), std::min(image.height(), PreviewHeight)));
    if (background)
        *background = cropped;
    fg_bmp->setPicture(imageSharingPicture(cropped));
    fg_bmp->show();
    fg_cbbmp->setChecked(true);
}

void AnimationPanel::fg_cbbmpClick() { fg_bmp->setVisible(document->session().animation.fg_cbbmp); }

}  // namespace zorp
