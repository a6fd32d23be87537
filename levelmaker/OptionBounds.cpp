/*
 * Looks a flag up in a fixed table of ranges, then tests its text for being a finite number, whole
 * where required, and within range; the first failed test gives the message.
 */
#include "levelmaker/OptionBounds.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

namespace levelmaker {

namespace {
struct Bounds {
    double lo, hi;
    bool whole;
};

// Levels are made at 1024 px and the game refuses pictures above 2048; ten differences is a hard level.
const std::map<std::string, Bounds>& bounds() {
    static const std::map<std::string, Bounds> table = {
        {"--differences", {1, 50, true}},    {"--size", {64, 2048, true}},
        {"--seed", {0, 4294967295.0, true}}, {"--hardness", {0, 1, false}},
        {"--min-delta-e", {0, 100, false}},  {"--min-coarse-delta-e", {0, 100, false}},
        {"--tolerance", {0, 255, true}},     {"--jobs", {0, 64, true}},
    };
    return table;
}

std::string number(double v) {
    std::ostringstream out;
    // At the default six digits the largest seed, 4294967295, would print as 4.29497e+09.
    out.precision(12);
    out << v;
    return out.str();
}
}  // namespace

std::optional<std::string> optionValueProblem(const std::string& flag, const std::string& text) {
    auto it = bounds().find(flag);
    if (it == bounds().end()) return std::nullopt;
    const Bounds& b = it->second;
    const std::string range = "from " + number(b.lo) + " to " + number(b.hi);
    char* end = nullptr;
    // strtod sets errno only on failure, so a stale ERANGE would refuse a good value.
    errno = 0;
    double v = std::strtod(text.c_str(), &end);
    // Empty text needs its own test, since there end equals the text's end; "12px" stops short of
    // it. NaN would slip through the range comparisons below.
    if (text.empty() || end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(v))
        return flag + " wants a number " + range + ", not \"" + text + "\"";
    if (b.whole && v != std::floor(v))
        return flag + " wants a whole number " + range + ", not \"" + text + "\"";
    // Both ends are allowed.
    if (v < b.lo || v > b.hi) return flag + " must lie " + range + ", not " + text;
    return std::nullopt;
}

}  // namespace levelmaker
