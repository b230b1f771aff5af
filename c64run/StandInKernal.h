// The stand-in KERNAL (c64/standin.s), built into the program: 8 KB for $E000..$FFFF.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace zorp {

constexpr size_t C64KernalSize = 0x2000;
// Its first two bytes are the address the reset calls, written by the runner.
extern const std::array<uint8_t, C64KernalSize> StandInKernal;

}  // namespace zorp
