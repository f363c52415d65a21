#include "lesson/data/rounding.h"

#include <cmath>

namespace data {

int RoundHalfEven(double value)
{
    // Written out rather than relying on the floating-point rounding mode,
    // which a library could have changed.
    const double below = std::floor(value);
    const double rest = value - below;
    double result = below;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(below, 2.0) != 0.0))
        result = below + 1.0;
    return static_cast<int>(result);
}

}  // namespace data
