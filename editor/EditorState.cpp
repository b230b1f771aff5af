#include "editor/EditorState.h"

#include "model/C64Palette.h"

namespace zorp {

void ResetEditorState(EditorState& state)
{
    state = EditorState{};
    for (size_t i = 0; i < PulseColorTexts.size(); ++i)
        state.pulseColors[i] = pcColorFromHexText(PulseColorTexts[i]);
}

}  // namespace zorp
