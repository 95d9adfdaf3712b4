// The engine layer's one error type. Game code never throws; the engine throws this for
// bad data and misuse (an unknown method name, a malformed scene) and reports it where
// it is caught: the console exits 2, the player shows the message.
#pragma once

#include <stdexcept>
#include <string>

namespace pa {

class EngineError : public std::runtime_error {
public:
    explicit EngineError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace pa
