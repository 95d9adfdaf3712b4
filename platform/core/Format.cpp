#include "platform/core/Format.h"

#include <cmath>
#include <cstdio>

namespace pa {

std::string formatNumber(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(value));
    return buf;
}

std::string formatNumber(int value) {
    return std::to_string(value);
}

namespace {

// Appends into one buffer: `prefix + formatNumber(v)` makes GCC's optimiser warn falsely
// about overlapping copies (-Wrestrict) for short literals.
template <class Number>
std::string joined(std::string_view prefix, Number value) {
    const std::string number = formatNumber(value);
    std::string out;
    out.reserve(prefix.size() + number.size());
    out.append(prefix);
    out.append(number);
    return out;
}

}  // namespace

std::string prefixedNumber(std::string_view prefix, float value) {
    return joined(prefix, value);
}

std::string prefixedNumber(std::string_view prefix, int value) {
    return joined(prefix, value);
}

}  // namespace pa
