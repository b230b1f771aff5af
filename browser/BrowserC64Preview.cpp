/*
 * Opens the C64 preview for the current object, either as sprites or converted to a character
 * screen. Both functions load the matching displayer program, join it with the converted data and
 * pass it on with a reference picture of the expected result. They return without opening anything
 * when the displayer cannot be used.
 */
#include "browser/BrowserC64Preview.h"
#include "c64run/C64PreviewWindow.h"
#include "c64run/C64Reference.h"
#include "export/Exporter.h"
#include "export/FontsScreen.h"
#include "export/ObjectProgram.h"
#include "model/BrowserViews.h"
#include "widgets/Dialogs.h"

namespace zorp {

void PreviewObjectOnC64(QWidget* parent, const SpriteModel& model, const std::string& startDirectory,
                        bool moveToOrigin)
{
    const std::optional<DisplayerImage> image = ReadDisplayer(startDirectory, "disp.prg");
    if (!image || !HoldsProgram(*image))
        return;
    // Used as an index without a test, so the model must have a valid current object.
    const int object = model.state.currentObject;
    const SpriteObject& stored = model.objects[static_cast<size_t>(object)];
    // positions on the bitmap put the object's corner where the bitmap has it
    const int cornerX = moveToOrigin ? 0 : stored.left;
    const int cornerY = moveToOrigin ? 0 : stored.top;
    OpenC64Preview(parent, {.title = QString("Object %1 on a C64").arg(object + 1),
                            .program = ObjectProgramBytes(model, *image, moveToOrigin),
                            .fileName = "objdisp.prg",
                            .reference = ObjectReferenceFrame(model, object, cornerX, cornerY),
                            .palette = model.palette});
}

void PreviewFontsOnC64(QWidget* parent, const SpriteModel& model, const std::string& startDirectory, int colour,
                       bool selectedOnly)
{
    // One value a pixel with no padding, so the stride below equals the width.
    std::vector<uint32_t> pixels(static_cast<size_t>(BrowserViewSize * BrowserViewSize));
    const PixelView preview{pixels.data(), BrowserViewSize, BrowserViewSize, BrowserViewSize};
    DrawFontsPreview(preview, model, selectedOnly, colour);
    // The characters are made from the drawn picture, so the same selection and colour must go to
    // the drawing, the settings and the reference.
    const FontsScreen fonts = ConvertFontsScreen(preview.view(), FontsSettingsFor(model, selectedOnly, colour));
    // Too many characters is reported before the displayer is read, as no program could be built.
    if (!fonts.fits()) {
        dialogs().error(QString::fromStdString(FontsTooManyCharactersText(fonts)));
        return;
    }
    const std::optional<DisplayerImage> image = ReadDisplayer(startDirectory, "fntdisp.prg");
    if (!image || !HoldsProgram(*image))
        return;
    OpenC64Preview(parent, {.title = QString("Object %1 as fonts on a C64").arg(model.state.currentObject + 1),
                            .program = FontsProgramBytes(*image, fonts.charsetAndScreen()),
                            .fileName = "fontdisp.prg",
                            .reference = FontsReferenceFrame(model, preview.view(), selectedOnly, colour),
                            .palette = model.palette});
}

}  // namespace zorp
