/*
 * Stores JSON text with a closing zero byte and reads it back, turning storage and parse failures
 * into empty results. The member readers check the type before converting, so a wrongly typed
 * field looks the same as a missing one.
 */
#include "engine/json.h"

namespace eng {

bool save_string_to_file(Storage& storage, const std::string& name, const std::string& text) {
  std::string buffer;
  buffer.reserve(text.size() + 1);
  buffer.append(text);
  buffer.push_back('\0');
  return storage.write_atomic(name, buffer);
}

std::optional<Json> load_json_from_file(Storage& storage, const std::string& name) {
  std::optional<std::string> data = storage.read(name);
  if (!data) return std::nullopt;
  const size_t zero = data->find('\0');
  if (zero != std::string::npos) data->resize(zero);
  try {
    Json j = Json::parse(*data, nullptr, /*allow_exceptions=*/false);
    // With exceptions off, a syntax error comes back as a discarded value.
    if (j.is_discarded()) return std::nullopt;
    return j;
  } catch (...) {
    // Parsing without exceptions can still run out of memory on a hostile file.
    return std::nullopt;
  }
}

std::string json_text(const Json& value) {
  // Indent -1 keeps it on one line; the default error handler would throw on invalid UTF-8.
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<double> json_real(const Json& obj, const std::string& key) {
  if (!obj.is_object()) return std::nullopt;
  auto it = obj.find(key);
  if (it == obj.end() || !it->is_number()) return std::nullopt;
  return it->get<double>();
}

std::optional<std::string> json_string(const Json& obj, const std::string& key) {
  if (!obj.is_object()) return std::nullopt;
  auto it = obj.find(key);
  if (it == obj.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

}  // namespace eng
