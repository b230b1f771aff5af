// The plain records of the sprite side: frames, objects, the bank, layers and the designer's scalar state.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace zorp {

// A PC colour is 0x00BBGGRR as the bitmap reports it; compared only for exact equality.
using PcColor = uint32_t;
constexpr PcColor OutsidePicture = 0xFFFFFFFFu;
constexpr PcColor White = 0xFFFFFF;
constexpr PcColor Black = 0x000000;
constexpr PcColor MidGrey = 0x808080;

// The C64's colours are numbered 0..15.
constexpr int C64ColourCount = 16;
constexpr bool IsC64Colour(int64_t number) { return number >= 0 && number < C64ColourCount; }

// A row of eight PC colours: "Last used colors" and "Bitmap colors".
using ColourRow = std::array<PcColor, 8>;

constexpr int FramesPerObject = 250;
constexpr int MaxObjects = 10;
constexpr int ObjectTableSize = 128;
constexpr int BankSlots = 256;
constexpr int LayerCount = 8;
constexpr int SpriteWidth = 24;
constexpr int SpriteHeight = 21;
constexpr int SpriteBytes = 64;

// What a frame and the bank slot stored from it share: the position, the three rules, the mode and the layer.
// Rule N: pixels of pcColorN become C64 colour c64ColorN.
struct SpriteAttributes {
    int32_t x = 0;
    int32_t y = 0;
    PcColor pcColor1 = 0;
    PcColor pcColor2 = 0;
    PcColor pcColor3 = 0;
    int32_t c64Color1 = 0;
    int32_t c64Color2 = 0;
    int32_t c64Color3 = 0;
    int32_t mode = 0;   // 0 HiRes, 1 Multi
    int32_t layer = 0;  // 0..7
    bool operator==(const SpriteAttributes&) const = default;
};

// One 24 x 21 frame laid over the bitmap.
struct DesignSprite : SpriteAttributes {
    bool operator==(const DesignSprite&) const = default;
};

// A named group of frames with the result of its last store.
struct SpriteObject {
    std::string name;
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t frameCount = 0;
    std::array<uint8_t, 256> frameList{};
    int32_t slotCount = 0;
    std::array<uint8_t, 256> slotList{};
    bool operator==(const SpriteObject&) const = default;
};

using SpriteData = std::array<uint8_t, SpriteBytes>;

// One stored C64 sprite: the attributes of the frame it was stored from, its position relative to the object
// rectangle after a store.
struct BankSlot : SpriteAttributes {
    int32_t dataIndex = 0;  // slot whose 64 bytes hold this slot's sprite ("Optimize" may share them)
    SpriteData data{};
    uint8_t emptyFlag = 0;  // no pixel matched a rule at store time
    uint8_t fullFlag = 0;   // HiRes frame with all 504 pixels in pcColor1
    bool operator==(const BankSlot&) const = default;
};

struct SpriteBank {
    std::array<BankSlot, BankSlots> bankSlots{};
    std::array<uint8_t, BankSlots> slotUsed{};
    int32_t freeSlots = BankSlots;
    bool operator==(const SpriteBank&) const = default;

    // The 64 bytes that show slot s, found through its dataIndex.
    SpriteData& spriteOf(int s) { return bankSlots[static_cast<size_t>(bankSlots[static_cast<size_t>(s)].dataIndex & 0xFF)].data; }
    const SpriteData& spriteOf(int s) const { return bankSlots[static_cast<size_t>(bankSlots[static_cast<size_t>(s)].dataIndex & 0xFF)].data; }
};

// What a click on the designer canvas does.
enum class CanvasMode : int32_t {
    Normal = 0,          // click selects and drags frames
    PickColor = 1,       // eyedropper
    CoverArmed = 2,      // region cover: waiting for the rubber band
    CoverDragging = 3,   // region cover: rubber band being drawn
    SelectArmed = 4,     // multi-selection: waiting for a rubber band
    SelectDragging = 5,  // multi-selection: rubber band being drawn
};

struct ScreenPoint {
    int32_t x = 0;
    int32_t y = 0;
};

struct SelectionRect {
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The designer's scalar state that belongs to the user's work (saved with it).
struct DesignerState {
    int32_t selectedFrame = -1;
    int32_t currentObject = 0;
    int32_t objectCount = 0;
    int32_t zoomEnabled = 1;
    int32_t zoomAllColors = 0;
    int32_t lastC64Color = 0;
    PcColor lastPickedColor = 0;
    bool operator==(const DesignerState&) const = default;
};

// What the mouse is doing on the canvas right now: the mode, the drag and the rubber band. Never saved.
struct CanvasInteraction {
    CanvasMode canvasMode = CanvasMode::Normal;
    int32_t pickTarget = 1;  // 1..3 pcColorN of the selected frame, 4 the $D025 swatch, 5 the $D026 swatch
    int32_t dragging = 0;
    int32_t grabOffsetX = 0;
    int32_t grabOffsetY = 0;
    ScreenPoint savedCursorPos;  // screen position of the pointer at the last accepted drag step
    SelectionRect selectionRect;
};

// The eight layers: a visible flag each and exactly one current layer ("Layer 1" is index 0).
struct LayerState {
    std::array<bool, LayerCount> visible{};
    int32_t current = 0;
    bool operator==(const LayerState&) const = default;
};

// The sprite matrix: one vertical offset per matrix column; only the first eight are ever shown, edited or used.
using MatrixOffsets = std::array<int32_t, 256>;
constexpr int ShownOffsetColumns = 8;

// Per bank slot edit state of the zoom editor.
enum class SpriteEditState : uint8_t { Editable = 0, Locked = 1, Hidden = 2 };

}  // namespace zorp
