#include "tables/Workshop.h"

namespace zorp {

void Workshop::SetIdle()
{
    state = WorkshopState::Idle;
    pointCount = 0;
}

bool Workshop::Button41Click()
{
    switch (state) {
    case WorkshopState::Idle:
        pointCount = 0;
        state = WorkshopState::Armed;
        return true;
    case WorkshopState::Armed:
    case WorkshopState::Drawing:
        state = WorkshopState::Idle;
        return false;
    }
    return false;
}

bool Workshop::MouseDown(int x, int y)
{
    if (state != WorkshopState::Armed)
        return false;
    state = WorkshopState::Drawing;
    return fhp_storepixel(x, y);
}

bool Workshop::MouseMove(int x, int y) { return state == WorkshopState::Drawing && fhp_storepixel(x, y); }

void Workshop::MouseUp()
{
    if (state == WorkshopState::Drawing)
        state = WorkshopState::Armed;
}

bool Workshop::fhp_storepixel(int x, int y)
{
    if (pointCount >= WorkshopPointCapacity)
        return false;
    pointX[pointCount] = x;
    pointY[pointCount] = y;
    ++pointCount;
    return true;
}

}  // namespace zorp
