#pragma once
// Whole-number conversion of computed values (scores, hint limits).

namespace data {

// The nearest whole number; a half goes to the even neighbour
// (0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -0.5 -> 0).
int RoundHalfEven(double value);

}  // namespace data
