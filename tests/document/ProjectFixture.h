// A rich session for the project-file tests and benchmarks, and a stand-in PNG coder for tests without Qt.
#pragma once
#include "document/ProjectFile.h"
#include "model/Frames.h"
#include "model/Objects.h"
#include "model/Store.h"
#include <cstring>

namespace zorp {

// Not a real PNG: the signature and header chunk a PNG starts with (so the reader's size check applies), then
// the raw pixel words.
inline PngCoder TestPngCoder()
{
    PngCoder coder;
    // The pixel words start at byte 24: 8 bytes of signature, 4 of chunk length, 4 of chunk type,
    // then 4 each for width and height. decode relies on these offsets, so the two lambdas must
    // change together.
    coder.encode = [](const Picture& picture) {
        std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
        // Width, then height, with the highest byte first as PNG stores them: a width of 5 becomes
        // 0, 0, 0, 5.
        for (uint32_t v : {static_cast<uint32_t>(picture.width()), static_cast<uint32_t>(picture.height())})
            for (int shift = 24; shift >= 0; shift -= 8)
                bytes.push_back(static_cast<uint8_t>(v >> shift));
        const size_t words = static_cast<size_t>(picture.width()) * static_cast<size_t>(picture.height());
        const size_t start = bytes.size();
        bytes.resize(start + words * 4);
        // The words are copied in the machine's own byte order, which is enough because decode
        // copies them back the same way.
        std::memcpy(bytes.data() + start, picture.bits(), words * 4);
        return bytes;
    };
    coder.decode = [](const std::vector<uint8_t>& bytes) -> std::optional<Picture> {
        // The header must be there in full before be32 reads bytes 16 to 23.
        if (bytes.size() < 24)
            return std::nullopt;
        // Each of the upper three bytes is widened to uint32_t first; a byte of 0x80 or more
        // shifted left by 24 as an int would run into the sign bit.
        const auto be32 = [&](size_t at) {
            return int((uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) | bytes[at + 3]);
        };
        const int width = be32(16), height = be32(20);
        const size_t words = static_cast<size_t>(width) * static_cast<size_t>(height);
        // The length must match exactly, so cut-off data and trailing bytes are both refused: a 5
        // x 3 picture takes 24 + 60 = 84 bytes.
        if (bytes.size() != 24 + words * 4)
            return std::nullopt;
        std::vector<uint32_t> pixels(words);
        std::memcpy(pixels.data(), bytes.data() + 24, words * 4);
        return Picture(width, height, std::move(pixels));
    };
    return coder;
}

// Gives the same pixels on every run. The top byte is fixed at 0xFF and the rest is the index
// times an odd number plus the seed, modulo 2^24, so no two pixels are equal in a picture of up to
// 2^24 of them. Pixel 0 with seed 7 is 0xFF000007.
inline Picture TestPicture(int width, int height, uint32_t seed)
{
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = 0xFF000000u | ((static_cast<uint32_t>(i) * 2654435761u + seed) & 0x00FFFFFFu);
    return Picture(width, height, std::move(pixels));
}

// Two objects (the second current), frames on several layers with their rules, stored slots with edited bytes,
// three pictures, every table filled, and settings that differ from the start.
inline Session RichSession()
{
    Session session = NewSession();
    SpriteModel& model = session.model;
    session.picture = TestPicture(5, 3, 7);
    FrameDefaults defaults;
    for (int i = 0; i < 6; ++i) {
        // The returned index addresses the frame, not i, so the loop does not depend on what a new
        // session already holds.
        const int f = CreateSprite(model, 30 * i, 25 * i, defaults);
        model.frame(f).c64Color1 = 5;
        model.frame(f).layer = 3;
        model.frame(f).mode = i % 2;
        // A different value for each frame, 0x00102030 to 0x00102035, so frames swapped or merged
        // on the way show up in a comparison.
        model.frame(f).pcColor1 = 0x00102030u + static_cast<uint32_t>(i);
    }
    CopyObject(model, session.picture.view(), StoreSettings{});
    // Set before CreateNewObject, because current() is the new object afterwards. The name holds
    // two-byte UTF-8 characters, so its byte count is larger than its character count.
    model.current().name = "Hero \xc3\xa9t\xc3\xa9";
    CreateNewObject(model);
    CheckFreeSprites(model);
    model.state.selectedFrame = 2;
    model.slot(3).data[10] = 0xFF;
    model.slot(4).dataIndex = 3;
    model.multiSelected[1] = 1;
    model.spriteEditState[2] = SpriteEditState::Locked;
    model.layers.visible[3] = true;
    model.layers.current = 3;
    session.shared.d025PcColor = 0x00ABCDEF;
    session.shared.D026col = "12";
    session.colourRows.lastUsedColors[0] = 0x00112233;
    // A negative entry, so a lost sign is noticed.
    session.matrixOffsets[4] = -7;
    session.designer.cb_Collision = true;
    session.fontConverter._od_chars = "ABC";
    session.fontConverter.font = "Sans,20,-1,5,700,0,0,0,0,0";
    for (int t = 0; t < TableCount; ++t) {
        ValueTable& table = session.tables[static_cast<size_t>(t)];
        // Each table gets its own length (256, 257, ...), formula and range, so tables stored in
        // the wrong order do not compare equal.
        table.length = 256 + t;
        table.formula = "sin(x*" + std::to_string(t) + ")";
        table.xmin = -1.5f * static_cast<float>(t + 1);
        table.xmax = 0.1f * static_cast<float>(t + 1);
        // Scattered values from -2000 to 2000: in table 0 entry 0 is -2000 and entry 1 is 7919 %
        // 4001 - 2000 = 1918.
        for (int i = 0; i < table.length; ++i)
            table.values[static_cast<size_t>(i)] = (i * 7919 + t) % 4001 - 2000;
    }
    session.tableFields.fg_seltab = "Table 3";
    session.plot.drawn = true;
    session.plot.var_xMin = -0.1;
    session.animation.fg_sprcnt = 3;
    session.animation.fg_sprofs = "17";
    session.editor.zoom = 12;
    session.editor.oe_bkgcol2 = 7;
    session.editorBackground = TestPicture(4, 4, 99);
    session.animationBackground = TestPicture(3, 2, 5);
    session.browser.ob_cb00 = false;
    session.browser.ob_ecol = "3";
    session.sequence.steps = {{0, 7}, {1, 255}, {0, 1}};
    session.sequence.mode = PlaybackMode::PingPong;
    session.sequence.speedPercent = 400;
    session.sequence.background = 11;
    session.sequence.scale = 2;
    session.sequence.onionSkin = true;
    session.pictureSettings.reduce = {PaletteChoice::Pepto, ColourDistance::Rgb, Dither::Bayer4, 60, true};
    session.pictureSettings.reduced = true;
    session.pictureSettings.background = {true, 0x123456};
    return session;
}

// The largest session: 250 frames, all 256 slots, a 450 x 450 picture, six tables of 1024 entries.
inline Session LargestSession()
{
    Session session = NewSession();
    session.picture = TestPicture(450, 450, 3);
    SpriteModel& model = session.model;
    // Starts the count at nothing, so the 250 frames created below are the whole object.
    model.current().frameCount = 0;
    FrameDefaults defaults;
    // A grid 18 frames wide: frame 249 lands in column 15 of row 13, at 360, 273, inside the 450 x
    // 450 picture.
    for (int i = 0; i < 250; ++i)
        CreateSprite(model, (i % 18) * 24, (i / 18) * 21, defaults);
    CopyObject(model, session.picture.view(), StoreSettings{});
    // Marks the slots directly, however many of them CopyObject filled.
    for (int s = 0; s < BankSlots; ++s)
        model.bank.slotUsed[static_cast<size_t>(s)] = 1;
    for (ValueTable& table : session.tables) {
        table.length = 1024;
        for (size_t i = 0; i < table.values.size(); ++i)
            table.values[i] = static_cast<int32_t>(i);
    }
    return session;
}

}  // namespace zorp
