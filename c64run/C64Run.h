// Runs a C64 program file on an emulated PAL C64, frame by frame: with the stand-in KERNAL (no Commodore ROM
// needed), or with the user's own KERNAL, BASIC and character ROMs.
#pragma once
#include "model/C64Palette.h"
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct ZorpC64;

namespace zorp {

constexpr int PalFramesPerSecond = 50;
// The visible screen, border included, and where the text screen's top-left pixel (sprite position 24, 50) is.
constexpr int C64FrameWidth = 392;
constexpr int C64FrameHeight = 272;
constexpr int C64ScreenLeft = 32;
constexpr int C64ScreenTop = 36;

// The user's own ROM images: `kernal` and `basic` 8 KB, `chargen` 4 KB.
struct C64Roms {
    std::vector<uint8_t> kernal;
    std::vector<uint8_t> basic;
    std::vector<uint8_t> chargen;
};

// Reads the files `kernal`, `basic` and `chargen` of `folder`. Fails (with the reason in `error`) when one is
// missing or has the wrong size.
std::optional<C64Roms> readC64Roms(const std::string& folder, std::string& error);

// Where a program file starts: the number after the first SYS of a BASIC program loading to $0801, else its load
// address; nullopt for a BASIC program without SYS in its first line, which only BASIC can run. The file must
// be at least 3 bytes long.
std::optional<uint16_t> ProgramStart(const std::vector<uint8_t>& program);

// One frame of the visible screen: a C64 colour number (0..15) a pixel, rows top to bottom.
struct C64Frame {
    int width = C64FrameWidth;
    int height = C64FrameHeight;
    std::vector<uint8_t> colours;

    int at(int x, int y) const { return colours[static_cast<size_t>(y * width + x)]; }
};

class C64Run {
public:
    C64Run();
    ~C64Run();
    C64Run(const C64Run&) = delete;
    C64Run& operator=(const C64Run&) = delete;

    // Switches a C64 on, loads `program` (a load address, then the bytes) and starts it at ProgramStart: with the
    // stand-in KERNAL (roms null) from the reset on; with the user's ROMs by typing SYS and RETURN (RUN for a
    // BASIC program without SYS) once BASIC waits at READY. Fails when the file is shorter than 3 bytes, runs past
    // $FFFF, or is a BASIC program without SYS and there are no ROMs; the C64 is then off.
    bool start(const std::vector<uint8_t>& program, const C64Roms* roms, std::string& error);
    bool running() const { return c64_ != nullptr; }

    // Runs whole frames (1/50 s each) from the program's start; the frame counter counts them.
    void runFrames(int count);
    int frameCount() const { return frames_; }

    C64Frame frame() const;
    // The frame in the palette's PC colours.
    std::vector<PcColor> frameColours(const C64PaletteTable& palette) const;

    // A key of the C64's keyboard: c64.h's key codes (ASCII for letters, digits and space, 0x0D RETURN, ...).
    void keyDown(int key);
    void keyUp(int key);

    uint8_t ram(uint16_t address) const;

private:
    struct Free {
        void operator()(ZorpC64* c64) const;
    };
    std::unique_ptr<ZorpC64, Free> c64_;
    int frames_ = 0;
};

}  // namespace zorp
