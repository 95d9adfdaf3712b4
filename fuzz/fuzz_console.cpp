// Any bytes as a console scenario: parsing either gives commands or fails with one
// EngineError naming the line. Anything else is a fault.
#include <cstdint>
#include <string>

#include "platform/console/ConsoleScript.h"
#include "platform/core/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        pa::parseConsoleScript(text, "fuzzed.play");
    } catch (const pa::EngineError&) {
    }
    return 0;
}
