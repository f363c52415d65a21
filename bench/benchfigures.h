#pragma once
// The benchmarks' figures: medians, and each figure printed beside its
// target.
#include <algorithm>
#include <cstdio>
#include <vector>

namespace bench {

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The median of the ratios a[i] / b[i] of figures taken in pairs, side by
// side: the machine's speed drifts from one minute to the next, and the two
// figures of a pair share it.
inline double medianRatio(const std::vector<double>& a, const std::vector<double>& b)
{
    std::vector<double> r;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) r.push_back(a[i] / b[i]);
    return median(r);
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
