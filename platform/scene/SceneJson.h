// Parsing a scene file's text into JSON, refusing what JSON itself allows but a scene may not
// hold: a key twice in one object (the later would silently win), absurd nesting and
// over-long texts. Errors name the file and the place by key and list index:
//   scenes/t.json: objects/3/scripts/Holder: key "speed" appears twice
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace pa {

// Throws SceneError for malformed JSON (anything after the document included), a NUL byte
// and the cases above.
nlohmann::json parseSceneJson(const std::string& text, const std::string& fileLabel);

}  // namespace pa
