list(APPEND ZORP_CORE_SOURCES
  cli/ExportFormats.h cli/ExportFormats.cpp
  cli/PictureStore.h cli/PictureStore.cpp
)
list(APPEND ZORP_CLI_SOURCES
  cli/CommandLine.h cli/CommandLine.cpp
  cli/CommandFrame.h cli/CommandFrame.cpp
  cli/CommandOptions.h cli/CommandOptions.cpp
  cli/ImportCommand.h cli/ImportCommand.cpp
  cli/C64ShotCommand.h cli/C64ShotCommand.cpp
  cli/ReduceCommand.h cli/ReduceCommand.cpp
  cli/CommandPictures.h cli/CommandPictures.cpp
  cli/CommandCodecs.h cli/CommandCodecs.cpp
  cli/ProgramModules.h cli/ProgramModules.cpp
)
