// Replacing a file's content all at once.
#pragma once

#include <string>
#include <string_view>

namespace app {

// Writes `bytes` to a new file beside `file`, syncs it and renames it over `file`, so that a
// full disk or a crash leaves the old content or the new under the name, never a cut-off
// file. `file` may be absent (it is created) or a regular file; a symbolic link is followed
// and its target written the same way, the link staying as it is; anything else (a FIFO, a
// device, a folder) is refused untouched. The new file has the usual permissions (0644), as
// other programs read it. Returns "" when done, else the reason (strerror, or what `file`
// is); then nothing new is left behind.
std::string replaceFile(const std::string& file, std::string_view bytes);

// What a path that is neither absent nor a regular file is ("a FIFO", "a folder"), to say
// why it is refused; "" for a regular or absent file. Follows symbolic links.
std::string notRegularFile(const std::string& file);

}  // namespace app
