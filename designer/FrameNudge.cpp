#include "designer/FrameNudge.h"

#include "designer/CanvasModel.h"

#include <algorithm>

namespace zorp {

namespace {

// The part of a step along one axis that keeps every position within 0..limit.
int fittedStep(int step, const std::vector<int>& positions, int limit)
{
    for (int at : positions) {
        if (step > 0)
            step = std::min(step, std::max(0, limit - at));
        else if (step < 0)
            step = std::max(step, std::min(0, -at));
    }
    return step;
}

}  // namespace

std::vector<int> NudgedFrames(const SpriteModel& model)
{
    std::vector<int> frames;
    const int count = model.current().frameCount;
    for (int i = 0; i < count; ++i)
        if (model.multiSelected[static_cast<size_t>(i)] == 1)
            frames.push_back(i);
    if (frames.empty() && model.state.selectedFrame >= 0 && model.state.selectedFrame < count)
        frames.push_back(model.state.selectedFrame);
    return frames;
}

bool NudgeFrames(SpriteModel& model, const std::vector<int>& frames, int dx, int dy, const NudgeRules& rules)
{
    if (rules.lockMove || frames.empty())
        return false;
    std::vector<int> xs, ys;
    for (int i : frames) {
        xs.push_back(model.frame(i).x);
        ys.push_back(model.frame(i).y);
    }
    dx = fittedStep(dx, xs, rules.maxX);
    dy = fittedStep(dy, ys, rules.maxY);
    if (dx == 0 && dy == 0)
        return false;
    if (rules.refuseOverlap) {
        // The drag's overlap test, each moved frame against the frames that stay: the moved frames keep their
        // places among themselves, so what they overlap already does not stop them.
        SpriteModel staying = model;
        int kept = 0;
        for (int i = 0; i < model.current().frameCount; ++i)
            if (std::find(frames.begin(), frames.end(), i) == frames.end())
                staying.frame(kept++) = model.frame(i);
        staying.current().frameCount = kept + 1;
        for (int i : frames) {
            staying.frame(kept) = model.frame(i);
            if (Collision(staying, kept, model.frame(i).x + dx, model.frame(i).y + dy))
                return false;
        }
    }
    for (int i : frames) {
        model.frame(i).x += dx;
        model.frame(i).y += dy;
    }
    return true;
}

}  // namespace zorp
