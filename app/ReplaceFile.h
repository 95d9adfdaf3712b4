// Replacing a file's content all at once.
#pragma once

#include <string>
#include <string_view>

namespace app {

// Writes `bytes` to a new file beside `file`, syncs it and renames it over `file`, so that a
// full disk or a crash leaves the old content or the new under the name, never a cut-off
// file. The new file has the usual permissions (0644), as other programs read it. Returns ""
// when done, else the reason (strerror); then nothing new is left behind.
std::string replaceFile(const std::string& file, std::string_view bytes);

}  // namespace app
