#pragma once
// INI documents: sections of key = value lines, both kept in the order they first appear, so
// a file is written back in the order it was read or built.
//
// Reading is tolerant: LF or CRLF line ends, a UTF-8 byte-order mark, spaces around names, '='
// and values, whole-line comments starting with ';' or '#', a comment after an unquoted value
// when ';' or '#' follows a space, and values in double quotes (taken as they stand, the quotes
// removed). Keys before any section header belong to the section "". Names are case-sensitive.
// A repeated key takes the later value and keeps its first place; a repeated section continues
// the first one. Lines that are neither are skipped.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform.h"

namespace eng {

class Ini {
 public:
  struct Section {
    std::string name;
    std::vector<std::pair<std::string, std::string>> keys;
  };

  static Ini parse(const std::string& text);
  // "[section]" lines, "key=value" lines and an empty line between sections, LF line ends.
  // Values that would not read back as they are (spaces at either end, ';', '#' or '"') are
  // written in double quotes.
  std::string write() const;

  bool has_section(const std::string& section) const;
  bool has(const std::string& section, const std::string& key) const;
  std::optional<std::string> get(const std::string& section, const std::string& key) const;
  // The value as a decimal number; nullopt when missing or not a number (hex, "nan", "inf",
  // trailing text and numbers too large for a double are not numbers).
  std::optional<double> get_real(const std::string& section, const std::string& key) const;
  double get_real(const std::string& section, const std::string& key, double fallback) const {
    return get_real(section, key).value_or(fallback);
  }
  // Replaces the value in place, or appends the key (and the section) at the end.
  void set(const std::string& section, const std::string& key, const std::string& value);
  void set_real(const std::string& section, const std::string& key, double value) {
    set(section, key, format_real(value));
  }
  bool remove(const std::string& section, const std::string& key);
  const std::vector<Section>& sections() const { return sections_; }
  bool empty() const { return sections_.empty(); }

  // The text written for a real, the same in every locale: a whole number (below 2^63 in size)
  // as an integer ("150", "-3"), anything else with the fewest significant digits (15 to 17)
  // that read back as exactly the same number ("45123.5", "0.1", "1e-07", "1.5e+20"); -0 as
  // "0", and NaN or infinity as "0" since nothing could read them back.
  static std::string format_real(double value);
  // Parses a decimal number as `get_real` does.
  static std::optional<double> parse_real(const std::string& text);

 private:
  Section* find(const std::string& section);
  const Section* find(const std::string& section) const;
  std::vector<Section> sections_;
};

// The named file as an INI document; nullopt when it is missing.
std::optional<Ini> load_ini_from_file(Storage& storage, const std::string& name);
// Writes the document as the named file, replacing it whole (atomically).
bool save_ini_to_file(Storage& storage, const std::string& name, const Ini& ini);

}  // namespace eng
