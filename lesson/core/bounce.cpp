#include "lesson/core/bounce.h"

#include <cstdlib>
#include <limits>

namespace lesson {

BounceAxis BounceStep(BounceAxis now, short size, short bound)
{
    const int magnitude = std::abs(int(now.step));
    const int t = int(now.position) + int(now.step);
    int step = now.step;
    if (t + size / 2 > bound)
        step = -magnitude;
    else if (t < 0)
        step = magnitude;
    // A window squeezed below half the sprite's size keeps the step
    // negative; the coordinate stops at the end of its range.
    int next = int(now.position) + step;
    if (next < std::numeric_limits<short>::min()) next = std::numeric_limits<short>::min();
    if (next > std::numeric_limits<short>::max()) next = std::numeric_limits<short>::max();
    return {short(next), short(step)};
}

}  // namespace lesson
