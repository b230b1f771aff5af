/*
 * Builds the animation page and keeps its controls, the stored sequence and the running preview in
 * step. A user's edit of the sequence goes through ChangeSequence, which alters it in the
 * document, names the undo step and notifies the document; Refresh then reads the result back into
 * the controls. Playback keeps no frame counter: a timer tick turns elapsed time into a position
 * in the sequence, and drawPreview paints that position. refreshing_ marks the time while code
 * fills the controls, so that their signals are not taken for edits. The last two handlers turn
 * the sequence into a C64 program, to save or to preview.
 */
#include "browser/AnimationPage.h"
#include "c64run/C64PreviewWindow.h"
#include "c64run/C64Reference.h"

#include "document/Document.h"
#include "export/AnimationProgram.h"
#include "export/Exporter.h"
#include "widgets/Guarded.h"
#include "widgets/ImageControl.h"
#include "widgets/PageGrowth.h"
#include "widgets/PageHost.h"
#include "widgets/PageRefresh.h"
#include "widgets/UndoController.h"
#include "widgets/Widgets.h"
#include "widgets/ZoomView.h"

#include <QButtonGroup>
#include <QListWidget>
#include <QPixmap>
#include <QSignalBlocker>
#include <QSpinBox>
#include <utility>

namespace zorp {

namespace {

// Percentages offered by default. A sequence may hold another value, which ShowAnimation then adds
// to the box.
constexpr int SpeedChoices[] = {25, 50, 100, 200, 400};
// Indexed by C64 colour number, the same index the palette table uses, so the order must match the
// palette.
const char* const C64ColourNames[16] = {"black", "white",      "red",       "cyan",  "purple",      "green",
                                        "blue",  "yellow",     "orange",    "brown", "light red",   "dark grey",
                                        "grey",  "light green", "light blue", "light grey"};

// Objects count from 0 in the model and from 1 on screen. A step can name an object that no longer
// exists: with 5 objects, index 7 gives "(no object 8)" instead of a stale name.
QString objectText(const SpriteModel& model, int object)
{
    if (object < 0 || object >= model.state.objectCount)
        return QStringLiteral("(no object %1)").arg(object + 1);
    return QStringLiteral("%1 %2").arg(object + 1).arg(QString::fromStdString(model.objects[static_cast<size_t>(object)].name));
}

// A radio button of `group` with the given id.
QRadioButton* radio(QButtonGroup* group, int id, QWidget* parent, const char* name, const char* text, const QRect& geometry)
{
    auto* button = new QRadioButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    group->addButton(button, id);
    return button;
}

}  // namespace

// The document and the host are kept as references, so both must outlive the page. The widgets are
// filled before their signals are connected, so setting the defaults here makes no undo steps.
AnimationPage::AnimationPage(Document& doc, PageHost& owner, QWidget* parent) : QWidget(parent), document(doc), host(owner)
{
    setObjectName("TabSheet6");

    QGroupBox* steps = makeGroup(this, "an_sequence", "Sequence", 8, 4, 300, 494);
    an_steps = new QListWidget(steps);
    an_steps->setObjectName("an_steps");
    an_steps->setGeometry(8, 22, 284, 290);
    makeLabel(steps, "Label_AnObject", "Object:", 8, 326);
    an_object = makeCombo(steps, "an_object", 64, 322, 228, 22);
    makeLabel(steps, "Label_AnDelay", "Delay:", 8, 356);
    an_delay = new QSpinBox(steps);
    an_delay->setObjectName("an_delay");
    an_delay->setGeometry(64, 352, 70, 22);
    // The range comes before the value because a spin box clamps setValue to the range it has at
    // that moment.
    an_delay->setRange(MinStepDelay, MaxStepDelay);
    an_delay->setValue(DefaultStepDelay);
    makeLabel(steps, "Label_AnFrames", "C64 frames (1/50 s)", 140, 356, 152, -1);
    an_add = makeButton(steps, "an_add", "Add", 8, 388, 66, 25);
    an_remove = makeButton(steps, "an_remove", "Remove", 80, 388, 66, 25);
    an_up = makeButton(steps, "an_up", "Up", 152, 388, 66, 25);
    an_down = makeButton(steps, "an_down", "Down", 224, 388, 68, 25);
    an_addall = makeButton(steps, "an_addall", "Add all objects in order", 8, 422, 284, 25);
    an_saveprg = makeButton(steps, "an_saveprg", "Save animation with displayer", 8, 458, 284, 25);

    an_c64preview = makeButton(this, "an_c64preview", "Preview on C64", 474, 504, 160, 25);
    QGroupBox* playback = makeGroup(this, "an_playback", "Playback", 316, 4, 158, 494);
    an_play = makeButton(playback, "an_play", "Play", 8, 22, 142, 28);
    // The ids are cast straight to PlaybackMode in the idClicked handler, so they must stay equal
    // to the values of Loop and PingPong.
    auto* modes = new QButtonGroup(this);
    an_loop = radio(modes, 0, playback, "an_loop", "Loop", QRect(8, 60, 142, 20));
    an_pingpong = radio(modes, 1, playback, "an_pingpong", "Ping-pong", QRect(8, 82, 142, 20));
    makeLabel(playback, "Label_AnSpeed", "Speed:", 8, 114);
    an_speed = makeCombo(playback, "an_speed", 8, 132, 142, 22);
    // The percentage travels as item data; the handler reads that and not the text or the row.
    for (int speed : SpeedChoices)
        an_speed->addItem(QStringLiteral("%1 %").arg(speed), speed);
    makeLabel(playback, "Label_AnBkcol", "Background C64 color:", 8, 166, 142, -1);
    an_bkcol = makeCombo(playback, "an_bkcol", 8, 184, 142, 22);
    const C64PaletteTable palette = makeC64Palette();
    // Items are added in colour order, so a row number is also the colour number. The background
    // handler stores the row directly.
    for (int c = 0; c < 16; ++c) {
        QPixmap swatch(12, 12);
        swatch.fill(QColor::fromRgb(argbFromPc(palette[static_cast<size_t>(c)])));
        an_bkcol->addItem(QIcon(swatch), QStringLiteral("%1 %2").arg(c).arg(C64ColourNames[c]), c);
    }
    makeLabel(playback, "Label_AnZoom", "Zoom:", 8, 220);
    an_onion = makeCheckBox(playback, "an_onion", "Onion skin", 8, 248, 142, 20, false);
    an_position = makeLabel(playback, "an_position", "", 8, 282, 142, 36);
    an_position->setWordWrap(true);

    QFrame* frame = makePanel(this, "Panel_AnPreview", 481, 8, 454, 454);
    frame->setFrameShape(QFrame::Box);
    an_preview = new ImageControl(frame, "an_preview", QRect(2, 2, 450, 450));
    an_preview->picture();  // the steps are drawn at 1x into a picture of the preview's specified size
    previewView = new ZoomView(frame, an_preview, QRect(2, 2, 450, 450), Qt::AlignCenter);
    an_zoom = previewView->makeZoomBox(playback, "an_zoom", QRect(56, 216, 94, 22));

    // A larger window gives its room to the preview; the button under it follows its bottom edge.
    (new PageGrowth(this))->add(frame, Grows).add(previewView, Grows).add(an_c64preview, MovesDown);

    connect(an_add, &QPushButton::clicked, this, [this] { guarded([this] { an_addClick(); }); });
    connect(an_remove, &QPushButton::clicked, this, [this] { guarded([this] { an_removeClick(); }); });
    connect(an_up, &QPushButton::clicked, this, [this] { guarded([this] { an_upClick(); }); });
    connect(an_down, &QPushButton::clicked, this, [this] { guarded([this] { an_downClick(); }); });
    connect(an_addall, &QPushButton::clicked, this, [this] { guarded([this] { an_addallClick(); }); });
    connect(an_play, &QPushButton::clicked, this, [this] { guarded([this] { an_playClick(); }); });
    connect(an_saveprg, &QPushButton::clicked, this, [this] { guarded([this] { an_saveprgClick(); }); });
    connect(an_c64preview, &QPushButton::clicked, this, [this] { guarded([this] { an_c64previewClick(); }); });
    // Refilling the list also moves its current row; only a move made outside a refresh leads to
    // redrawing the step.
    connect(an_steps, &QListWidget::currentRowChanged, this, [this] { guarded([this] { if (!refreshing_) showSelectedStep(); }); });
    // activated is emitted for a user's choice only, not for setCurrentIndex, so this handler
    // needs no refreshing_ test.
    connect(an_object, &QComboBox::activated, this, [this](int index) {
        guarded([this, index] { ChangeSequence(stepName("Object of step"), [&](AnimationSequence& s) { return SetStepObject(s, selectedStep(), index, document.work().model.state.objectCount); }); });
    });
    // valueChanged also fires when code sets the value, so without the test showing another step
    // could count as an edit of its delay.
    connect(an_delay, &QSpinBox::valueChanged, this, [this](int delay) {
        guarded([this, delay] {
            if (!refreshing_)
                ChangeSequence(stepName("Delay of step"), [&](AnimationSequence& s) { return SetStepDelay(s, selectedStep(), delay); });
        });
    });
    connect(modes, &QButtonGroup::idClicked, this, [this](int id) {
        guarded([this, id] {
            ChangeSequence(id == 0 ? "Loop" : "Ping-pong", [id](AnimationSequence& s) {
                const PlaybackMode mode = static_cast<PlaybackMode>(id);
                // std::exchange stores the new mode and returns the old one, so the edit reports a
                // change only when they differ. Clicking the button that is already chosen
                // therefore makes no undo step. The other settings below work the same way.
                return std::exchange(s.mode, mode) != mode;
            });
        });
    });
    connect(previewView, &ZoomView::zoomChosen, this, [this](int zoom) {
        guarded([this, zoom] { ChangeSequence("Animation zoom", [zoom](AnimationSequence& s) { return std::exchange(s.scale, zoom) != zoom; }); });
    });
    connect(an_speed, &QComboBox::activated, this, [this](int index) {
        guarded([this, index] {
            const int speed = an_speed->itemData(index).toInt();
            ChangeSequence("Animation speed", [speed](AnimationSequence& s) { return std::exchange(s.speedPercent, speed) != speed; });
        });
    });
    connect(an_bkcol, &QComboBox::activated, this, [this](int index) {
        guarded([this, index] { ChangeSequence("Animation background", [index](AnimationSequence& s) { return std::exchange(s.background, index) != index; }); });
    });
    connect(an_onion, &QCheckBox::clicked, this, [this](bool on) {
        guarded([this, on] { ChangeSequence("Onion skin", [on](AnimationSequence& s) { return std::exchange(s.onionSkin, on) != on; }); });
    });
    new PageRefresh(this, document, [this](Changes what, bool restored) { Refresh(what, restored); });
    // Started once and left running: it is the time base for clock_, and nowMicroseconds has no
    // valid reading before this.
    elapsed_.start();
    ShowAnimation();
}

void AnimationPage::ShowSession() { Refresh(Changes::all(), true); }

void AnimationPage::Refresh(Changes what, bool restored)
{
    // This comes before the visibility test, so a hidden page also stops playing and drops its
    // selection. Otherwise it would come back with a row chosen in the previous work.
    if (restored) {
        playing_ = false;
        an_steps->setCurrentRow(-1);
    }
    // A hidden page shows the work when it is shown again; a change made elsewhere (an object deleted, a store)
    // costs it nothing until then.
    if (!isVisible())
        return;
    // Changed steps or objects need the lists rebuilt, and ShowAnimation redraws the preview as
    // well, so the cheaper branch is skipped.
    if (what.hasAny(Change::Sequence | Change::Objects))
        ShowAnimation();
    else if (what.hasAny(Change::Bank | Change::Palette)) {  // the same steps, drawn from other sprites
        // The step's object number has not changed, so without this the preview would take the
        // frame as already shown and draw nothing.
        preview_.Invalidate();
        showSelectedStep();
    }
}

AnimationSequence& AnimationPage::sequence() { return document.work().sequence; }

int64_t AnimationPage::nowMicroseconds() const { return elapsed_.nsecsElapsed() / 1000; }

int AnimationPage::selectedStep() const
{
    // the list may lag behind a sequence changed elsewhere (an object deleted) until the page shows it again
    const int row = an_steps->currentRow();
    // Returns -1 both for no selection and for a row past the end of the sequence, so callers may
    // index steps with any result that is not negative.
    return row >= 0 && row < static_cast<int>(document.work().sequence.steps.size()) ? row : -1;
}

// Callers build the name before the edit runs, so it carries the step's old number: moving row 2
// up is named "Move up step 3".
QString AnimationPage::stepName(const char* what) const { return QStringLiteral("%1 %2").arg(what).arg(selectedStep() + 1); }

void AnimationPage::ChangeSequence(const QString& what, const std::function<bool(AnimationSequence&)>& edit, int select)
{
    AnimationSequence& s = sequence();
    // The edit works on the sequence in place, so the old speed has to be taken first.
    const int speedBefore = s.speedPercent;
    // An edit that changed nothing ends here, with no undo step and no notification.
    if (!edit(s))
        return;
    NameStep(what);
    // The running clock holds its own speed, so it must be told of a new one together with the
    // moment of the change.
    if (playing_ && s.speedPercent != speedBefore)
        clock_.SetSpeed(nowMicroseconds(), s.speedPercent);
    // With no steps left there is no position to play, as when the last step is removed during
    // playback.
    if (s.steps.empty())
        playing_ = false;
    // The new row is selected before the notification, because the refresh calls fillSteps(-1),
    // which keeps whatever row is current.
    if (select >= 0)
        fillSteps(select);
    document.notify(Change::Sequence);
}

void AnimationPage::fillObjects()
{
    const SpriteModel& model = document.work().model;
    // Clearing and refilling the box changes its current index; listeners hear nothing of it. The
    // caller sets the index afterwards, as clear() loses it.
    const QSignalBlocker blocker(an_object);
    an_object->clear();
    for (int o = 0; o < model.state.objectCount; ++o)
        an_object->addItem(objectText(model, o));
}

void AnimationPage::fillSteps(int select)
{
    const AnimationSequence& s = sequence();
    // The current row must be read before clear(), which resets it.
    const int keep = select >= 0 ? select : an_steps->currentRow();
    // clear() and setCurrentRow both emit currentRowChanged, which would otherwise run
    // showSelectedStep on a half-filled list.
    refreshing_ = true;
    an_steps->clear();
    for (size_t i = 0; i < s.steps.size(); ++i)
        an_steps->addItem(QStringLiteral("%1.  %2  -  %3 frames").arg(i + 1).arg(objectText(document.work().model, s.steps[i].object)).arg(s.steps[i].delay));
    // Clamped to the last row: removing row 4 of 5 steps asks for row 4, and min(4, 3) selects row
    // 3, the new last step. For an empty sequence the result is -1, no selection, and a kept -1
    // stays -1.
    an_steps->setCurrentRow(std::min(keep, static_cast<int>(s.steps.size()) - 1));
    refreshing_ = false;
}

void AnimationPage::ShowAnimation()
{
    const AnimationSequence& s = sequence();
    fillObjects();
    fillSteps(-1);
    // fillSteps has cleared the flag on its way out, so it is set again for the settings below.
    refreshing_ = true;
    an_loop->setChecked(s.mode == PlaybackMode::Loop);
    an_pingpong->setChecked(s.mode == PlaybackMode::PingPong);
    int speed = an_speed->findData(s.speedPercent);
    // A speed that is not among the choices gets an entry of its own, so that the box shows the
    // true value: 150 is not found, is appended as "150 %" and selected. Once added it is found by
    // later calls and not added twice.
    if (speed < 0) {
        an_speed->addItem(QStringLiteral("%1 %").arg(s.speedPercent), s.speedPercent);
        speed = an_speed->count() - 1;
    }
    an_speed->setCurrentIndex(speed);
    // Only the low four bits count, as in AnimationPreview::Show, so the row is within 0 to 15.
    an_bkcol->setCurrentIndex(s.background & 15);
    previewView->setZoom(s.scale);
    an_onion->setChecked(s.onionSkin);
    refreshing_ = false;
    an_play->setText(playing_ ? "Stop" : "Play");
    an_play->setEnabled(!s.steps.empty());
    an_addall->setEnabled(document.work().model.state.objectCount > 0);
    an_saveprg->setEnabled(!s.steps.empty());
    an_c64preview->setEnabled(!s.steps.empty());
    // Forces a full redraw, since objects may have changed behind the same step numbers. It must
    // come before showSelectedStep, which does the drawing.
    preview_.Invalidate();
    showSelectedStep();
}

// Brings the step editors, the move buttons and the preview in line with the selected row. It
// leaves the sequence alone, so it can run after any selection change.
void AnimationPage::showSelectedStep()
{
    const AnimationSequence& s = sequence();
    const int step = selectedStep();
    refreshing_ = true;
    const QSignalBlocker blocker(an_delay);
    if (step >= 0) {
        an_object->setCurrentIndex(s.steps[static_cast<size_t>(step)].object);
        an_delay->setValue(s.steps[static_cast<size_t>(step)].delay);
    } else {
        // With no step selected the box offers the work's current object, which is what Add would
        // then use. The delay box keeps its last value for the same purpose.
        an_object->setCurrentIndex(document.work().model.state.currentObject);
    }
    refreshing_ = false;
    an_remove->setEnabled(step >= 0);
    an_up->setEnabled(step > 0);
    // The last step cannot move down: with 3 steps, row 2 gives 3 < 3, which is false.
    an_down->setEnabled(step >= 0 && step + 1 < static_cast<int>(s.steps.size()));
    // During playback the clock decides what is drawn, so choosing a row changes the editors
    // without making the preview jump.
    if (playing_)
        drawPreview(PositionAtFrame(s, clock_.Frames(nowMicroseconds())));
    else
        drawPreview(PositionOfStep(s, step));
}

void AnimationPage::drawPreview(PlaybackPosition position)
{
    const AnimationSequence& s = sequence();
    // drawn at 1x: the view enlarges it
    const PreviewRect drawn = preview_.Show(an_preview->canvas().pixels(), document.work().model, FrameAt(s, position), s.background, 1);
    // The rectangle's right and bottom are exclusive, so plain differences give the size: 10 to 34
    // is 24 pixels wide. An empty rectangle means the picture is already right and needs no
    // repaint.
    if (!drawn.empty())
        an_preview->updatePixels(QRect(drawn.left, drawn.top, drawn.right - drawn.left, drawn.bottom - drawn.top));
    const QString text = position.step < 0 ? QString("No step")
                                           : QStringLiteral("Step %1 of %2%3")
                                                 .arg(position.step + 1)
                                                 .arg(s.steps.size())
                                                 .arg(playing_ ? QString(", playing") : QString());
    // This runs on every tick while playing, so the label is touched only when its text differs.
    if (an_position->text() != text)
        an_position->setText(text);
}

void AnimationPage::Timer1Timer()
{
    if (!playing_ || !isVisible())
        return;
    // The position comes from elapsed time and not from the number of ticks, so late or missed
    // ticks skip frames but do not slow the animation down. Playback on a hidden page goes on in
    // time without being drawn.
    drawPreview(PositionAtFrame(sequence(), clock_.Frames(nowMicroseconds())));
}

void AnimationPage::showEvent(QShowEvent* event)
{
    // Refresh skips hidden pages, so whatever changed in the meantime is read here in one go.
    QWidget::showEvent(event);
    guarded([this] { ShowAnimation(); });
}

void AnimationPage::an_addClick()
{
    const int object = an_object->currentIndex() >= 0 ? an_object->currentIndex() : document.work().model.state.currentObject;
    // A new step goes right after the selected one, or at the end with no selection: with row 2
    // selected it becomes row 3. That row is then selected, so repeated adds follow one another.
    const int at = selectedStep() >= 0 ? selectedStep() + 1 : static_cast<int>(sequence().steps.size());
    const int delay = an_delay->value();
    ChangeSequence("Add step", [&](AnimationSequence& s) { return AddStep(s, at, object, delay, document.work().model.state.objectCount); }, at);
}

void AnimationPage::an_removeClick()
{
    const int step = selectedStep();
    // Asking for the same row selects the step that moved into the gap; fillSteps clamps it when
    // the last step was removed.
    ChangeSequence(stepName("Remove step"), [step](AnimationSequence& s) { return RemoveStep(s, step); }, std::max(step, 0));
}

void AnimationPage::an_upClick()
{
    const int step = selectedStep();
    // The selection follows the moved step, so repeated clicks carry it further up.
    ChangeSequence(stepName("Move up step"), [step](AnimationSequence& s) { return MoveStepUp(s, step); }, step - 1);
}

void AnimationPage::an_downClick()
{
    const int step = selectedStep();
    ChangeSequence(stepName("Move down step"), [step](AnimationSequence& s) { return MoveStepDown(s, step); }, step + 1);
}

void AnimationPage::an_addallClick()
{
    const int count = document.work().model.state.objectCount, delay = an_delay->value();
    // The size is read before the edit, so old size plus count, limited to the maximum, minus one
    // is the last row afterwards: 3 steps and 5 objects select row 7 if the limit allows 8 steps.
    ChangeSequence("Add all objects in order", [&](AnimationSequence& s) { return AddAllObjects(s, count, delay); },
                   std::min(static_cast<int>(sequence().steps.size()) + count, MaxAnimationSteps) - 1);
}

void AnimationPage::an_playClick()
{
    if (playing_) {
        playing_ = false;
    } else if (!sequence().steps.empty()) {
        // playing_ must be set before ShowAnimation below, which takes both the button text and
        // the source of the preview position from it. After stopping, the preview returns to the
        // selected step.
        playing_ = true;
        clock_.Start(nowMicroseconds(), sequence().speedPercent);
    }
    ShowAnimation();
}

}  // namespace zorp

namespace zorp {

// Throws AnimationError with the reason when the sequence is refused; the button's handler calls
// it inside guarded.
void AnimationPage::an_saveprgClick()
{
    // A sequence the C64 program cannot show is refused before any file is asked for.
    const std::string refusal = AnimationRefusal(document.work().model, sequence());
    if (!refusal.empty())
        throw AnimationError(refusal);
    const std::optional<DisplayerImage> image = ReadDisplayer(host.displayerFolder(), "animdisp.prg");
    if (!image)
        return;
    SaveProgramWithDialog({".prg", "animation", "PRG (ZORP Animation+Displayer File)|*.prg", "Save as.."},
                          AnimationProgramBytes(document.work().model, sequence(), *image), "animation");
}

// Follows the same order as saving: the refusal first, then the displayer, then the program, so
// nothing is built from a sequence that cannot be shown.
void AnimationPage::an_c64previewClick()
{
    const std::string refusal = AnimationRefusal(document.session().model, sequence());
    if (!refusal.empty())
        throw AnimationError(refusal);
    const std::optional<DisplayerImage> image = ReadDisplayer(host.displayerFolder(), "animdisp.prg");
    if (!image || !HoldsProgram(*image))
        return;
    // beside it, the step the displayer shows, drawn as the preview draws it
    C64PreviewRequest request{.title = "The animation on a C64",
                              .program = AnimationProgramBytes(document.session().model, sequence(), *image),
                              .fileName = "animation.prg",
                              .palette = document.session().model.palette,
                              .phaseAddress = AnimationShownStepAddress};
    // One picture for each step in sequence order, repeated objects included, so that a step
    // number can pick its picture from the list.
    for (const SequenceStep& step : sequence().steps)
        request.phaseReferences.push_back(ObjectReferenceFrame(document.session().model, step.object, 0, 0));
    OpenC64Preview(this, std::move(request));
}

}  // namespace zorp
