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

}  // namespace pa
