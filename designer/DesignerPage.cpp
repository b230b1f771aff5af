/*
 * Builds the designer page and keeps its panels in step with the document's session. The
 * constructor creates the panels at fixed places and registers `Refresh`, which turns a set of
 * change flags into the panel updates they call for. Commands reach the work in two ways: through
 * `document.edit` with a function that changes the session, or by changing the model in place and
 * calling `document.notify` afterwards. The rest hands menu clicks on to the panel that handles
 * them, or reads the boxes and the picture for the frame and rule functions.
 */
#include "designer/DesignerPage.h"

#include "designer/AutoRules.h"
#include "designer/BatchColorsPanel.h"
#include "designer/C64ColorsTablePanel.h"
#include "designer/ColourRows.h"
#include "designer/CoverRegion.h"
#include "designer/DesignerCanvas.h"
#include "designer/EditorOptions.h"
#include "designer/FontConverterPanel.h"
#include "designer/FrameSelection.h"
#include "designer/GlobalsStrip.h"
#include "designer/LayersPanel.h"
#include "designer/MultiSelection.h"
#include "designer/ObjectPanel.h"
#include "designer/ObjectTree.h"
#include "designer/ReducePanel.h"
#include "designer/FrameKeys.h"
#include "designer/SpriteMatrixPanel.h"
#include "designer/SpritePanel.h"
#include "designer/StoreOptionsPanel.h"
#include "designer/ToolPanel.h"
#include "document/Document.h"
#include "document/Session.h"
#include "model/Convert.h"
#include "widgets/PageGrowth.h"
#include "widgets/PageHost.h"
#include "widgets/PageRefresh.h"
#include "widgets/PictureFile.h"
#include "widgets/PictureImage.h"
#include "widgets/Widgets.h"

#include <QColorSpace>
#include <QFrame>
#include <QLabel>

namespace zorp {

DesignerPage::DesignerPage(Document& doc, PageHost& owner, QWidget* parent) : QWidget(parent), document(doc), host(owner)
{
    setObjectName("TabSheet1");
    spritePanel = new SpritePanel(*this);
    spritePanel->setGeometry(0, 0, 273, 177);
    toolPanel = new ToolPanel(*this);
    toolPanel->setGeometry(0, 184, 273, 185);
    objectPanel = new ObjectPanel(*this);
    objectPanel->setGeometry(0, 376, 273, 73);

    auto* freeCaption = makeLabel(this, "Label_FreeSprites", "Free sprites in Bank:", 0, 456);
    // Placed from the caption's real width plus 6 pixels, so the number follows the text whatever
    // the font makes of it.
    lblFreeSpr = makeLabel(this, "lblFreeSpr", "256", freeCaption->width() + 6, 456, 40, freeCaption->height());
    QFont bold = lblFreeSpr->font();
    bold.setBold(true);
    lblFreeSpr->setFont(bold);

    canvasPanel = makePanel(this, "Panel_Canvas", 280, 0, 457, 450);  // all 450 canvas rows
    canvas = new DesignerCanvas(*this, canvasPanel);
    canvas->setGeometry(3, 0, 450, 450);
    canvas->zoomStrip->setGeometry(537, 494, 200, 22);  // under the shared colours, at the canvas's right edge
    frameKeys = new FrameKeys(*this);
    storePanel = new StoreOptionsPanel(*this, canvasPanel);
    matrixPanel = new SpriteMatrixPanel(*this, canvasPanel);
    batchColors = new BatchColorsPanel(*this, canvasPanel);
    c64ColorsTable = new C64ColorsTablePanel(*this, canvasPanel);
    fontConverter = new FontConverterPanel(*this, canvasPanel);
    reducePanel = new ReducePanel(*this, this);  // on the page: it can be moved off the canvas
    multiSelection = new MultiSelection(*this, toolPanel);
    multiSelection->setGeometry(4, 64, 265, 37);

    globals = new GlobalsStrip(*this);
    globals->setGeometry(480, 456, 257, 33);
    editorOptions = new EditorOptions(*this);
    editorOptions->setGeometry(744, 0, 185, 105);
    layersPanel = new LayersPanel(*this);
    layersPanel->setGeometry(744, 392, 185, 97);
    objectTree = new ObjectTree(*this, this);
    objectTree->setGeometry(744, 124, 185, 268);

    // A larger window gives its room to the canvas; what lies right of the canvas and the row under it follow its
    // edges, the panels left of it stay.
    auto* growth = new PageGrowth(this);
    // Both must grow together: the canvas is a child of the panel, and growing only the panel
    // would leave the view at 450 pixels.
    growth->add(canvasPanel, Grows).add(canvas, Grows);
    const QRect canvasPlace = canvasPanel->geometry();
    // Only direct children are looked at, because a panel inside `canvasPanel` has coordinates
    // relative to that parent. `QRect::right()` and `bottom()` are the last pixels inside, here
    // 280+457-1 = 736 and 0+450-1 = 449. So the layers panel at x 744 moves right, the globals
    // strip at (480, 456) moves down, and the tool panel at (0, 184) matches neither test. A
    // control has to exist before this loop to be registered.
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control->x() > canvasPlace.right())
            growth->add(control, MovesRight);
        else if (control->y() > canvasPlace.bottom())
            growth->add(control, MovesDown);
    }
    // Comes after the panels are built because `Refresh` uses their pointers without checking
    // them.
    new PageRefresh(this, document, [this](Changes what, bool restored) { Refresh(what, restored); });
}

// Passing `restored` as true also disarms the tools, hides the open panels and keeps the last used
// C64 colour as stored.
void DesignerPage::ShowSession() { Refresh(Changes::all(), true); }

// Leaves armed tools and open panels alone; without `Change::Selection` the last used C64 colour
// is put back too.
void DesignerPage::SessionChanged() { Refresh(Change::Frames | Change::Objects | Change::Bank, false); }

void DesignerPage::Refresh(Changes what, bool restored)
{
    const Session& work = session();
    // The comparison is exact: a change that carries any flag besides `Frames` takes the full path
    // even during a drag.
    if (!restored && interaction.dragging == 1 && what == Changes(Change::Frames)) {
        // a step of a drag: the marker shows the frame and the zoom follows it; the rest shows where it comes to rest
        toolPanel->Zoom();
        return;
    }
    if (restored) {  // work from the file or the history: no tool stays armed over it
        interaction = CanvasInteraction{};
        host.marker()->hide();
        canvas->bvl_select->hide();
        toolPanel->LeaveEyedropper();
        for (QWidget* panel : std::initializer_list<QWidget*>{storePanel, matrixPanel, batchColors, c64ColorsTable, fontConverter, reducePanel})
            panel->hide();
    }
    if (what.has(Change::Picture)) {
        // With no picture loaded this shows the white blank that `picture()` returns, so the
        // canvas never gets a null picture from here.
        canvas->ShowPicture(imageSharingPicture(picture()));
        toolPanel->ShowBackground();
    }
    if (what.has(Change::Settings))
        canvas->ShowBitmap(work.designer.CheckBox1);
    if (what.has(Change::SharedColours)) {
        globals->ShowSharedColours();
        globals->rows->ShowColourRows();
        ShowC64LastUsed();
    }
    if (what.has(Change::Layers))
        layersPanel->ShowLayers();
    if (what.hasAny(Change::Selection | Change::ZoomOptions))
        toolPanel->ShowZoomOptions();
    // Showing the selected frame makes its colour the last used one; only an edit that selects a frame does that,
    // showing restored work, another change of the frames or what a step settled must not.
    const int32_t lastC64Color = work.model.state.lastC64Color;
    const Changes sprites = Change::Frames | Change::Selection | Change::Bank | Change::Objects | Change::Layers | Change::Palette;
    // While `dragStarting` is set only the redraw of the frames is left out; the read-outs and the
    // zoom below are still updated.
    if (what.hasAny(sprites) && !dragStarting)
        ShowSprites();
    if (what.hasAny(Change::Frames | Change::Objects))
        ShowObjectInfo();
    if (what.hasAny(Change::Frames | Change::Objects | Change::Bank))
        CheckFreeSprites();
    // This branch already redraws the zoom, so the `ZoomOptions` branch is an alternative and the
    // zoom is drawn once per refresh.
    if (what.hasAny(sprites | Change::Picture)) {
        ShowSpriteInfo();
        toolPanel->Zoom();
    } else if (what.has(Change::ZoomOptions)) {
        toolPanel->Zoom();
    }
    // Undoes what the calls above may have done to the last used colour. The new value stays only
    // when the change includes `Selection`, the work was not restored and the document is not
    // settling.
    if (restored || document.settling() || !what.has(Change::Selection)) {
        model().state.lastC64Color = lastC64Color;
        ShowC64LastUsed();
    }
}

SpriteModel& DesignerPage::model() { return document.work().model; }

const Picture& DesignerPage::picture() const
{
    // Built once, on the first call, and kept for the program's life, so the returned reference
    // stays valid. The `size_t` factor makes the pixel count a `size_t` product instead of an
    // `int` one. The session's own picture stays null.
    static const Picture blank(CanvasSize, CanvasSize, std::vector<uint32_t>(size_t{CanvasSize} * CanvasSize, 0xFFFFFFFFu));
    return document.session().picture.isNull() ? blank : document.session().picture;
}

BitmapView DesignerPage::pictureView() const { return picture().view(); }
Session& DesignerPage::session() { return document.work(); }

void DesignerPage::ShowSprites() { canvas->ShowSprites(); }
void DesignerPage::ShowSpriteInfo() { spritePanel->ShowSpriteInfo(); }
void DesignerPage::ShowObjectInfo() { objectPanel->ShowObjectInfo(); }

void DesignerPage::CheckFreeSprites()
{
    // The `zorp::` prefix is needed: the plain name would find this method and call it again
    // without end. It runs before the label reads `freeSlots`.
    zorp::CheckFreeSprites(model());
    lblFreeSpr->setText(QString::number(model().bank.freeSlots));
}

namespace {
// A $D025/$D026 box read for a new frame: an integer, and a C64 colour, or the frame is not created.
int c64ColourFromBox(const QString& text)
{
    const int colour = strToInt(text.toStdString());
    if (!IsC64Colour(colour))
        throw ConvertError(QStringLiteral("'%1' is not a C64 colour (0..15)").arg(text).toStdString());
    return colour;
}
}  // namespace

void DesignerPage::setStatus(const QString& text) { host.showStatus(text); }

// Both C64 boxes are read on every call, so bad text in either one throws `ConvertError` and the
// caller gets no defaults.
FrameDefaults DesignerPage::frameDefaults() const
{
    FrameDefaults defaults;
    defaults.autoCopyColors = toolPanel->autoCopyColors();
    defaults.d025Pc = globals->d025PcColor();
    defaults.d026Pc = globals->d026PcColor();
    defaults.d025C64 = c64ColourFromBox(globals->d025Text());
    defaults.d026C64 = c64ColourFromBox(globals->d026Text());
    return defaults;
}

// Works on the model directly, with no `document.edit` or `notify` here, so telling the document
// is left to the caller.
int DesignerPage::CreateSprite(int x, int y) { return zorp::CreateSprite(model(), x, y, frameDefaults()); }

void DesignerPage::CreateNewSprite()
{
    // Read before the edit begins, so a bad colour box throws while the work is still untouched.
    const FrameDefaults defaults = frameDefaults();
    document.edit(Change::Frames | Change::Selection | Change::Objects, [&](Session& work) {
        zorp::CreateSprite(work.model, 400, 400, defaults);
        // The index comes from the count after the call: when the object goes from 3 to 4 frames,
        // frame 3 is selected.
        work.model.state.selectedFrame = work.model.current().frameCount - 1;
    });
}

void DesignerPage::Image5Click()
{
    // The model is changed in place, and the document is told only when the call reports that it
    // did something.
    if (DeleteLastSprite(model()))
        document.notify(Change::Frames | Change::Selection | Change::Objects);
}

void DesignerPage::DelAllSprites()
{
    if (zorp::DelAllSprites(model()))
        document.notify(Change::Frames | Change::Selection | Change::Objects);
}

void DesignerPage::LoadPicture(const QString& path) { SetPicture(loadPictureFile(path)); }

void DesignerPage::SetPicture(const QImage& image)
{
    QImage plain = image;
    // Clearing the colour space drops the tag without converting pixels, so the stored colours are
    // the file's own values. It is done on a copy, as `image` is const.
    plain.setColorSpace(QColorSpace());
    document.edit(Change::Picture, [&](Session& work) {
        work.picture = pictureFromImage(plain);
        work.pictureSettings.reduced = false;  // a reduction marks itself again after this
    });
}

// `Refresh` does not run the colour scan or the reduce preview, and `SetPicture` does not call
// this, so code that sets a picture that way has to call it separately.
void DesignerPage::BitmapChanged()
{
    globals->BitmapColorsScan();
    reducePanel->ShowPreview();  // an open reduce panel previews the new picture
    toolPanel->ShowBackground();
}

void DesignerPage::ReplacePicture(const Picture& picture)
{
    // Unlike `SetPicture`, this leaves the `reduced` mark as it was.
    document.edit(Change::Picture, [&](Session& work) { work.picture = picture; });
    BitmapChanged();
}

void DesignerPage::ResetLayers() { layersPanel->ResetLayers(); }
void DesignerPage::ResetMatrixOffsets()
{
    // Changes the session in place and sends no notification, so nothing on the page is redrawn
    // from here.
    session().matrixOffsets.fill(0);
    ClearMultiSelection(model());
}
void DesignerPage::ResetColourRows() { globals->ResetColourRows(); }
void DesignerPage::ShowC64LastUsed() { globals->ShowC64LastUsed(); }

void DesignerPage::Copycolorstoothersprites1Click() { batchColors->SetColors(); }
void DesignerPage::EditC64Colorstable1Click() { c64ColorsTable->C64ColorsTable(); }
void DesignerPage::CreateSpriteMatrix1Click() { matrixPanel->MenuMatrix(); }
void DesignerPage::SpriteFontGenerator1Click() { fontConverter->SpriteFontGenerator1Click(); }

void DesignerPage::Selectregionandcoverwithsprites1Click()
{
    // When arming is refused, neither the rubber band nor the status text changes.
    if (!ArmCover(interaction))
        return;
    canvas->DrawSelection();  // at its empty size
    host.showStatus("SELECT REGION TO COVER");
}

void DesignerPage::Selectspritesfromlayer1Click()
{
    document.edit(Change::Frames, [](Session& work) { SelectSpritesFromLayer(work.model, work.model.layers.current); });
}

void DesignerPage::CoverRegion(int x1, int y1, int x2, int y2)
{
    // As in `CreateNewSprite`, the boxes are read first so that a `ConvertError` comes before the
    // edit.
    const FrameDefaults defaults = frameDefaults();
    document.edit(Change::Frames | Change::Selection, [&](Session& work) {
        zorp::CoverRegion(work.model, pictureView(), x1, y1, x2, y2, defaults);
    });
}

void DesignerPage::SelCheckRegion(int x1, int y1, int x2, int y2)
{
    document.edit(Change::Frames, [&](Session& work) { zorp::SelCheckRegion(work.model, x1, y1, x2, y2); });
}

void DesignerPage::ReducePicture1Click() { reducePanel->Open(); }

void DesignerPage::PickColorsAutomatically(int target)
{
    // `target` is cast without a check, so callers must pass a value of `AutoRulesTarget`.
    const std::vector<int> frames = AutoRulesFrames(model(), static_cast<AutoRulesTarget>(target));
    const BitmapView picture = pictureView();
    const AutoRulesResult result = zorp::PickColorsAutomatically(
        model(), picture, frames, PictureBackground(picture, session().pictureSettings.background));
    // The shared pair is replaced only when the run chose one, and before the notification below,
    // so the refresh for `SharedColours` shows the new pair.
    if (result.pairChosen)
        globals->SetSharedColours(result.pairPc, result.pairC64);
    host.showStatus(QString::fromStdString(AutoRulesStatus(model(), result)));
    document.notify(Change::Frames | Change::SharedColours);
}

}  // namespace zorp
