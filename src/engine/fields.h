#pragma once
// Field reflection: a kind lists its fields by name so that tools (farmsim's `entities` and
// `setent`, the game-wide `state` and `set`) can read and write them without knowing the kind.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace eng {

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void operator()(std::string_view name, double& v) = 0;
  virtual void operator()(std::string_view name, int& v) = 0;
  virtual void operator()(std::string_view name, bool& v) = 0;
  virtual void operator()(std::string_view name, std::string& v) = 0;
  virtual void operator()(std::string_view name, uint32_t& v) = 0;  // entity ids
  virtual void operator()(std::string_view name, uint64_t& v) = 0;  // tween handles
};

// A whole text read as a finite real number; false (and `out` untouched) when it is not one.
bool parse_real(std::string_view text, double& out);

// Sets the field called `name` among those `describe` lists, from text; false when there is no
// such field or the text is not a value of its type.
bool set_field(const std::function<void(FieldVisitor&)>& describe, std::string_view name,
               std::string_view value);
// The fields as one JSON object's members ("name":value,...) without the braces.
std::string fields_json(const std::function<void(FieldVisitor&)>& describe);

}  // namespace eng
