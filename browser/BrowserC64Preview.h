// "Preview on C64" for the Browser's two displayer exports: the object program and the fonts program, made as
// "Save Object with displayer" and the fonts panel's "SAVE" make them, each beside ZORP's drawing of it.
#pragma once
#include "model/SpriteModel.h"
#include <string>

class QWidget;

namespace zorp {

// The current object's program ("Move to (0,0)" as given) beside the Browser's "Show" of the object. A missing
// displayer is told as the export tells it, and nothing opens.
void PreviewObjectOnC64(QWidget* parent, const SpriteModel& model, const std::string& startDirectory,
                        bool moveToOrigin);

// The fonts + screen program for C64 colour `colour` (checked 0..15 by the caller) beside the converted screen;
// an object that needs more characters than a character set holds is refused as the export refuses it.
void PreviewFontsOnC64(QWidget* parent, const SpriteModel& model, const std::string& startDirectory, int colour,
                       bool selectedOnly);

}  // namespace zorp
