// The moment a file is named after: the local time as YYYYMMDD-HHMMSS, which sorts as
// the moments do (a store moved aside, a saved replay).
#pragma once

#include <string>

namespace pa {

std::string localTimeStamp();

}  // namespace pa
