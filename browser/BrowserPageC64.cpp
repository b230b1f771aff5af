// "Preview on C64" on the Browser page: the object program and the fonts program as their exports write them,
// each beside ZORP's own drawing of it.
#include "browser/BrowserPage.h"
#include "app/uMain.h"
#include "browser/FontsPanel.h"
#include "c64run/C64PreviewWindow.h"
#include "c64run/C64Reference.h"
#include "export/Exporter.h"
#include "export/FontsScreen.h"
#include "export/ObjectProgram.h"
#include "model/BrowserViews.h"

#include <QCheckBox>

namespace zorp {

// Builds the program with the same ObjectProgramBytes call and displayer file as Button14Click, so
// the preview runs what the export would save.
void BrowserPage::bc_c64previewClick()
{
    const std::optional<DisplayerImage> image = ReadDisplayer(form.startDirectory, "disp.prg");
    // The order of the two tests matters: the image may be looked into only once it is known to be
    // there.
    if (!image || !HoldsProgram(*image))
        return;
    const SpriteModel& model = form.model;
    const int object = model.state.currentObject;
    const SpriteObject& stored = model.objects[static_cast<size_t>(object)];
    // positions on the bitmap put the object's corner where the bitmap has it
    const int cornerX = moveToOrigin() ? 0 : stored.left;
    // With an object at left 24 and top 50 the corner is (24,50), or (0,0) when moving to the
    // origin. The program gets the same flag, so both pictures agree.
    const int cornerY = moveToOrigin() ? 0 : stored.top;
    OpenC64Preview(this, {.title = QString("Object %1 on a C64").arg(object + 1),
                          .program = ObjectProgramBytes(model, *image, moveToOrigin()),
                          .fileName = "objdisp.prg",
                          .reference = ObjectReferenceFrame(model, object, cornerX, cornerY),
                          .palette = model.palette});
}

void BrowserPage::bc_c64fontsClick()
{
    const int colour = Panel14->chosenColour();
    const bool selectedOnly = Panel14->ob_cballcol->isChecked();
    const SpriteModel& model = form.model;
    // PixelView only points into this buffer, so the buffer has to live until the reference frame
    // has been made from it.
    std::vector<uint32_t> pixels(static_cast<size_t>(BrowserViewSize * BrowserViewSize));
    const PixelView preview{pixels.data(), BrowserViewSize, BrowserViewSize, BrowserViewSize};
    DrawFontsPreview(preview, model, selectedOnly, colour);
    const FontsScreen fonts = ConvertFontsScreen(preview.view(), FontsSettingsFor(model, selectedOnly, colour));
    // Tested before the displayer is read, so an object with too many characters is refused
    // without needing that file.
    if (!fonts.fits()) {
        dialogs().error(QString::fromStdString(FontsTooManyCharactersText(fonts)));
        return;
    }
    const std::optional<DisplayerImage> image = ReadDisplayer(form.startDirectory, "fntdisp.prg");
    if (!image || !HoldsProgram(*image))
        return;
    // Program and reference both come from the one preview drawn above, with the same colour and
    // selection.
    OpenC64Preview(this, {.title = QString("Object %1 as fonts on a C64").arg(model.state.currentObject + 1),
                          .program = FontsProgramBytes(*image, fonts.charsetAndScreen()),
                          .fileName = "fontdisp.prg",
                          .reference = FontsReferenceFrame(model, preview.view(), selectedOnly, colour),
                          .palette = model.palette});
}

}  // namespace zorp
