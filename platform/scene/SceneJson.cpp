#include "platform/scene/SceneJson.h"

#include <algorithm>
#include <set>
#include <vector>

#include "platform/core/Constants.h"
#include "platform/scene/DataNode.h"

namespace pa {

namespace {

// Follows the parser through the document so that a complaint can say where it is.
class Checker {
public:
    bool operator()(int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using E = nlohmann::json::parse_event_t;
        // Objects nest one level per object and one per list; anything past this is not
        // a scene, and refusing it here keeps the parser's own recursion shallow.
        if (depth > 2 * kMaxSceneNestingDepth + 16) fail("nesting deeper than a scene allows");
        switch (event) {
            case E::object_start:
            case E::array_start:
                enterChild();
                frames_.push_back({event == E::object_start, {}, {}, 0});
                break;
            case E::object_end:
            case E::array_end:
                frames_.pop_back();
                if (!frames_.empty()) path_.pop_back();
                break;
            case E::key: {
                Frame& f = frames_.back();
                f.key = parsed.get<std::string>();
                checkLength(f.key, "a key");
                if (!f.keys.insert(f.key).second) fail("key \"" + f.key + "\" appears twice");
                break;
            }
            case E::value:
                enterChild();
                if (parsed.is_string()) {
                    checkLength(parsed.get_ref<const std::string&>(), "a text");
                }
                // A value's segment ends with it; containers pop theirs at their end.
                if (!frames_.empty()) path_.pop_back();
                break;
        }
        return true;
    }

private:
    struct Frame {
        bool object;
        std::set<std::string, std::less<>> keys;
        std::string key;
        std::size_t index;
    };

    // Names the next value of the innermost container.
    void enterChild() {
        if (frames_.empty()) return;
        Frame& f = frames_.back();
        path_.push_back(f.object ? f.key : std::to_string(f.index++));
    }

    void checkLength(const std::string& text, const char* what) const {
        if (text.size() > static_cast<std::size_t>(kMaxSceneTextBytes))
            fail(std::string(what) + " longer than " + std::to_string(kMaxSceneTextBytes) +
                 " bytes");
    }

    [[noreturn]] void fail(const std::string& what) const {
        std::string where;
        // The container itself for a key; the value for everything else.
        for (const std::string& segment : path_)
            where += (where.empty() ? "" : "/") + segment;
        throw SceneError((where.empty() ? std::string("(top level)") : where) + ": " + what);
    }

    std::vector<Frame> frames_;
    std::vector<std::string> path_;
};

}  // namespace

nlohmann::json parseSceneJson(const std::string& text, const std::string& fileLabel) {
    // The JSON reader takes a NUL byte for the end of the text, which would let whatever
    // follows it go unread.
    if (const std::size_t nul = text.find('\0'); nul != std::string::npos) {
        const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<long>(nul), '\n');
        throw SceneError(fileLabel + ": line " + std::to_string(line) + ", byte " +
                         std::to_string(nul + 1) + ": a NUL byte (a scene file is text)");
    }
    try {
        Checker checker;
        return nlohmann::json::parse(
            text, [&checker](int depth, nlohmann::json::parse_event_t event,
                             nlohmann::json& parsed) { return checker(depth, event, parsed); });
    } catch (const SceneError& e) {
        throw SceneError(fileLabel + ": " + e.what());
    } catch (const nlohmann::json::exception& e) {
        throw SceneError(fileLabel + ": malformed JSON: " + e.what());
    }
}

}  // namespace pa
