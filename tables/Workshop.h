// The table workshop's recorder: START/STOP arms it, a press starts a stroke, every move while pressed stores a
// point, up to 4096 points.
#pragma once
#include <array>

namespace zorp {

constexpr int WorkshopPointCapacity = 4096;

enum class WorkshopState {
    Idle = 0,     // not recording; the mouse does nothing
    Armed = 1,    // recording, the mouse button is up
    Drawing = 2,  // recording, the mouse button is down: every move stores a point
};

class Workshop {
public:
    WorkshopState state = WorkshopState::Idle;
    std::array<int, WorkshopPointCapacity> pointX{};
    std::array<int, WorkshopPointCapacity> pointY{};
    int pointCount = 0;

    void SetIdle();

    // START/STOP: from Idle empties the store and arms; from Armed or Drawing goes back to Idle.
    // Returns true when recording is now on (the button then reads "STOP").
    bool Button41Click();

    // The mouse on the drawing image. Each returns true when it stored the point, which the caller marks red.
    bool MouseDown(int x, int y);
    bool MouseMove(int x, int y);
    void MouseUp();

    // Stores one point unless the store is full; true when stored.
    bool fhp_storepixel(int x, int y);
};

}  // namespace zorp
