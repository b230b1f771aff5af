list(APPEND ZORP_CORE_SOURCES
  model/Records.h
  model/PictureLimits.h
  model/C64Palette.h model/C64Palette.cpp
  model/C64Palettes.h model/C64Palettes.cpp
  model/ColourDistance.h model/ColourDistance.cpp
  model/NearestMeasure.h model/NearestMeasure.cpp
  model/BuiltInNearest.h
  model/ReducePicture.h model/ReducePicture.cpp
  model/BitmapView.h
  model/Convert.h model/Convert.cpp
  model/NumberText.h model/NumberText.cpp
  model/SpriteModel.h model/SpriteModel.cpp
  model/Frames.h model/Frames.cpp
  model/Conversion.h model/Conversion.cpp
  model/MatchRows.h
  model/Store.h model/Store.cpp
  model/Objects.h model/Objects.cpp
  model/SpriteDrawing.h model/SpriteDrawing.cpp
  model/BrowserViews.h model/BrowserViews.cpp
  model/PictureBackground.h model/PictureBackground.cpp
  model/Unmatched.h model/Unmatched.cpp
)
include(model/nearest-tables.cmake)
