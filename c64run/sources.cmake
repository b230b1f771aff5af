# The emulated C64: floooh/chips' C64 (third_party/chips, compiled in ChipsC64.c) and the stand-in KERNAL
# (c64/standin.s), assembled with ca65 and built into the program as StandInKernal.cpp.
find_program(ZORP_CA65 ca65 REQUIRED)
find_program(ZORP_LD65 ld65 REQUIRED)
set(zorp_standin_dir ${CMAKE_BINARY_DIR}/c64run)
set(zorp_standin_rom ${zorp_standin_dir}/standin.rom)
set(zorp_standin_cpp ${zorp_standin_dir}/StandInKernal.cpp)
add_custom_command(
  OUTPUT ${zorp_standin_cpp}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${zorp_standin_dir}
  COMMAND ${ZORP_CA65} -o ${zorp_standin_dir}/standin.o ${CMAKE_CURRENT_SOURCE_DIR}/c64/standin.s
  COMMAND ${ZORP_LD65} -C ${CMAKE_CURRENT_SOURCE_DIR}/c64/standin.cfg -o ${zorp_standin_rom} ${zorp_standin_dir}/standin.o
  COMMAND ${CMAKE_COMMAND} -DROM=${zorp_standin_rom} -DOUT=${zorp_standin_cpp} -P ${CMAKE_CURRENT_SOURCE_DIR}/c64run/EmbedRom.cmake
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/c64/standin.s ${CMAKE_CURRENT_SOURCE_DIR}/c64/standin.cfg
          ${CMAKE_CURRENT_SOURCE_DIR}/c64run/EmbedRom.cmake
  COMMENT "Assembling the stand-in KERNAL"
  VERBATIM)

list(APPEND ZORP_CORE_SOURCES
  c64run/ChipsC64.h c64run/ChipsC64.c
  c64run/StandInKernal.h ${zorp_standin_cpp}
  c64run/C64Run.h c64run/C64Run.cpp
)
list(APPEND ZORP_CORE_SOURCES
  c64run/C64Gif.h c64run/C64Gif.cpp
  c64run/C64FramePicture.h c64run/C64FramePicture.cpp
)
list(APPEND ZORP_CORE_SOURCES
  c64run/C64Reference.h c64run/C64Reference.cpp
)
list(APPEND ZORP_CORE_SOURCES
  c64run/EmulatorArguments.h c64run/EmulatorArguments.cpp
)
list(APPEND ZORP_GUI_SOURCES
  c64run/C64PreviewWindow.h c64run/C64PreviewWindow.cpp
)
# The emulator shifts 1 into the sign bit of an int (m6569.h, the sprite shifter's top bit): defined by both
# compilers, but UBSan reports it. Its other checks stay on.
if(ZORP_SANITIZE OR ZORP_FUZZ)
  set_source_files_properties(c64run/ChipsC64.c PROPERTIES COMPILE_OPTIONS "-fno-sanitize=shift")
endif()
