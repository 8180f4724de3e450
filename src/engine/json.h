#pragma once
// JSON for the save files: the text is stored followed by one zero byte.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/platform.h"

namespace eng {

using Json = nlohmann::json;

// Writes the text and one terminating zero byte as the named file, replacing it whole
// (atomically). False when the storage refused.
bool save_string_to_file(Storage& storage, const std::string& name, const std::string& text);

// The file's text up to its first zero byte (all of it when there is none), parsed. nullopt
// when the file is missing or does not parse; never throws.
std::optional<Json> load_json_from_file(Storage& storage, const std::string& name);

// Compact JSON text that never throws: text that is not valid UTF-8 is written with U+FFFD in
// place of the bad bytes. Reals come out in the shortest form that reads back exactly.
std::string json_text(const Json& value);

// A member of an object as a number; nullopt when `obj` is no object, the member is missing or
// it is not a number (booleans are not numbers).
std::optional<double> json_real(const Json& obj, const std::string& key);
// A member as a string; nullopt when missing or not a string.
std::optional<std::string> json_string(const Json& obj, const std::string& key);

}  // namespace eng
