/*
 * Formats one clock reading as local time, so date and time agree.
 */
#include "platform/core/TimeStamp.h"

#include <ctime>

namespace pa {

std::string localTimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Fills this call's own struct, not the static one localtime shares.
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace pa
