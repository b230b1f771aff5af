# The user's work without any window: the session and the records it holds, undo and redo, the project file,
# and the safe save every file writer uses.
list(APPEND ZORP_CORE_SOURCES
  document/FileOps.h document/FileOps.cpp
  document/SaveFile.h document/SaveFile.cpp
  document/RegularFile.h document/RegularFile.cpp
  document/ValueTable.h document/ValueTable.cpp
  document/AnimationSequence.h document/AnimationSequence.cpp
  document/Session.h document/Session.cpp
  document/ProjectFile.h document/ProjectFile.cpp
  document/PicturePng.h document/PicturePng.cpp
  document/History.h document/History.cpp
  document/Version.h
  document/Document.h document/Document.cpp
  document/DialogFolder.h document/DialogFolder.cpp
)
