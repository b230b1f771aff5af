// Converts the bitmap pixels under one frame into the 64 bytes of a C64 sprite, and picks a slot's bytes per store option.
#pragma once
#include "model/BitmapView.h"
#include "model/Records.h"

#include <span>

namespace zorp {

enum class ConversionStatus : int { Neither = 0, Empty = 1, Full = 2 };

struct ConversionResult {
    SpriteData data{};
    ConversionStatus status = ConversionStatus::Neither;
};

// The four entries of the store panel's "Options" group.
enum class StoreOption : int {
    CopyData = 0,    // "Copy arrangement, attribs, data"
    KeepData = 1,    // "Copy arrangement, attribs"
    ClearData = 2,   // "Copy arrangement, attribs, clear sprites"
    FillData = 3,    // "Copy arrangement, attribs, fill sprites"
};

// HiRes: a set bit per pcColor1 pixel. Multi: per double-wide pixel, the lower-numbered rule wins
// (%10 colour 1, %11 colour 2, %01 colour 3). Pixels outside the picture read 0xFFFFFFFF.
ConversionResult CopySprite(const DesignSprite& frame, const BitmapView& bitmap);
// The same straight into `data` (a slot's bytes), returning the status.
ConversionStatus ConvertSprite(const DesignSprite& frame, const BitmapView& bitmap, SpriteData& data);
// ConvertSprite of every frame in turn: frames[i] into *sprites[i], its status into statuses[i]. The same bytes
// and statuses; with mask registers, one frame's bytes are made after the next frame's rows are matched.
void ConvertSprites(std::span<const DesignSprite* const> frames, const BitmapView& bitmap,
                    std::span<SpriteData* const> sprites, std::span<ConversionStatus> statuses);

// The conversion compares 16 or 8 pixels at a time where the processor can, else 4. SetCompareWidth keeps it
// to at most `pixels` (so that every way can be checked) and returns the width now in use.
int SetCompareWidth(int pixels);

// The 64 bytes a slot receives under a store option (fill: 0xFF HiRes, 0xAA Multi, byte 63 included).
SpriteData SlotData(StoreOption option, const ConversionResult& result, int32_t mode, const SpriteData& previous);

}  // namespace zorp
