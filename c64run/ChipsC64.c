/* The one translation unit that builds floooh/chips' C64 and wraps it in ChipsC64.h's interface. */
#define CHIPS_IMPL
#include "chips/chips_common.h"
#include "chips/m6502.h"
#include "chips/m6526.h"
#include "chips/m6569.h"
#include "chips/m6581.h"
#include "chips/kbd.h"
#include "chips/mem.h"
#include "chips/clk.h"
#include "systems/c1530.h"
#include "chips/m6522.h"
#include "systems/c1541.h"
#include "systems/c64.h"

#include "c64run/ChipsC64.h"

#include <stdlib.h>

/* Holds the emulator by value, so a single allocation covers the whole machine. C++ callers see
   only the incomplete type and can't depend on the layout of c64_t. */
struct ZorpC64 {
    c64_t sys;
};

ZorpC64* zorpC64New(const uint8_t* kernal, const uint8_t* basic, const uint8_t* chargen)
{
    ZorpC64* c64 = malloc(sizeof(ZorpC64));
    if (!c64)
        return NULL;
    c64_desc_t desc;
    /* Clearing the whole description first leaves the options not set below at zero instead of at
       stray stack values. */
    memset(&desc, 0, sizeof(desc));
    desc.roms.kernal.ptr = (void*)kernal; /* c64_init only copies the images */
    desc.roms.kernal.size = 0x2000;
    desc.roms.basic.ptr = (void*)basic;
    desc.roms.basic.size = 0x2000;
    desc.roms.chars.ptr = (void*)chargen;
    desc.roms.chars.size = 0x1000;
    c64_init(&c64->sys, &desc);
    return c64;
}

void zorpC64Free(ZorpC64* c64)
{
    if (!c64)
        return;
    c64_discard(&c64->sys);
    free(c64);
}

void zorpC64RunFrame(ZorpC64* c64)
{
    c64_t* sys = &c64->sys;
    /* The pin state is carried from cycle to cycle in a local and must be stored back after the
       loop; otherwise the next frame would resume from old pins. */
    uint64_t pins = sys->pins;
    /* The beam goes back to the top once a frame; a frame is 312 lines of 63 cycles, so this always ends. */
    uint16_t lastY = sys->vic.crt.y;
    for (;;) {
        pins = _c64_tick(sys, pins);
        const uint16_t y = sys->vic.crt.y;
        /* The line number stays equal or rises within a frame, so a smaller one, such as 0 after
           311, means the beam has wrapped. */
        if (y < lastY)
            break;
        lastY = y;
    }
    sys->pins = pins;
    /* Ticking the machine directly doesn't advance the keyboard's clock. One PAL frame is 20000
       microseconds, and without this step key presses would not time out. */
    kbd_update(&sys->kbd, 20000);
}

const uint8_t* zorpC64Frame(ZorpC64* c64, int* width, int* height, int* pitch)
{
    const chips_display_info_t info = c64_display_info(&c64->sys);
    *width = info.screen.width;
    *height = info.screen.height;
    *pitch = info.frame.dim.width;
    return c64->sys.fb;
}

void zorpC64WriteRam(ZorpC64* c64, uint16_t address, uint8_t value)
{
    c64->sys.ram[address] = value;
}

uint8_t zorpC64ReadRam(ZorpC64* c64, uint16_t address)
{
    return c64->sys.ram[address];
}

void zorpC64KeyDown(ZorpC64* c64, int key)
{
    c64_key_down(&c64->sys, key);
}

void zorpC64KeyUp(ZorpC64* c64, int key)
{
    c64_key_up(&c64->sys, key);
}

void zorpC64TypeSys(ZorpC64* c64, uint16_t address)
{
    c64_basic_syscall(&c64->sys, address);
}

void zorpC64EndBasicProgram(ZorpC64* c64, uint16_t end)
{
    static const uint16_t pointers[] = {0x2D, 0x2F, 0x31, 0x33, 0xAE};
    /* Each pointer is a zero-page pair, low byte first: an end of $0863 puts $63 at $2D and $08 at
       $2E. */
    for (size_t i = 0; i < sizeof pointers / sizeof pointers[0]; ++i) {
        c64->sys.ram[pointers[i]] = (uint8_t)(end & 0xFF);
        c64->sys.ram[pointers[i] + 1] = (uint8_t)(end >> 8);
    }
}

void zorpC64TypeRun(ZorpC64* c64)
{
    c64_basic_run(&c64->sys);
}

uint16_t zorpC64Pc(ZorpC64* c64)
{
    return c64->sys.cpu.PC;
}
