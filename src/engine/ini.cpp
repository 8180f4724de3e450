/*
 * Turns INI text into an ordered list of sections and back, with lookups and edits by linear
 * search in between. Parsing cuts the text into lines and stores each key through the same set
 * that callers use, so repeats are merged there. Writing quotes the values that unquoting would
 * otherwise alter, so those two rules must change together. Reals are printed and read in the
 * classic locale.
 */
#include "engine/ini.h"

#include <cmath>
#include <cstdint>
#include <locale>
#include <sstream>

namespace eng {

namespace {

// '\n' is left out because parse has already split on it; '\r' is in, and that is how CRLF line
// ends vanish.
bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

std::string trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && is_space(s[b])) ++b;
  while (e > b && is_space(s[e - 1])) --e;
  return s.substr(b, e - b);
}

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// [+-] digits [. digits] [e [+-] digits], with digits on at least one side of the point.
bool decimal_grammar(const std::string& s) {
  size_t i = 0, n = s.size();
  if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  while (i < n && is_digit(s[i])) ++i, ++digits;
  if (i < n && s[i] == '.') {
    ++i;
    while (i < n && is_digit(s[i])) ++i, ++digits;
  }
  // ".5" and "5." pass; ".", "+" and an empty text fail here.
  if (digits == 0) return false;
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    size_t exp = 0;
    while (i < n && is_digit(s[i])) ++i, ++exp;
    if (exp == 0) return false;
  }
  return i == n;
}

std::string unquote_value(const std::string& raw) {
  std::string v = trim(raw);
  if (!v.empty() && v[0] == '"') {
    const size_t close = v.rfind('"');
    // rfind gives 0 when the opening quote is the only one; otherwise the value ends at the last
    // quote, so "a"b" yields a"b.
    if (close > 0) return v.substr(1, close - 1);
    return v.substr(1);  // an unclosed quote runs to the end of the line
  }
  // A comment after an unquoted value starts at ';' or '#' after a space.
  for (size_t i = 1; i < v.size(); ++i) {
    // The space is required, so a;b ; note yields a;b with its inner separator kept.
    if ((v[i] == ';' || v[i] == '#') && is_space(v[i - 1])) return trim(v.substr(0, i));
  }
  return v;
}

bool needs_quotes(const std::string& v) {
  if (v.empty()) return false;
  if (is_space(v.front()) || is_space(v.back())) return true;
  return v.find_first_of(";#\"") != std::string::npos;
}

}  // namespace

Ini Ini::parse(const std::string& text) {
  Ini ini;
  std::string current;  // keys before any header go to ""
  size_t pos = 0;
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) pos = 3;
  // On the last line end becomes size(), pos goes one past it and the loop stops; a final '\n'
  // only adds an empty line.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    const std::string line = trim(text.substr(pos, end - pos));
    pos = end + 1;
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line[0] == '[') {
      const size_t close = line.find(']');
      if (close == std::string::npos) continue;
      current = trim(line.substr(1, close - 1));
      // The section is added even if no key follows, so an empty one survives a rewrite.
      if (!ini.find(current)) ini.sections_.push_back(Section{current, {}});
      continue;
    }
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = trim(line.substr(0, eq));
    if (key.empty()) continue;
    ini.set(current, key, unquote_value(line.substr(eq + 1)));
  }
  return ini;
}

std::string Ini::write() const {
  std::string out;
  bool first = true;
  for (const Section& s : sections_) {
    if (!first) out += "\n";
    first = false;
    // The section "" can do without a header only in first place. Further down it is written as
    // "[]", or its keys would read back as part of the section above.
    if (!s.name.empty() || &s != &sections_.front()) out += "[" + s.name + "]\n";
    for (const auto& [k, v] : s.keys) {
      out += k;
      out += "=";
      out += needs_quotes(v) ? "\"" + v + "\"" : v;
      out += "\n";
    }
  }
  return out;
}

Ini::Section* Ini::find(const std::string& section) {
  for (Section& s : sections_)
    if (s.name == section) return &s;
  return nullptr;
}

const Ini::Section* Ini::find(const std::string& section) const {
  for (const Section& s : sections_)
    if (s.name == section) return &s;
  return nullptr;
}

bool Ini::has_section(const std::string& section) const {
  return find(section) != nullptr;
}

bool Ini::has(const std::string& section, const std::string& key) const {
  return get(section, key).has_value();
}

std::optional<std::string> Ini::get(const std::string& section, const std::string& key) const {
  const Section* s = find(section);
  if (!s) return std::nullopt;
  for (const auto& [k, v] : s->keys)
    if (k == key) return v;
  return std::nullopt;
}

std::optional<double> Ini::get_real(const std::string& section, const std::string& key) const {
  const std::optional<std::string> v = get(section, key);
  if (!v) return std::nullopt;
  return parse_real(*v);
}

void Ini::set(const std::string& section, const std::string& key, const std::string& value) {
  Section* s = find(section);
  if (!s) {
    sections_.push_back(Section{section, {}});
    // Taken after the push, which may move the sections and leave older pointers dangling.
    s = &sections_.back();
  }
  for (auto& kv : s->keys) {
    if (kv.first == key) {
      kv.second = value;
      return;
    }
  }
  s->keys.emplace_back(key, value);
}

bool Ini::remove(const std::string& section, const std::string& key) {
  Section* s = find(section);
  if (!s) return false;
  for (auto it = s->keys.begin(); it != s->keys.end(); ++it) {
    if (it->first == key) {
      s->keys.erase(it);
      return true;
    }
  }
  return false;
}

std::string Ini::format_real(double value) {
  if (!std::isfinite(value) || value == 0) return "0";
  // The bound is 2^63, so the cast to int64_t cannot overflow; larger whole numbers go through the
  // stream below.
  if (value == std::floor(value) && std::fabs(value) < 9223372036854775808.0)
    return std::to_string(int64_t(value));
  // The fewest digits (15 to 17) that read back as exactly the same number, so a save and a
  // load change nothing, date-times included.
  std::string text;
  for (int digits = 15; digits <= 17; ++digits) {
    std::ostringstream os;
    os.imbue(std::locale::classic());
    os.precision(digits);
    os << value;
    text = os.str();
    // 0.1 stops at 15 digits; 0.1 + 0.2 prints as "0.3" at 15 and 16, which is another number, and
    // needs 17: "0.30000000000000004".
    if (parse_real(text) == value) break;
  }
  return text;
}

std::optional<double> Ini::parse_real(const std::string& text) {
  const std::string t = trim(text);
  // The stream alone would take "12 px" as 12, so the whole text is checked first; this also rules
  // out an empty t before t[0] is read.
  if (!decimal_grammar(t)) return std::nullopt;
  std::istringstream is(t[0] == '+' ? t.substr(1) : t);
  is.imbue(std::locale::classic());
  double v = 0;
  is >> v;
  if (is.fail() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<Ini> load_ini_from_file(Storage& storage, const std::string& name) {
  const std::optional<std::string> text = storage.read(name);
  // An empty file is a document without sections, not a missing one.
  if (!text) return std::nullopt;
  return Ini::parse(*text);
}

bool save_ini_to_file(Storage& storage, const std::string& name, const Ini& ini) {
  return storage.write_atomic(name, ini.write());
}

}  // namespace eng
