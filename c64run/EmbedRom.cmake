# Writes the ROM image ROM as the C++ array StandInKernal into OUT.
file(READ ${ROM} hex HEX)
string(LENGTH "${hex}" length)
if(NOT length EQUAL 16384)
  message(FATAL_ERROR "${ROM}: the stand-in KERNAL must be 8192 bytes")
endif()
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n" bytes "${bytes}")
file(WRITE ${OUT} "// Made by the build from c64/standin.s.\n#include \"c64run/StandInKernal.h\"\n\nnamespace zorp {\n\nconst std::array<uint8_t, C64KernalSize> StandInKernal = {\n${bytes}\n};\n\n}  // namespace zorp\n")
