// Reads and finds things in the running game for the console: REFs (tag:TAG, name:NAME,
// button:METHOD), paths through script fields that hold references, and properties.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/console/ConsoleScript.h"

namespace pa {

class Engine;
class GameObject;
class Script;
struct FieldInfo;

// Thrown when a path names something that does not exist (an unknown script or field,
// a property the object lacks): always an error, even inside `until`.
class ConsoleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ConsoleQuery {
public:
    explicit ConsoleQuery(Engine& engine) : engine_(engine) {}

    // The value at `path`; nullopt when a REF (or a followed reference) finds nothing,
    // with the reason in `missing`.
    std::optional<ConsoleValue> read(const std::string& path, std::string& missing) const;

    // The object that REF[.SCRIPT.FIELD]... names; nullptr with `missing` set.
    GameObject* object(const std::string& path, std::string& missing) const;

    struct Member {
        Script* script = nullptr;
        std::string name;  // field or method name
    };
    // REF[...].SCRIPT.NAME, for set and call; nullopt with `missing` set.
    std::optional<Member> member(const std::string& path, std::string& missing) const;

private:
    static std::vector<std::string> split(const std::string& path);
    GameObject* walk(const std::vector<std::string>& tokens, std::size_t end,
                     std::string& missing) const;
    GameObject* findRef(const std::string& ref, std::string& missing) const;
    ConsoleValue property(GameObject& o, const std::string& name, const std::string& axis) const;

    Engine& engine_;
};

// The console's view of a field's value: numbers, bools, texts, and names for references.
ConsoleValue consoleValueOf(const FieldInfo& field, const Script& script);

}  // namespace pa
