/*
 * Sets one field by its text name, or writes all fields as JSON, without knowing the object's
 * type. The caller's describe function passes each field's name and reference to a visitor, whose
 * overloads pick the conversion by field type. Setter changes only the field that matches;
 * JsonWriter appends every field in the order described. Each call makes a fresh visitor, which
 * carries all the state.
 */
#include "engine/fields.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace eng {

bool parse_real(std::string_view text, double& out) {
  std::string s(text);
  if (s.empty()) return false;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  // The whole text must be used up, so "12abc" fails, and so does "1e999", which overflows to
  // infinity. On failure out is left untouched.
  if (end != s.c_str() + s.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

namespace {

class Setter : public FieldVisitor {
 public:
  Setter(std::string_view name, std::string_view value) : name_(name), value_(value) {}
  void operator()(std::string_view n, double& v) override { num(n, [&](double d) { v = d; }); }
  // Numbers are parsed as double and then converted, so "2.9" sets an int to 2.
  void operator()(std::string_view n, int& v) override { num(n, [&](double d) { v = int(d); }); }
  void operator()(std::string_view n, bool& v) override { num(n, [&](double d) { v = d != 0; }); }
  void operator()(std::string_view n, uint32_t& v) override {
    // Negative input becomes 0, since converting it to unsigned is undefined.
    num(n, [&](double d) { v = d < 0 ? 0 : uint32_t(d); });
  }
  void operator()(std::string_view n, uint64_t& v) override {
    num(n, [&](double d) { v = d < 0 ? 0 : uint64_t(d); });
  }
  void operator()(std::string_view n, std::string& v) override {
    if (n != name_ || found_) return;
    found_ = ok_ = true;
    v = std::string(value_);
  }
  bool ok() const { return ok_; }

 private:
  template <class F>
  void num(std::string_view n, F&& assign) {
    if (n != name_ || found_) return;
    // Set before parsing, so the first field of that name settles the outcome: if its value is
    // malformed, ok_ stays false and later namesakes are skipped.
    found_ = true;
    double d;
    if (parse_real(value_, d)) {
      assign(d);
      ok_ = true;
    }
  }
  std::string_view name_, value_;
  bool found_ = false, ok_ = false;
};

class JsonWriter : public FieldVisitor {
 public:
  void operator()(std::string_view n, double& v) override {
    key(n);
    // Whole values print without a fraction, 3.0 as 3; the bound keeps the cast to int64_t in
    // range.
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) {
      out_ += std::to_string(int64_t(v));
    } else if (std::isfinite(v)) {
      char buf[40];
      // 17 significant digits are enough to read back the same double.
      std::snprintf(buf, sizeof buf, "%.17g", v);
      out_ += buf;
    } else {
      // JSON has no notation for NaN or infinity.
      out_ += "null";
    }
  }
  void operator()(std::string_view n, int& v) override { key(n); out_ += std::to_string(v); }
  void operator()(std::string_view n, bool& v) override { key(n); out_ += v ? "1" : "0"; }
  void operator()(std::string_view n, uint32_t& v) override { key(n); out_ += std::to_string(v); }
  void operator()(std::string_view n, uint64_t& v) override { key(n); out_ += std::to_string(v); }
  void operator()(std::string_view n, std::string& v) override {
    key(n);
    out_ += nlohmann::json(v).dump();
  }
  std::string out_;

 private:
  void key(std::string_view n) {
    if (!out_.empty()) out_ += ',';
    out_ += nlohmann::json(std::string(n)).dump();
    out_ += ':';
  }
};

}  // namespace

bool set_field(const std::function<void(FieldVisitor&)>& describe, std::string_view name,
               std::string_view value) {
  Setter s(name, value);
  describe(s);
  return s.ok();
}

// The result is a bare member list such as "x":3,"y":4, without braces, and is empty when nothing
// is described.
std::string fields_json(const std::function<void(FieldVisitor&)>& describe) {
  JsonWriter w;
  describe(w);
  return w.out_;
}

}  // namespace eng
