// All of the user's work in one plain value: the sprite model, the pictures, the designer's shared colours and
// tool settings, the value tables with the plot and the animation settings, the Objects Editor and export
// settings. What the mouse is doing (canvas mode, drag, rubber band, pointer) stays with the pages.
// A copy is cheap (the pictures share their pixels) and two sessions compare equal when the work is the same.
#pragma once
#include "document/AnimationSequence.h"
#include "document/ValueTable.h"
#include "model/BitmapView.h"
#include "model/PictureBackground.h"
#include "model/Records.h"
#include "model/ReducePicture.h"
#include "model/SpriteModel.h"
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace zorp {

// A picture of the work: width x height words in the 0xAARRGGBB layout BitmapView reads (pixel() gives the PC
// colour). The pixels are shared and never changed in place: a new picture is a new buffer.
class Picture {
public:
    Picture() = default;
    // Takes `words` (width x height, row by row) without copying them; the alpha byte of every word is set to 0xFF.
    Picture(int width, int height, std::vector<uint32_t> words);
    // Shares `words` (width x height, row by row, every alpha byte 0xFF), which `owner` keeps alive and nobody
    // changes, without copying them: a decoder's own buffer becomes the picture's.
    Picture(int width, int height, const uint32_t* words, std::shared_ptr<const void> owner);

    int width() const { return width_; }
    int height() const { return height_; }
    bool isNull() const { return width_ == 0 || height_ == 0; }
    const uint32_t* bits() const { return pixels_ ? pixels_->words : nullptr; }
    BitmapView view() const { return BitmapView{bits(), width_, height_, width_}; }
    PcColor pixel(int x, int y) const { return view().pixel(x, y); }

    // Bytes coded from the pixels (the project file's PNG), kept with them: `code` runs on the first call for
    // `coder`, and every copy of the picture reuses its result, since the pixels never change.
    std::shared_ptr<const std::vector<uint8_t>> coded(const void* coder,
                                                      const std::function<std::vector<uint8_t>()>& code) const;

    // Same size and the same pixels (a shared buffer is equal without a look at the pixels).
    friend bool operator==(const Picture& a, const Picture& b);

private:
    struct Pixels {
        const uint32_t* words = nullptr;
        std::vector<uint32_t> own;
        std::shared_ptr<const void> owner;
        mutable std::mutex codedLock;
        mutable const void* codedBy = nullptr;
        mutable std::shared_ptr<const std::vector<uint8_t>> codedBytes;
    };
    int width_ = 0;
    int height_ = 0;
    std::shared_ptr<const Pixels> pixels_;
};

// The $D025/$D026 strip: the PC colour of each swatch and the text of each C64 number box.
struct SharedColours {
    PcColor d025PcColor = White;
    PcColor d026PcColor = White;
    std::string D025col = "0";
    std::string D026col = "0";
    bool operator==(const SharedColours&) const = default;
};

// "Last used colors" and "Bitmap colors".
struct ColourRowsState {
    ColourRow lastUsedColors = greyRow();
    ColourRow bitmapColors = greyRow();
    static ColourRow greyRow()
    {
        ColourRow row;
        row.fill(MidGrey);
        return row;
    }
    bool operator==(const ColourRowsState&) const = default;
};

// The designer's check boxes and the tool panel's options.
struct DesignerSettings {
    bool cb_CopyColors = false;  // "Auto copy to new sprites"
    bool cb_Collision = false;   // "Prevent collision"
    bool cb_LockMove = false;    // "Lock Move"
    bool CheckBox1 = true;       // "Show bitmap"
    bool bc_cbvisible = true;    // "Copy sprites from visible layers only"
    int32_t storeOption = 0;     // "Store Object Options": the radio item
    bool operator==(const DesignerSettings&) const = default;
};

// The "Font Converter": the text, the font (the GUI's own description of it) and the options.
struct FontConverterSettings {
    std::string _od_chars = "SpRiTeS";
    std::string font;           // empty: the start font
    int32_t fontCase = 0;       // "small", "BIG"
    int32_t fontAlign = 0;      // "Center fonts", "Move to left upper corner (0,0) "
    bool _od_fntdelspr = true;  // "Delete existing sprites"
    bool operator==(const FontConverterSettings&) const = default;
};

// The "Table generator" page's fields as typed (they are read when a button uses them) and the selected table.
struct TableFields {
    std::string fg_seltab = "Table 1";
    std::string fg_omin, fg_omax, fg_vstart, fg_vend, fg_olnt, fg_offs;
    bool fg_cbinv = true;
    bool fg_cbapprox = true;
    bool operator==(const TableFields&) const = default;
};

// The formula plot: the formula box, the X range boxes, and what the last "Draw function" handed
// to the plot (drawn again when the work is opened). The plot keeps no copy: it draws these.
struct PlotSettings {
    std::string fg_cbquot;                  // "Y=" as typed
    std::string fg_xmin = "-20.5";          // written with the user's decimal separator by the GUI
    std::string fg_xmax = "20.5";
    bool fg_cbponly = false;
    bool drawn = false;                     // "Draw function" has run
    std::string Rownanie = "sin(x*e)+(sin(x*x)-cos(x/d))";
    double var_xMin = -6.0;
    double var_xMax = 3.14;
    bool operator==(const PlotSettings&) const = default;
};

// The "Sample animation" panel; "Sprites" and "Offset between sprites" are read by the table program too.
struct AnimationSettings {
    std::string fg_srcX = "Table 1";
    std::string fg_srcY = "Table 1";
    std::string fg_minx = "24";
    std::string fg_maxx = "344";
    std::string fg_miny = "50";
    std::string fg_maxy = "250";
    int32_t fg_sprcnt = 8;              // "Sprites"
    std::string fg_sprofs = "32";       // "Offset between sprites"
    std::string fg_taboffs = "64";
    bool fg_cbanim = false;             // "Animate"
    bool fg_cbbmp = false;              // "Show bitmap"
    bool operator==(const AnimationSettings&) const = default;
};

// The Objects Editor's controls.
struct EditorSettings {
    int32_t zoom = 8;                  // "Zoom level"
    int32_t drawMode = 0;              // "Set", "Invert", "Clear"
    bool oe_cbmt00 = true;             // "Move Object to (0,0)"
    bool oe_cbxgrid = true;            // "Grid - sprites"
    bool oe_cbxgndgrid = false;        // "Grid - background"
    bool oe_cbshowpic = false;         // "Show background"
    bool oe_cbxgndspr = false;         // "Show sprite background"
    bool oe_cbFullRep = true;          // "Full Repaint"
    int32_t oe_bkgcol = 1;             // "Background"
    int32_t oe_bkgcol2 = 15;           // "C64 bkgnd"
    bool oe_cbxshowreg = true;         // "Mark area"
    bool operator==(const EditorSettings&) const = default;
};

// The Objects Browser's options the views and the exports read.
struct BrowserSettings {
    int32_t ed_bkcol = 1;              // "Background C64 color #"
    bool ob_cb00 = true;               // "Move to (0,0)"
    bool ob_cbblack = false;           // "sprites in black"
    bool ob_cbnum = false;             // "with numbers"
    bool ob_cballcol = true;           // fonts: "Selected color only"
    std::string ob_ecol = "0";         // fonts: the colour
    bool operator==(const BrowserSettings&) const = default;
};

// The reduce panel's settings, whether the picture is the loaded one reduced with them (so the command line can
// repeat the reduction on a new picture), and the background the user picked for the unmatched-pixel count and
// the automatic colours.
struct PictureSettings {
    ReduceOptions reduce;
    bool reduced = false;
    BackgroundChoice background;
    bool operator==(const PictureSettings&) const = default;
};

struct Session {
    SpriteModel model;                 // objects, frames, bank, orders, layers, sprite edit states
    Picture picture;                   // the designer's picture (null: none loaded)
    SharedColours shared;
    ColourRowsState colourRows;
    MatrixOffsets matrixOffsets{};
    DesignerSettings designer;
    FontConverterSettings fontConverter;
    ValueTables tables{};
    TableFields tableFields;
    PlotSettings plot;
    AnimationSettings animation;
    EditorSettings editor;
    Picture editorBackground;          // the Objects Editor's background picture
    Picture animationBackground;       // the sample animation's background picture
    BrowserSettings browser;
    AnimationSequence sequence;        // the Animation page: steps of stored objects and the playback settings
    PictureSettings pictureSettings;   // the reduction and the background of the designer's picture

    bool operator==(const Session&) const = default;
};

// Whether two sessions hold the same work: which frames are selected, and which is in front (it only decides which
// frame the pointer picks), do not count.
bool SameWork(const Session& a, const Session& b);

// The work of a run that opens no project: one object with nine frames, table 1 with its defaults, and every
// setting as the pages start.
Session NewSession();

}  // namespace zorp
