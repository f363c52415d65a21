#pragma once
// One axis of the bouncing sprite's step: where the sprite goes next and
// which way it moves, on 16-bit coordinates.

namespace lesson {

struct BounceAxis {
    short position;  // where the sprite now is
    short step;      // +15 or -15: the move per tick
};

// The sprite turns back when its centre would pass the bound, or when it
// would go below 0; otherwise it moves on by its step.
BounceAxis BounceStep(BounceAxis now, short size, short bound);

}  // namespace lesson
