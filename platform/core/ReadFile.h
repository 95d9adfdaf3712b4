// Reading a whole input file (a scene, a part, a scenario) safely: the file is opened
// without blocking, so a FIFO with no writer or a device never stalls the game; anything
// but a regular file is refused; and the read stops at a bound, so /dev/zero-like or huge
// files cannot take the memory.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/core/Error.h"

namespace pa {

class ReadFileError : public EngineError {
public:
    enum class Reason {
        // The file is not there at all.
        Missing,
        // It is there, but longer than the bound.
        TooLarge,
        // It cannot be opened or read, or it is not a regular file.
        Refused,
    };
    ReadFileError(const std::string& message, Reason reason)
        : EngineError(message), reason_(reason) {}
    Reason reason() const { return reason_; }

private:
    Reason reason_;
};

// What a file of this st_mode is, for a message: "a folder", "a FIFO", "a character device".
const char* fileKindName(unsigned mode);

// The bytes of `file`, at most `maxBytes` of them. Throws ReadFileError, its message
// "LABEL: what is wrong" ("scenes/x.json: not a regular file (a folder)").
std::string readRegularFile(const std::filesystem::path& file, std::size_t maxBytes,
                            const std::string& label);

}  // namespace pa
