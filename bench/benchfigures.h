#pragma once
// The benchmarks' figures: medians, and each figure printed beside its
// target.
#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace bench {

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The values a quarter and three quarters of the way up v: the middle half
// of the figures, which shows how far they spread.
inline std::pair<double, double> middleHalf(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return {v[v.size() / 4], v[v.size() * 3 / 4]};
}

// Prints the figure beside its target; false when the target is missed.
inline bool report(const char* what, double value, const char* unit, double target)
{
    const bool ok = value <= target;
    std::printf("%-66s %9.2f %s  (target <= %g %s) %s\n", what, value, unit, target, unit,
                ok ? "ok" : "OVER TARGET");
    return ok;
}

}  // namespace bench
