/*
 * Turns a whole Session into JSON text and back, and saves or opens that text as a project file. A
 * set of visitFields overloads names the entries of each record once; WriteProject walks them with
 * a Writer that fills a JSON object, ReadProject with a Reader that takes the same names out and
 * checks type, range and list length. Reading goes in a fixed order: StrictParse watches the
 * parser, the format name and version are tested, the records are read, and checkConsistency then
 * compares fields with each other. Problems in the content are thrown as ProjectError with the
 * path of the entry, and OpenProject puts the file name in front. Pictures travel as PNG bytes in
 * base64, coded and decoded by the PngCoder that the caller passes in.
 */
#include "document/ProjectFile.h"

#include "document/RegularFile.h"
#include "document/SaveFile.h"
#include "document/ValueTable.h"
#include "model/FramePlace.h"
#include "model/PictureLimits.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace zorp {

using Json = nlohmann::ordered_json;

namespace {

// ---- the value ranges the program keeps its work in -----------------------------------------------------------

struct Range {
    // Both bounds are inclusive. They are 64-bit because AnyPcColor reaches 4294967295, which a
    // 32-bit signed integer cannot hold; the reader compares in 64 bits before it narrows to the
    // field's own type.
    int64_t lo;
    int64_t hi;
};
constexpr Range AnyInt32{std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
constexpr Range AnyPcColor{0, 0xFFFFFFFFll};
// Symmetric around zero, so frames and object edges may lie left of or above the origin.
constexpr Range Position{-FrameCoordinateLimit, FrameCoordinateLimit};
constexpr Range C64Colour{0, 15};
constexpr Range Flag{0, 1};
constexpr Range Byte{0, 255};
constexpr Range Mode{0, 1};
// The last valid layer is LayerCount - 1, so a layer number that passes can index an array of
// LayerCount entries.
constexpr Range Layer{0, LayerCount - 1};

// The one way out for content errors found here. It throws, so callers use the checked value right
// after the call without an else branch. An empty `where` means the document as a whole, and the
// message then has no "path: " in front.
[[noreturn]] void fail(const std::string& where, const std::string& what)
{
    throw ProjectError(where.empty() ? what : where + ": " + what);
}

// ---- one description of every record, walked by the writer and by the reader ----------------------------------
//
// visitFields(v, record) names each field once; the writer puts it into a JSON object, the reader takes it out of one
// with its range. Large arrays are written up to their last entry that differs from a fresh one.

// The attributes a frame and a bank slot share, under the same names in both.
template <class V, class S> void visitAttributes(V& v, S& s) requires std::is_base_of_v<SpriteAttributes, std::remove_const_t<S>>
{
    // These entries land directly in the object of the frame or slot that calls this, not in a
    // nested one, so no name here may also be used by such a record itself: the reader counts each
    // name it takes.
    v.integer("x", s.x, Position);
    v.integer("y", s.y, Position);
    v.integer("pcColor1", s.pcColor1, AnyPcColor);
    v.integer("pcColor2", s.pcColor2, AnyPcColor);
    v.integer("pcColor3", s.pcColor3, AnyPcColor);
    v.integer("c64Color1", s.c64Color1, C64Colour);
    v.integer("c64Color2", s.c64Color2, C64Colour);
    v.integer("c64Color3", s.c64Color3, C64Colour);
    v.integer("mode", s.mode, Mode);
    v.integer("layer", s.layer, Layer);
}

// The requires clause picks the overload by record type. It strips const first, because the writer
// visits const records and the reader visits mutable ones through the same function.
template <class V, class S> void visitFields(V& v, S& s) requires std::is_same_v<std::remove_const_t<S>, DesignSprite>
{
    visitAttributes(v, s);
}

template <class V, class S> void visitFields(V& v, S& s) requires std::is_same_v<std::remove_const_t<S>, SpriteObject>
{
    v.text("name", s.name);
    v.integer("left", s.left, Position);
    v.integer("top", s.top, Position);
    v.integer("right", s.right, Position);
    v.integer("bottom", s.bottom, Position);
    // The range only keeps the count within the frame capacity. Whether it matches the frames
    // really present in the file is tested later, in checkConsistency.
    v.integer("frameCount", s.frameCount, Range{0, FramesPerObject});
    // Written up to the last nonzero entry, while frameCount is stored separately. With a
    // frameCount of 3 and a list starting 4, 0, 0 the file holds [4], and the reader fills the two
    // zeros in again.
    v.integers("frameList", s.frameList, Byte);
    v.integer("slotCount", s.slotCount, Range{0, BankSlots});
    v.integers("slotList", s.slotList, Byte);
}

template <class V, class S> void visitFields(V& v, S& s) requires std::is_same_v<std::remove_const_t<S>, BankSlot>
{
    v.integer("dataIndex", s.dataIndex, Byte);
    visitAttributes(v, s);
    v.hex("data", s.data);
    v.integer("emptyFlag", s.emptyFlag, Flag);
    v.integer("fullFlag", s.fullFlag, Flag);
}

template <class V, class S> void visitFields(V& v, S& s) requires std::is_same_v<std::remove_const_t<S>, DesignerState>
{
    // -1 is allowed beside the frame indexes and also passes checkConsistency, which only refuses
    // an index at or above the current object's frameCount.
    v.integer("selectedFrame", s.selectedFrame, Range{-1, 255});
    // The two ranges here are independent, so currentObject 5 with objectCount 2 gets through them
    // when MaxObjects permits; checkConsistency is what compares the two.
    v.integer("currentObject", s.currentObject, Range{0, MaxObjects - 1});
    v.integer("objectCount", s.objectCount, Range{1, MaxObjects});
    v.integer("zoomEnabled", s.zoomEnabled, Flag);
    v.integer("zoomAllColors", s.zoomAllColors, Flag);
    v.integer("lastC64Color", s.lastC64Color, C64Colour);
    v.integer("lastPickedColor", s.lastPickedColor, AnyPcColor);
}

template <class V, class S> void visitFields(V& v, S& s) requires std::is_same_v<std::remove_const_t<S>, SpriteModel>
{
    // The final `true` asks for the whole array: all entries are written, black or zero ones at
    // the end too, and the reader refuses a list of any other length.
    v.integers("palette", s.palette, AnyPcColor, true);
    v.records("objects", s.objects);
    v.records("frames", s.frames);
    // The writer answers true here, the reader only if the key is present. An entry added to the
    // format later needs such a test, because the reader treats a plainly visited name as required
    // and would refuse files saved before it existed.
    if (v.has("otherFrames"))  // written since several objects; a file without it has one object
        v.recordLists("otherFrames", s.otherFrames, FramesPerObject);
    // The bank's arrays and the layer lists below sit side by side in the "sprites" object,
    // although they belong to nested members of the model. The file layout follows the names given
    // here, not the nesting of the structs.
    v.records("bankSlots", s.bank.bankSlots);
    v.integers("slotUsed", s.bank.slotUsed, Flag);
    v.integer("freeSlots", s.bank.freeSlots, Range{0, BankSlots});
    v.integers("frameDepth", s.frameDepth, Range{0, 65535});
    v.integers("layerOrder", s.layerOrder, Byte);
    v.integers("layerRank", s.layerRank, Byte);
    v.integers("multiSelected", s.multiSelected, Flag);
    v.integers("spriteEditState", s.spriteEditState, Range{0, 2});
    v.record("designer", s.state);
    // Flags are always written and read at full length, unlike the integer lists around them, so a
    // trailing false is kept in the file.
    v.flags("visibleLayers", s.layers.visible);
    v.integer("currentLayer", s.layers.current, Layer);
}

template <class V, class S> void visitFields(V& v, S& s) requires std::is_same_v<std::remove_const_t<S>, SharedColours>
{
    v.integer("d025PcColor", s.d025PcColor, AnyPcColor);
    v.integer("d026PcColor", s.d026PcColor, AnyPcColor);
    v.text("D025col", s.D025col);
    v.text("D026col", s.D026col);
}

template <class V, class S> void visitFields(V& v, S& s) requires std::is_same_v<std::remove_const_t<S>, ColourRowsState>
{
    v.integers("lastUsedColors", s.lastUsedColors, AnyPcColor, true);
    v.integers("bitmapColors", s.bitmapColors, AnyPcColor, true);
}

template <class V, class S> void visitFields(V& v, S& s) requires std::is_same_v<std::remove_const_t<S>, DesignerSettings>
{
    v.boolean("cb_CopyColors", s.cb_CopyColors);
    v.boolean("cb_Collision", s.cb_Collision);
    v.boolean("cb_LockMove", s.cb_LockMove);
    v.boolean("CheckBox1", s.CheckBox1);
    v.boolean("bc_cbvisible", s.bc_cbvisible);
    v.integer("storeOption", s.storeOption, Range{0, 3});
}

template <class V, class S> void visitFields(V& v, S& s) requires std::is_same_v<std::remove_const_t<S>, FontConverterSettings>
{
    v.text("_od_chars", s._od_chars);
    v.text("font", s.font);
    v.integer("fontCase", s.fontCase, Range{0, 1});
    v.integer("fontAlign", s.fontAlign, Range{0, 1});
    v.boolean("_od_fntdelspr", s._od_fntdelspr);
}

template <class V, class S> void visitFields(V& v, S& s) requires std::is_same_v<std::remove_const_t<S>, ValueTable>
{
    // The length is stored apart from the values because trailing zeros are left out of the list.
    // A table of length 5 holding 1, 2, 0, 0, 0 is written as length 5 and [1, 2], and comes back
    // with the same five values.
    v.integer("length", s.length, Range{0, TableCapacity});
    v.integers("values", s.values, AnyInt32);
    v.text("formula", s.formula);
    v.real("xmin", s.xmin);
    v.real("xmax", s.xmax);
    v.boolean("ponly", s.ponly);
    v.integer("omin", s.omin, AnyInt32);
    v.integer("omax", s.omax, AnyInt32);
    v.boolean("invert", s.invert);
    v.integer("vstart", s.vstart, AnyInt32);
    v.integer("vend", s.vend, AnyInt32);
    v.boolean("approx", s.approx);
    v.integer("offs", s.offs, AnyInt32);
}

template <class V, class S> void visitFields(V& v, S& s) requires std::is_same_v<std::remove_const_t<S>, TableFields>
{
    // These fields are kept as texts, so no number range applies to them on reading; the limits
    // are that the entry is a JSON string and no longer than MaxProjectTextLength.
    v.text("fg_seltab", s.fg_seltab);
    v.text("fg_omin", s.fg_omin);
    v.text("fg_omax", s.fg_omax);
    v.text("fg_vstart", s.fg_vstart);
    v.text("fg_vend", s.fg_vend);
    v.text("fg_olnt", s.fg_olnt);
    v.text("fg_offs", s.fg_offs);
    v.boolean("fg_cbinv", s.fg_cbinv);
    v.boolean("fg_cbapprox", s.fg_cbapprox);
}

template <class V, class S> void visitFields(V& v, S& s) requires std::is_same_v<std::remove_const_t<S>, PlotSettings>
{
    v.text("fg_cbquot", s.fg_cbquot);
    v.text("fg_xmin", s.fg_xmin);
    v.text("fg_xmax", s.fg_xmax);
    v.boolean("fg_cbponly", s.fg_cbponly);
    v.boolean("drawn", s.drawn);
    v.text("Rownanie", s.Rownanie);
    v.real("var_xMin", s.var_xMin);
    v.real("var_xMax", s.var_xMax);
}

template <class V, class S> void visitFields(V& v, S& s) requires std::is_same_v<std::remove_const_t<S>, AnimationSettings>
{
    v.text("fg_srcX", s.fg_srcX);
    v.text("fg_srcY", s.fg_srcY);
    v.text("fg_minx", s.fg_minx);
    v.text("fg_maxx", s.fg_maxx);
    v.text("fg_miny", s.fg_miny);
    v.text("fg_maxy", s.fg_maxy);
    v.integer("fg_sprcnt", s.fg_sprcnt, Range{1, 8});
    v.text("fg_sprofs", s.fg_sprofs);
    v.text("fg_taboffs", s.fg_taboffs);
    v.boolean("fg_cbanim", s.fg_cbanim);
    v.boolean("fg_cbbmp", s.fg_cbbmp);
}

template <class V, class S> void visitFields(V& v, S& s) requires std::is_same_v<std::remove_const_t<S>, EditorSettings>
{
    v.integer("zoom", s.zoom, Range{4, 20});
    v.integer("drawMode", s.drawMode, Range{0, 2});
    v.boolean("oe_cbmt00", s.oe_cbmt00);
    v.boolean("oe_cbxgrid", s.oe_cbxgrid);
    v.boolean("oe_cbxgndgrid", s.oe_cbxgndgrid);
    v.boolean("oe_cbshowpic", s.oe_cbshowpic);
    v.boolean("oe_cbxgndspr", s.oe_cbxgndspr);
    v.boolean("oe_cbFullRep", s.oe_cbFullRep);
    v.integer("oe_bkgcol", s.oe_bkgcol, C64Colour);
    v.integer("oe_bkgcol2", s.oe_bkgcol2, C64Colour);
    v.boolean("oe_cbxshowreg", s.oe_cbxshowreg);
}

template <class V, class S> void visitFields(V& v, S& s) requires std::is_same_v<std::remove_const_t<S>, BrowserSettings>
{
    v.integer("ed_bkcol", s.ed_bkcol, C64Colour);
    v.boolean("ob_cb00", s.ob_cb00);
    v.boolean("ob_cbblack", s.ob_cbblack);
    v.boolean("ob_cbnum", s.ob_cbnum);
    v.boolean("ob_cballcol", s.ob_cballcol);
    v.text("ob_ecol", s.ob_ecol);
}

template <class V, class S> void visitFields(V& v, S& s) requires std::is_same_v<std::remove_const_t<S>, SequenceStep>
{
    v.integer("object", s.object, Range{0, MaxObjects - 1});
    v.integer("delay", s.delay, Range{MinStepDelay, MaxStepDelay});
}

template <class V, class S> void visitFields(V& v, S& s) requires std::is_same_v<std::remove_const_t<S>, AnimationSequence>
{
    // The capacity is for the reader, which refuses a longer list before it allocates the steps.
    // The writer ignores it and writes all the steps there are.
    v.recordList("steps", s.steps, MaxAnimationSteps);
    v.integer("mode", s.mode, Range{0, 1});
    v.integer("speedPercent", s.speedPercent, Range{MinSpeedPercent, MaxSpeedPercent});
    v.integer("background", s.background, C64Colour);
    v.integer("scale", s.scale, Range{1, 8});
    v.boolean("onionSkin", s.onionSkin);
}

template <class V, class S> void visitFields(V& v, S& s) requires std::is_same_v<std::remove_const_t<S>, ReduceOptions>
{
    v.integer("palette", s.palette, Range{0, PaletteChoiceCount - 1});
    v.integer("distance", s.distance, Range{0, 1});
    v.integer("dither", s.dither, Range{0, 4});
    v.integer("strength", s.strength, Range{0, 100});
    v.boolean("multicolourPixels", s.multicolourPixels);
}

template <class V, class S> void visitFields(V& v, S& s) requires std::is_same_v<std::remove_const_t<S>, BackgroundChoice>
{
    v.boolean("chosen", s.chosen);
    v.integer("colour", s.colour, Range{0, 0xFFFFFF});
}

template <class V, class S> void visitFields(V& v, S& s) requires std::is_same_v<std::remove_const_t<S>, PictureSettings>
{
    // The file calls this entry "options" while the member is `reduce`. The quoted name is the
    // file format: changing it makes existing files fail with a missing entry, whereas the member
    // can be renamed freely.
    v.record("options", s.reduce);
    v.boolean("reduced", s.reduced);
    v.record("background", s.background);
}

template <class V, class S> void visitFields(V& v, S& s) requires std::is_same_v<std::remove_const_t<S>, Session>
{
    // The root of the walk. The order of the calls is the order of the entries in the file, since
    // ordered_json keeps insertion order; the reader looks entries up by name and accepts them in
    // any order.
    v.record("sprites", s.model);
    v.picture("picture", s.picture);
    v.record("sharedColours", s.shared);
    v.record("colourRows", s.colourRows);
    v.integers("matrixOffsets", s.matrixOffsets, AnyInt32);
    v.record("designer", s.designer);
    v.record("fontConverter", s.fontConverter);
    // Whole again, so the file always has one record per table, and a list with a table too few or
    // too many is refused.
    v.records("tables", s.tables, true);
    v.record("tableFields", s.tableFields);
    v.record("plot", s.plot);
    v.record("animation", s.animation);
    v.record("editor", s.editor);
    v.picture("editorBackground", s.editorBackground);
    v.picture("animationBackground", s.animationBackground);
    v.record("browser", s.browser);
    if (v.has("animationSequence"))  // written since the Animation page; a file without it has no sequence
        v.record("animationSequence", s.sequence);
    // Written only once the picture was reduced or a background picked, so other work saves as before; a file
    // without it has the reduce panel's start settings and no picked background.
    if (v.hasUnless("pictureSettings", s.pictureSettings == PictureSettings{}))
        v.record("pictureSettings", s.pictureSettings);
}

// The number of entries worth writing: up to the last one that differs from a fresh entry.
template <class A> size_t usedLength(const A& array)
{
    using T = typename A::value_type;
    // Walks back from the end, so fresh entries in the middle stay and keep the positions of those
    // after them. {5, 0, 7, 0, 0} gives 3 and is written as [5, 0, 7]; an array of only fresh
    // entries gives 0 and becomes an empty list. The reader starts from a value-initialised array,
    // which restores what was cut off.
    size_t n = array.size();
    while (n > 0 && array[n - 1] == T{})
        --n;
    return n;
}

template <class T> int64_t asInt(const T& value)
{
    // Enums go through their underlying type, so the file holds their numeric value. Renumbering
    // the enumerators of a stored enum therefore changes the meaning of files already saved.
    if constexpr (std::is_enum_v<T>)
        return static_cast<int64_t>(static_cast<std::underlying_type_t<T>>(value));
    else
        return static_cast<int64_t>(value);
}

const char HexDigits[] = "0123456789abcdef";

Json realToJson(double value)
{
    // JSON has no literal for NaN or the infinities, and the library would print null for them,
    // which would lose the difference between the three. They are turned into texts here instead.
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value > 0 ? "inf" : "-inf";
    return value;
}

// ---- the writer -------------------------------------------------------------------------------------------------

class Writer {
public:
    // Both arguments are kept by reference, so the JSON object and the coder must outlive the
    // writer. Nested writers are short-lived and fill a local object that is moved into its parent
    // afterwards.
    Writer(Json& out, const PngCoder& png) : out_(out), png_(png) {}

    // Every entry is written, also those a reader of an older file does without.
    bool has(const char*) const { return true; }
    // An entry written only when it is not at its start value.
    bool hasUnless(const char*, bool atStart) const { return !atStart; }

    // The range is unnamed and not checked when writing; it is in the signature because the same
    // visitFields call must compile for Writer and Reader. A value outside its range is written as
    // it is and refused when the file is read.
    template <class T> void integer(const char* name, const T& value, Range) { out_[name] = asInt(value); }
    void boolean(const char* name, const bool& value) { out_[name] = value; }
    void text(const char* name, const std::string& value) { out_[name] = value; }
    void texts(const char* name, const std::vector<std::string>& values) { out_[name] = values; }
    template <class T> void real(const char* name, const T& value) { out_[name] = realToJson(static_cast<double>(value)); }
    template <class A> void integers(const char* name, const A& values, Range, bool whole = false)
    {
        Json list = Json::array();
        // Whole lists keep their trailing zeros, others stop at the last entry that differs from
        // zero. The flag has to be the same on reading, which holds because both sides get it from
        // the same visitFields line.
        const size_t n = whole ? values.size() : usedLength(values);
        for (size_t i = 0; i < n; ++i)
            list.push_back(asInt(values[i]));
        out_[name] = std::move(list);
    }
    template <size_t N> void flags(const char* name, const std::array<bool, N>& values)
    {
        out_[name] = Json::array();
        for (bool value : values)
            out_[name].push_back(value);
    }
    void hex(const char* name, const SpriteData& data)
    {
        // Two digits per byte, high half first: 0xA7 becomes "a7". The length is fixed by the size
        // of SpriteData, and nothing is trimmed even if all the bytes are zero.
        std::string text(data.size() * 2, '0');
        for (size_t i = 0; i < data.size(); ++i) {
            text[2 * i] = HexDigits[data[i] >> 4];
            text[2 * i + 1] = HexDigits[data[i] & 15];
        }
        out_[name] = text;
    }
    template <class R> void record(const char* name, const R& value)
    {
        // The nested record is built completely and then attached under its name, using a writer
        // of its own so that its entries go into the inner object. The coder is passed down
        // because a record at any depth may hold a picture.
        Json inner = Json::object();
        Writer writer(inner, png_);
        visitFields(writer, value);
        out_[name] = std::move(inner);
    }
    template <class A> void records(const char* name, const A& values, bool whole = false)
    {
        Json list = Json::array();
        // Trimming compares whole records with a fresh one, so a record at the end is dropped only
        // if all the fields its comparison looks at have their start values. A dropped record is
        // read back as a fresh one.
        const size_t n = whole ? values.size() : usedLength(values);
        for (size_t i = 0; i < n; ++i) {
            Json inner = Json::object();
            Writer writer(inner, png_);
            visitFields(writer, values[i]);
            list.push_back(std::move(inner));
        }
        out_[name] = std::move(list);
    }
    template <class R> void recordList(const char* name, const std::vector<R>& values, size_t)
    {
        out_[name] = listOf(values);
    }
    template <class R, size_t N> void recordLists(const char* name, const std::array<std::vector<R>, N>& lists, size_t)
    {
        // The outer list always has N entries, an empty one where a list has no records, so the
        // position in the file remains the index in the array.
        Json outer = Json::array();
        for (const std::vector<R>& values : lists)
            outer.push_back(listOf(values));
        out_[name] = std::move(outer);
    }
    void picture(const char* name, const Picture& picture)
    {
        // No picture is written as null rather than left out, because the reader requires the
        // entry to be there.
        if (picture.isNull()) {
            out_[name] = nullptr;
            return;
        }
        Json inner = Json::object();
        // The size is stored beside the PNG, so the reader can refuse an oversized picture before
        // it touches the PNG data, and can then check the two against each other. The key "png" is
        // also the one StrictParse exempts from its text limit.
        inner["width"] = picture.width();
        inner["height"] = picture.height();
        inner["png"] = EncodeBase64(png_.encode(picture));
        out_[name] = std::move(inner);
    }

private:
    Json& out_;
    const PngCoder& png_;

    template <class R> Json listOf(const std::vector<R>& values) const
    {
        Json list = Json::array();
        for (const R& value : values) {
            Json inner = Json::object();
            Writer writer(inner, png_);
            visitFields(writer, value);
            list.push_back(std::move(inner));
        }
        return list;
    }
};

// ---- the reader -------------------------------------------------------------------------------------------------

const char* typeName(const Json& value)
{
    // Used only for the "found ..." part of error messages. The default covers the library's
    // remaining value types, such as binary.
    switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::object: return "an object";
    case Json::value_t::array: return "a list";
    case Json::value_t::string: return "a text";
    case Json::value_t::boolean: return "true or false";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "a whole number";
    case Json::value_t::number_float: return "a number with a fraction";
    default: return "something else";
    }
}

// The PNG's own size, read from its header chunk, so a picture is never decoded at a size other than declared.
bool pngHeaderSize(const std::vector<uint8_t>& bytes, int64_t& width, int64_t& height)
{
    static const uint8_t Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // A PNG begins with the 8 signature bytes, a 4-byte chunk length and the type "IHDR" at offset
    // 12, with the width at 16 and the height at 20. That makes 24 bytes the least that can be
    // read here; the size test comes first so that the comparisons never run past the end.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), Signature, 8) != 0 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
        return false;
    const auto be32 = [&](size_t at) {
        // Big-endian, each byte widened to 64 bits before the shift so that a top bit of 1 does
        // not make the number negative. The bytes 00 00 01 40 give 256 + 64 = 320.
        return (int64_t{bytes[at]} << 24) | (int64_t{bytes[at + 1]} << 16) | (int64_t{bytes[at + 2]} << 8) | int64_t{bytes[at + 3]};
    };
    width = be32(16);
    height = be32(20);
    return true;
}

class Reader {
public:
    // Keeps references to the JSON value and the coder, so both must outlive the reader. `path` is
    // where this object sits in the document, empty for the root, and appears in the error
    // messages.
    Reader(const Json& in, std::string path, const PngCoder& png) : in_(in), path_(std::move(path)), png_(png)
    {
        if (!in_.is_object())
            fail(path_, std::string("expected an object, found ") + typeName(in_));
    }

    // Every key of the object was read: an unknown one is refused.
    void finish() const
    {
        // The count is enough for the normal case: keys are unique, because StrictParse refuses
        // repeats, and the visitors take each name once, so equal numbers mean that nothing was
        // left over. Only on a difference is the first unknown key searched for, to name it in the
        // message. It must be called after the last field has been read.
        if (in_.size() == taken_)
            return;
        for (const auto& item : in_.items())
            if (std::find(names_.begin(), names_.end(), item.key()) == names_.end())
                fail(path_, "unknown entry \"" + item.key() + "\"");
    }

    // Whether the document holds an entry that files of an earlier ZORP do without.
    bool has(const char* name) const { return in_.contains(name); }
    bool hasUnless(const char* name, bool) const { return has(name); }

    template <class T> void integer(const char* name, T& value, Range range)
    {
        // The range is checked on the 64-bit number before the cast. Casting first could wrap a
        // number that is too large into one that looks valid, as 256 would become 0 in an 8-bit
        // field.
        const int64_t n = readInteger(at(name), where(name), range);
        if constexpr (std::is_enum_v<T>)
            value = static_cast<T>(n);
        else
            value = static_cast<T>(n);
    }
    void boolean(const char* name, bool& value)
    {
        const Json& item = at(name);
        // Strict on purpose: 0 and 1 are not taken for false and true, so the type in the file
        // must be the one the writer uses.
        if (!item.is_boolean())
            fail(where(name), std::string("expected true or false, found ") + typeName(item));
        value = item.get<bool>();
    }
    void text(const char* name, std::string& value) { value = readText(at(name), where(name)); }
    void texts(const char* name, std::vector<std::string>& values)
    {
        const Json& list = at(name);
        if (!list.is_array())
            fail(where(name), std::string("expected a list, found ") + typeName(list));
        std::vector<std::string> read;
        for (size_t i = 0; i < list.size(); ++i)
            read.push_back(readText(list[i], where(name, i)));
        values = std::move(read);
    }
    // The real numbers are X limits: finite and within the 32-bit float range, as "X min." and "X max." take them.
    template <class T> void real(const char* name, T& value)
    {
        const Json& item = at(name);
        if (!item.is_number())
            fail(where(name), std::string("expected a number, found ") + typeName(item));
        const double read = item.get<double>();
        // Tested as a double before narrowing, since a double such as 1e300 has no finite 32-bit
        // float to be stored in.
        if (!LimitFits(read))
            fail(where(name), "number beyond the range of a 32-bit float");
        if constexpr (std::is_same_v<T, float>)
            value = StoredLimit(read);
        else
            value = read;
    }
    template <class A> void integers(const char* name, A& values, Range range, bool whole = false)
    {
        const Json& list = listOf(name, values.size(), whole);
        // Reads into a fresh array and assigns it at the end. A short list thus leaves zeros in
        // the remaining places instead of whatever the target held before: [3, 1] read into four
        // entries gives 3, 1, 0, 0.
        A read{};
        for (size_t i = 0; i < list.size(); ++i) {
            const int64_t n = readInteger(list[i], where(name, i), range);
            read[i] = static_cast<typename A::value_type>(n);
        }
        values = read;
    }
    template <size_t N> void flags(const char* name, std::array<bool, N>& values)
    {
        // The exact length is required, so the loop can index the list up to N without a test of
        // its own.
        const Json& list = listOf(name, N, true);
        for (size_t i = 0; i < N; ++i) {
            if (!list[i].is_boolean())
                fail(where(name, i), std::string("expected true or false, found ") + typeName(list[i]));
            values[i] = list[i].get<bool>();
        }
    }
    void hex(const char* name, SpriteData& data)
    {
        const std::string text = readText(at(name), where(name));
        // The length is checked before any digit is stored, which keeps i / 2 inside the data in
        // the loop below.
        if (text.size() != data.size() * 2)
            fail(where(name), "expected " + std::to_string(data.size() * 2) + " hexadecimal digits, found " +
                                  std::to_string(text.size()) + " characters");
        for (size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (digit < 0)
                fail(where(name), "\"" + std::string(1, c) + "\" is not a hexadecimal digit");
            // Even positions set the high half and clear the low one, odd positions add the low
            // half. For "a7" the byte is first 0xA0, then 0xA7. The order matters: the even step
            // overwrites what was in the byte before.
            data[i / 2] = static_cast<uint8_t>(i % 2 == 0 ? digit << 4 : data[i / 2] | digit);
        }
    }
    template <class R> void record(const char* name, R& value)
    {
        // The reader for the nested object gets the extended path, so an error deep inside is
        // reported like "sprites.designer.zoomEnabled". finish() is called per object, so an
        // unknown key is found at the level where it stands.
        Reader reader(at(name), where(name), png_);
        visitFields(reader, value);
        reader.finish();
    }
    template <class A> void records(const char* name, A& values, bool whole = false)
    {
        const Json& list = listOf(name, values.size(), whole);
        // Fresh records first, as with integers: those beyond the end of the list keep their start
        // values.
        A read{};
        for (size_t i = 0; i < list.size(); ++i) {
            Reader reader(list[i], where(name, i), png_);
            visitFields(reader, read[i]);
            reader.finish();
        }
        values = read;
    }
    template <class R> void recordList(const char* name, std::vector<R>& values, size_t capacity)
    {
        // Capacity is checked by listOf before readList sizes its vector from the list, and the
        // target is replaced only once all records have been read.
        values = readList<R>(listOf(name, capacity, false), where(name));
    }
    template <class R, size_t N> void recordLists(const char* name, std::array<std::vector<R>, N>& lists, size_t capacity)
    {
        // Two different lengths apply: the outer list must have exactly N entries, while each
        // inner one may have anything from none up to `capacity`.
        const Json& outer = listOf(name, N, true);
        std::array<std::vector<R>, N> read{};
        for (size_t i = 0; i < N; ++i) {
            const std::string here = where(name, i);
            if (!outer[i].is_array())
                fail(here, std::string("expected a list, found ") + typeName(outer[i]));
            if (outer[i].size() > capacity)
                fail(here, "at most " + std::to_string(capacity) + " entries, found " + std::to_string(outer[i].size()));
            read[i] = readList<R>(outer[i], here);
        }
        lists = std::move(read);
    }
    void picture(const char* name, Picture& picture)
    {
        const Json& item = at(name);
        const std::string here = where(name);
        // The counterpart of the writer's null: an explicit "no picture" clears the target. A
        // missing key is still an error, raised by at().
        if (item.is_null()) {
            picture = Picture{};
            return;
        }
        Reader reader(item, here, png_);
        int32_t width = 0, height = 0;
        std::string base64;
        // The checks run from cheap to costly: the declared size against the program's limit, then
        // the base64, then the size in the PNG header, and only then the decoding. Reordering them
        // would let a small file with a huge declared or coded size cause a large allocation
        // before it is refused.
        reader.integer("width", width, Range{1, std::numeric_limits<int32_t>::max()});
        reader.integer("height", height, Range{1, std::numeric_limits<int32_t>::max()});
        if (!pictureFits(width, height))
            fail(here, "the picture " + pictureTooLarge(width, height));
        reader.text("png", base64);
        reader.finish();
        const std::optional<std::vector<uint8_t>> bytes = DecodeBase64(base64);
        if (!bytes)
            fail(here + ".png", "not valid base64");
        int64_t pngWidth = 0, pngHeight = 0;
        if (!pngHeaderSize(*bytes, pngWidth, pngHeight))
            fail(here + ".png", "not a PNG picture");
        // The limit above was tested on the declared size, so the header must agree with it;
        // otherwise a file could declare 10 x 10 and carry a PNG of a very different size.
        if (pngWidth != width || pngHeight != height)
            fail(here + ".png", "the PNG is " + std::to_string(pngWidth) + " x " + std::to_string(pngHeight) + ", not " +
                                    std::to_string(width) + " x " + std::to_string(height));
        // A coder without a decode function leaves the picture empty. The entry's size, base64 and
        // PNG header have been checked by then, but the pixel data have not been looked at.
        if (!png_.decode) {
            picture = Picture{};
            return;
        }
        std::optional<Picture> decoded = png_.decode(*bytes);
        // The decoder's result is compared once more, so the picture taken over has the declared
        // size whatever the decoder did.
        if (!decoded || decoded->width() != width || decoded->height() != height)
            fail(here + ".png", "the PNG picture cannot be read");
        picture = std::move(*decoded);
    }

private:
    const Json& in_;
    std::string path_;
    const PngCoder& png_;
    // The number of successful at() calls on this object, compared with the number of its keys in
    // finish(). has() does not count, so testing for an entry without then reading it leaves it
    // unknown.
    size_t taken_ = 0;
    std::vector<std::string> names_;

    template <class R> std::vector<R> readList(const Json& list, const std::string& here) const
    {
        // All records are created at once and filled in place. The size comes from the file, so
        // callers must have checked it against a capacity first, as recordList and recordLists do.
        std::vector<R> read(list.size());
        for (size_t i = 0; i < list.size(); ++i) {
            Reader reader(list[i], here + "[" + std::to_string(i) + "]", png_);
            visitFields(reader, read[i]);
            reader.finish();
        }
        return read;
    }

    // Paths join with dots, and list positions follow in brackets counting from 0, as in
    // "sprites.frames[3].x". At the root the path is empty and the name stands alone, without a
    // leading dot.
    std::string where(const char* name) const { return path_.empty() ? name : path_ + "." + name; }
    std::string where(const char* name, size_t index) const { return where(name) + "[" + std::to_string(index) + "]"; }

    // Every entry a visitor reads comes through here, which is what makes finish() work: the name
    // is noted and counted as it is found. It returns a reference into the parsed document, so it
    // stays valid as long as the document is neither changed nor destroyed.
    const Json& at(const char* name)
    {
        const auto found = in_.find(name);
        if (found == in_.end())
            fail(path_, std::string("missing entry \"") + name + "\"");
        ++taken_;
        names_.emplace_back(name);
        return *found;
    }

    const Json& listOf(const char* name, size_t capacity, bool whole)
    {
        const Json& list = at(name);
        if (!list.is_array())
            fail(where(name), std::string("expected a list, found ") + typeName(list));
        // A whole list must match the capacity exactly, any other may be shorter but not longer.
        // With a capacity of 4, a list of 3 passes only if `whole` is false, and one of 5 is
        // refused in both cases.
        if (whole && list.size() != capacity)
            fail(where(name), "expected " + std::to_string(capacity) + " entries, found " + std::to_string(list.size()));
        if (list.size() > capacity)
            fail(where(name), "at most " + std::to_string(capacity) + " entries, found " + std::to_string(list.size()));
        return list;
    }

    static int64_t readInteger(const Json& item, const std::string& here, Range range)
    {
        int64_t n = 0;
        // The unsigned test has to come first, because the library's is_number_integer() is also
        // true for unsigned numbers. Values above the signed 64-bit maximum are refused before the
        // cast, which would turn them negative.
        if (item.is_number_unsigned()) {
            const uint64_t u = item.get<uint64_t>();
            if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
                fail(here, "number out of range");
            n = static_cast<int64_t>(u);
        } else if (item.is_number_integer()) {
            n = item.get<int64_t>();
        } else {
            // Numbers written with a fraction or an exponent, such as 1.0, end up here as well:
            // the parser stores them as floating point, and they are not rounded.
            fail(here, std::string("expected a whole number, found ") + typeName(item));
        }
        if (n < range.lo || n > range.hi)
            fail(here, std::to_string(n) + " is out of range " + std::to_string(range.lo) + ".." + std::to_string(range.hi));
        return n;
    }

    static std::string readText(const Json& item, const std::string& here)
    {
        if (!item.is_string())
            fail(here, std::string("expected a text, found ") + typeName(item));
        return item.get<std::string>();
    }
};

// Watches the parser: an entry given twice in one object, or a text longer than any box of the window holds, is
// refused as soon as the parser meets it (the pictures' PNG texts excepted, bounded by the file's size).
class StrictParse {
public:
    bool operator()(int, Json::parse_event_t event, Json& parsed)
    {
        // Only events that can break a rule or change the nesting are handled. The list of open
        // objects is pushed and popped in step with the braces, so its last element is always the
        // object whose keys are being read.
        switch (event) {
        case Json::parse_event_t::object_start:
            objects_->push_back({lastKey_, {}});
            break;
        case Json::parse_event_t::object_end:
            objects_->pop_back();
            break;
        case Json::parse_event_t::key: {
            // Repeats have to be caught during parsing, since the finished object holds each key
            // only once and the second value would be lost unnoticed. The search is linear, over
            // the keys of the one open object.
            std::string key = parsed.get<std::string>();
            std::vector<std::string>& keys = objects_->back().keys;
            if (std::find(keys.begin(), keys.end(), key) != keys.end())
                fail(where(), "entry \"" + key + "\" is given twice");
            keys.push_back(key);
            lastKey_ = std::move(key);
            break;
        }
        case Json::parse_event_t::value:
            // The limit is in bytes, not characters, so a text with umlauts in UTF-8 reaches it
            // with fewer letters. It applies to string values anywhere in the document, including
            // under keys the reader would refuse later.
            if (parsed.is_string() && lastKey_ != "png" && parsed.get_ref<const std::string&>().size() > MaxProjectTextLength)
                fail(where(lastKey_), "a text of " + std::to_string(parsed.get_ref<const std::string&>().size()) +
                                          " bytes; the window holds at most " + std::to_string(MaxProjectTextLength));
            break;
        default:
            break;
        }
        // Returning false would make the parser drop the value, so a refusal is expressed only by
        // the exception fail() throws.
        return true;
    }

private:
    struct Object {
        // The key under which the object was opened, used only to build paths for messages. It is
        // empty for the root.
        std::string name;
        std::vector<std::string> keys;
    };
    // shared: the parser copies its callback
    std::shared_ptr<std::vector<Object>> objects_ = std::make_shared<std::vector<Object>>();
    std::string lastKey_;

    std::string where(const std::string& last = {}) const
    {
        std::string path;
        // Starts at 1 to skip the root object, which has no key of its own.
        for (size_t i = 1; i < objects_->size(); ++i)
            path += (path.empty() ? "" : ".") + (*objects_)[i].name;
        if (!last.empty())
            path += (path.empty() ? "" : ".") + last;
        return path;
    }
};

// Checks across fields that a record-by-record reading cannot see.
void checkConsistency(const Session& session)
{
    const DesignerState& state = session.model.state;
    // This must be tested before the lookup below means anything. The index itself is within the
    // array already, because the reader limits currentObject to MaxObjects - 1.
    if (state.currentObject >= state.objectCount)
        fail("sprites.designer.currentObject", "object " + std::to_string(state.currentObject) + " does not exist (" +
                                                   std::to_string(state.objectCount) + " objects)");
    const SpriteObject& current = session.model.objects[static_cast<size_t>(state.currentObject)];
    if (state.selectedFrame >= current.frameCount)
        fail("sprites.designer.selectedFrame", "frame " + std::to_string(state.selectedFrame) + " does not exist (" +
                                                   std::to_string(current.frameCount) + " frames)");
    // Every object other than the current one keeps exactly its frameCount design frames.
    for (int o = 0; o < MaxObjects; ++o) {
        // The current object's frames are not in otherFrames, so its list has to be empty, as must
        // those beyond objectCount. With 3 objects of 4, 6 and 2 frames and object 1 current, the
        // expected sizes are 4, 0, 2 and then 0 for the rest.
        const size_t expected = o < state.objectCount && o != state.currentObject
                                    ? static_cast<size_t>(session.model.objects[static_cast<size_t>(o)].frameCount)
                                    : 0;
        const size_t found = session.model.otherFrames[static_cast<size_t>(o)].size();
        if (found != expected)
            fail("sprites.otherFrames[" + std::to_string(o) + "]",
                 "expected " + std::to_string(expected) + " frames, found " + std::to_string(found));
    }
    const std::vector<SequenceStep>& steps = session.sequence.steps;
    // The range in the visitor only allows for MaxObjects; a step must also point at an object
    // that exists in this project.
    for (size_t i = 0; i < steps.size(); ++i)
        if (steps[i].object >= state.objectCount)
            fail("animationSequence.steps[" + std::to_string(i) + "].object",
                 "object " + std::to_string(steps[i].object) + " does not exist (" + std::to_string(state.objectCount) + " objects)");
}

}  // namespace

std::string WriteProject(const Session& session, const PngCoder& png)
{
    // Format name and version go in first and so stand at the top of the file, since the library
    // keeps the order of insertion.
    Json document = Json::object();
    document["format"] = ProjectFormatName;
    document["version"] = ProjectFormatVersion;
    Writer writer(document, png);
    visitFields(writer, session);
    // Indented by one tab per level, with non-ASCII characters left as UTF-8. The strict handler
    // throws the library's own exception for a text that is not valid UTF-8, rather than altering
    // it; that one is not a ProjectError.
    return document.dump(1, '\t', false, Json::error_handler_t::strict) + "\n";
}

Session ReadProject(std::string_view text, const PngCoder& png)
{
    Json document;
    try {
        // The callback can end the parse by itself through fail(); its message already names the
        // entry. The handler below is for the library's own errors.
        document = Json::parse(text.begin(), text.end(), StrictParse{});
    } catch (const Json::exception& error) {
        // "unexpected end of input" for a cut-off file, the byte position otherwise; a number beyond a double
        // ("1e800") comes as an out-of-range error of the parser
        std::string what = error.what();
        // The library starts its messages with an identifier in brackets, which says nothing to a
        // user. The text after the first "] " is shown, or all of it if there is no such mark.
        const size_t colon = what.find("] ");
        fail("", "not a valid JSON document (" + (colon == std::string::npos ? what : what.substr(colon + 2)) + ")");
    }
    if (!document.is_object() || !document.contains("format") || document["format"] != ProjectFormatName)
        fail("", "not a ZORP project");
    // A missing version is inserted as null by operator[] and then refused by the type test, so it
    // needs no check of its own.
    const Json& version = document["version"];
    if (!version.is_number_integer() && !version.is_number_unsigned())
        fail("version", "expected a whole number");
    // The version is judged before any record is read. A newer file would otherwise fail on its
    // first unknown entry, and the user would not learn that the program is too old for it.
    if (version.get<int64_t>() > ProjectFormatVersion)
        fail("", "made by a newer ZORP (project version " + std::to_string(version.get<int64_t>()) +
                     "; this one reads up to version " + std::to_string(ProjectFormatVersion) + ")");
    if (version.get<int64_t>() < 1)
        fail("version", "unknown project version " + std::to_string(version.get<int64_t>()));

    // Filled as a local and returned only when all checks have passed, so a failed read gives the
    // caller an exception and no half-read session.
    Session session;
    Reader reader(document, "", png);
    int32_t unused = 0;
    std::string name;
    // Both entries were tested above, but they have to be read through the reader as well, because
    // finish() would otherwise report them as unknown.
    reader.text("format", name);
    reader.integer("version", unused, Range{1, ProjectFormatVersion});
    visitFields(reader, session);
    reader.finish();
    // Without the entry, the lists are filled with as many fresh frames as each object's
    // frameCount claims, so that the check below holds for such a file too. With a single object
    // the loop changes nothing. "sprites" is certain to exist, since the walk above required it.
    if (!document.at("sprites").contains("otherFrames"))
        for (int o = 0; o < session.model.state.objectCount; ++o)
            if (o != session.model.state.currentObject)
                session.model.otherFrames[static_cast<size_t>(o)].resize(
                    static_cast<size_t>(session.model.objects[static_cast<size_t>(o)].frameCount));
    checkConsistency(session);
    return session;
}

std::vector<std::string> SaveProject(const std::string& path, const Session& session, const PngCoder& png)
{
    // The text is complete before the file functions are called, so an error while coding the
    // session leaves the file on disk untouched.
    const std::string text = WriteProject(session, png);
    return saveFileSafely(path, std::vector<uint8_t>(text.begin(), text.end()), systemFileOps(), BackupStyle::Project);
}

Session OpenProject(const std::string& path, const PngCoder& png)
{
    const auto tooLarge = [&] {
        return ProjectError("\"" + path + "\" is larger than the " + std::to_string(MaxProjectFileBytes / (1024 * 1024)) +
                            " MB a project file may have");
    };
    std::string text;
    // The size limit is handed to the read itself, and the bytes are collected piece by piece as
    // they arrive. `text` must not be used before the fault has been looked at, since it may hold
    // only part of the file after an error.
    const RegularFileFault fault =
        readRegularFile(path, MaxProjectFileBytes, [&text](const char* bytes, size_t count) { text.append(bytes, count); });
    switch (fault.kind) {
    case RegularFileFault::None:
        break;
    case RegularFileFault::Open:
        // The system's reason is taken from the error number kept in the fault, not from errno,
        // which later calls may have changed.
        throw ProjectError("Cannot open \"" + path + "\": " + std::strerror(fault.error));
    case RegularFileFault::Stat:
    case RegularFileFault::Read:
        throw ProjectError("Cannot read \"" + path + "\": " + std::strerror(fault.error));
    case RegularFileFault::Folder:
        throw ProjectError("\"" + path + "\" is a folder");
    case RegularFileFault::NotRegular:
        throw ProjectError("\"" + path + "\" is not a regular file");
    case RegularFileFault::TooLarge:
        // Built by the lambda above, which gives the limit in whole megabytes: the division drops
        // any remainder.
        throw tooLarge();
    }
    try {
        return ReadProject(text, png);
    } catch (const ProjectError& error) {
        // ReadProject knows only the text, so the file name is added here, around the message with
        // the entry's path.
        throw ProjectError("\"" + path + "\" cannot be opened: " + error.what());
    }
}

namespace {
// A character's position in this string is the value of its digit: 'A' is 0, 'a' is 26, '0' is 52
// and '/' is 63.
constexpr char Base64Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}

namespace {

// Each character's base64 digit, 0xFF for a character that is none.
constexpr std::array<uint8_t, 256> Base64Values = [] {
    std::array<uint8_t, 256> values{};
    // With 256 entries any byte can be used as an index without a range test. The marker 0xFF has
    // its two top bits set, which no digit from 0 to 63 has; DecodeBase64 relies on this to find
    // bad characters. '=' is not a digit and keeps the marker as well.
    values.fill(0xFF);
    for (int digit = 0; digit < 64; ++digit)
        values[static_cast<uint8_t>(Base64Digits[digit])] = static_cast<uint8_t>(digit);
    return values;
}();

}  // namespace

std::string EncodeBase64(const std::vector<uint8_t>& bytes)
{
    const size_t whole = bytes.size() / 3;
    // Four characters for each started group of three bytes, so 4 bytes give (4 + 2) / 3 * 4 = 8.
    // Filling with '=' up front means the padding is already in place and the code below only
    // overwrites the real digits.
    std::string text((bytes.size() + 2) / 3 * 4, '=');
    char* out = text.data();
    for (size_t g = 0; g < whole; ++g) {
        const uint8_t* in = bytes.data() + 3 * g;
        // Three bytes form one 24-bit number that is cut into four 6-bit digits. The bytes 4D 61
        // 6E give 19, 22, 5 and 46, written "TWFu". The first digit needs no mask because nothing
        // lies above bit 23.
        const uint32_t v = (uint32_t{in[0]} << 16) | (uint32_t{in[1]} << 8) | in[2];
        out[0] = Base64Digits[v >> 18];
        out[1] = Base64Digits[(v >> 12) & 63];
        out[2] = Base64Digits[(v >> 6) & 63];
        out[3] = Base64Digits[v & 63];
        out += 4;
    }
    const size_t rest = bytes.size() - 3 * whole;
    if (rest > 0) {
        // One or two bytes are left, treated as a group whose missing bytes are zero. A single 4D
        // gives the digits 19 and 16 and therefore "TQ=="; with two bytes a third digit is written
        // and one '=' remains.
        const uint32_t v = (uint32_t{bytes[3 * whole]} << 16) | (rest == 2 ? uint32_t{bytes[3 * whole + 1]} << 8 : 0);
        out[0] = Base64Digits[v >> 18];
        out[1] = Base64Digits[(v >> 12) & 63];
        if (rest == 2)
            out[2] = Base64Digits[(v >> 6) & 63];
    }
    return text;
}

std::optional<std::vector<uint8_t>> DecodeBase64(std::string_view text)
{
    // Only the padded form is accepted, without line breaks or spaces: each group must be
    // complete, and other characters are refused below.
    if (text.size() % 4 != 0)
        return std::nullopt;
    // Has to be handled before the group count, where 0 / 4 - 1 would wrap around to a huge
    // unsigned number.
    if (text.empty())
        return std::vector<uint8_t>{};
    // every group but the last has four digits
    const size_t groups = text.size() / 4 - 1;
    std::vector<uint8_t> bytes(groups * 3);
    const auto* in = reinterpret_cast<const uint8_t*>(text.data());
    uint8_t* out = bytes.data();
    uint8_t invalid = 0;
    for (size_t g = 0; g < groups; ++g, in += 4, out += 3) {
        const uint8_t a = Base64Values[in[0]], b = Base64Values[in[1]], c = Base64Values[in[2]], d = Base64Values[in[3]];
        // Bad characters are not tested one by one: the digits are combined with OR and examined
        // once after the loop, which keeps a branch out of it for large pictures. The bytes
        // written meanwhile may be nonsense, but they are discarded. A '=' in any of these groups
        // counts as bad too.
        invalid |= a | b | c | d;
        const uint32_t v = (uint32_t{a} << 18) | (uint32_t{b} << 12) | (uint32_t{c} << 6) | d;
        out[0] = static_cast<uint8_t>(v >> 16);
        out[1] = static_cast<uint8_t>(v >> 8);
        out[2] = static_cast<uint8_t>(v);
    }
    if (invalid & 0xC0)
        return std::nullopt;
    const size_t i = text.size() - 4;
    // Only the last two places are counted. If there is a single '=', it must be the fourth
    // character, so "AB=C" is refused; a '=' further forward, as in "A===", fails the digit lookup
    // in the loop below.
    const int padding = (text[i + 3] == '=') + (text[i + 2] == '=');
    if (padding == 1 && text[i + 2] == '=')
        return std::nullopt;  // "x=y=" style
    uint32_t v = 0;
    for (int k = 0; k < 4 - padding; ++k) {
        const uint8_t digit = Base64Values[static_cast<uint8_t>(text[i + static_cast<size_t>(k)])];
        if (digit == 0xFF)
            return std::nullopt;
        // The digits go to bits 18, 12, 6 and 0, the same layout as in the full groups, and the
        // padded places stay zero. "TQ==" gives 19 << 18 | 16 << 12 = 0x4D0000 and thus the byte
        // 4D, whereas "TR==" gives 0x4D1000 and is refused for its leftover bits.
        v |= static_cast<uint32_t>(digit) << (18 - 6 * k);
    }
    // The first byte is always there; one '=' takes away the third byte and two take away the
    // second as well. Appending may move the buffer, so `out` must not be used from here on.
    bytes.push_back(static_cast<uint8_t>(v >> 16));
    if (padding < 2)
        bytes.push_back(static_cast<uint8_t>(v >> 8));
    if (padding < 1)
        bytes.push_back(static_cast<uint8_t>(v));
    // the bits a padded group leaves unused must be zero, so every picture has one text
    if ((padding == 1 && (v & 0xFF)) || (padding == 2 && (v & 0xFFFF)))
        return std::nullopt;
    return bytes;
}

}  // namespace zorp
