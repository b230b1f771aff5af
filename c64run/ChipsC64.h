/* The emulated PAL C64 (floooh/chips' c64.h), behind a small C interface so that only ChipsC64.c sees its types. */
#pragma once
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct ZorpC64 ZorpC64;

/* A C64 after power-on with the 8 KB KERNAL, 8 KB BASIC and 4 KB character ROM images; NULL when out of memory. */
ZorpC64* zorpC64New(const uint8_t* kernal, const uint8_t* basic, const uint8_t* chargen);
void zorpC64Free(ZorpC64* c64);

/* Runs until the VIC has drawn one whole frame: until its beam next returns to the top. */
void zorpC64RunFrame(ZorpC64* c64);

/* The visible screen, border included, one C64 colour number (0..15) a pixel, `pitch` bytes a row. */
const uint8_t* zorpC64Frame(ZorpC64* c64, int* width, int* height, int* pitch);

/* The RAM under every ROM and the I/O area. */
void zorpC64WriteRam(ZorpC64* c64, uint16_t address, uint8_t value);
uint8_t zorpC64ReadRam(ZorpC64* c64, uint16_t address);

/* Key codes as c64.h's C64_KEY_* and ASCII. */
void zorpC64KeyDown(ZorpC64* c64, int key);
void zorpC64KeyUp(ZorpC64* c64, int key);

/* Types SYS address and RETURN through the KERNAL's keyboard buffer (the real BASIC runs it). */
void zorpC64TypeSys(ZorpC64* c64, uint16_t address);

/* Sets BASIC's program end (and its variables' start) to `end`, as LOAD does, and types RUN and RETURN. */
void zorpC64EndBasicProgram(ZorpC64* c64, uint16_t end);
void zorpC64TypeRun(ZorpC64* c64);

uint16_t zorpC64Pc(ZorpC64* c64);

#ifdef __cplusplus
}
#endif
