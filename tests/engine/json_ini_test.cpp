/*
 * Checks how JSON and INI text is written to storage and read back, using an in-memory storage so
 * that raw bytes can be inspected and faults switched on. The JSON half fixes the trailing zero
 * byte, which inputs load, and accessors that return an empty optional on a wrong type. The INI
 * half covers tolerant parsing, key order, quoting and the text form of numbers. Most round trips
 * go object to text to object and compare both ends, so a change to a writer usually needs a
 * matching change to its reader.
 */
#include <gtest/gtest.h>

#include <locale>
#include <string>

#include "engine/file_storage.h"
#include "engine/ini.h"
#include "engine/json.h"

namespace {

using eng::Ini;
using eng::Json;

TEST(JsonFiles, SavedTextEndsWithOneZeroByte) {
  eng::MemoryStorage s;
  ASSERT_TRUE(eng::save_string_to_file(s, "objects.sav", "{\"ROOT\":[]}"));
  const std::string raw = *s.read("objects.sav");
  // The explicit length of 12 is 11 characters plus the zero; without it the string would be built
  // only up to the zero.
  EXPECT_EQ(raw, std::string("{\"ROOT\":[]}\0", 12));
  // UTF-8 text keeps its byte length: text + 1.
  ASSERT_TRUE(eng::save_string_to_file(s, "u", "\"\xC3\xA9\""));
  // Two quotes and the two bytes of one accented letter make 4, and the closing zero makes 5.
  EXPECT_EQ(s.read("u")->size(), 5u);
}

TEST(JsonFiles, RoundTripKeepsEveryValue) {
  eng::MemoryStorage s;
  Json root;
  root["ROOT"] = Json::array();
  root["ROOT"].push_back({{"obj", "oTomato"},
                          {"x", 64},
                          {"y", 96},
                          {"growtime", 0.1},
                          {"timesaved", 45123.4567891234},
                          {"foodinside", -3}});
  root["ROOT"].push_back({{"obj", "oSoil"}, {"x", 0}, {"y", 0}, {"image_index", 2}});
  ASSERT_TRUE(eng::save_string_to_file(s, "objects.sav", eng::json_text(root)));
  const std::optional<Json> back = eng::load_json_from_file(s, "objects.sav");
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, root);
  // Compared with ==, not a tolerance: the text must carry enough digits to rebuild the same
  // double.
  EXPECT_EQ(eng::json_real((*back)["ROOT"][0], "timesaved"), 45123.4567891234);

  Json empty = {{"ROOT", Json::array()}};
  ASSERT_TRUE(eng::save_string_to_file(s, "objects2.sav", eng::json_text(empty)));
  // An empty list has to come back as an empty array, not as null or as a file that failed to
  // load.
  EXPECT_EQ(eng::load_json_from_file(s, "objects2.sav"), empty);
}

TEST(JsonFiles, WhatCountsAsUnusable) {
  // Rows with a zero byte pass their length by hand, since a plain literal would be cut at that
  // byte. The text ends at the first zero, which explains two rows: garbage after it is ignored,
  // while a zero inside the object leaves only an unfinished {"a" and fails.
  struct Case {
    const char* name;
    std::string raw;
    bool loads;
  };
  const Case cases[] = {
      {"with zero byte", std::string("{\"a\":1}\0", 8), true},
      {"without zero byte", "{\"a\":1}", true},
      {"junk after the zero byte", std::string("{\"a\":1}\0garbage{", 16), true},
      {"spaces and newlines", std::string("\r\n { \"a\" : 1 } \n\0", 17), true},
      {"empty file", "", false},
      {"only the zero byte", std::string("\0", 1), false},
      {"cut short", std::string("{\"ROOT\":[{\"x\":1", 15), false},
      {"not JSON", "[savegame]\ngold=5\n", false},
      {"two values", "{} {}", false},
      {"bad UTF-8", "{\"obj\":\"\xFF\xFE\"}", false},
      {"zero byte inside", std::string("{\"a\"\0:1}", 8), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::MemoryStorage s;
    // Written straight to storage, because save_string_to_file would add its own zero byte and
    // spoil the rows that lack one.
    ASSERT_TRUE(s.write_atomic("f", c.raw));
    const std::optional<Json> j = eng::load_json_from_file(s, "f");
    EXPECT_EQ(j.has_value(), c.loads);
    if (c.loads) {
      // Every row that loads holds a = 1, so one check serves them all.
      EXPECT_EQ((*j)["a"], 1);
    }
  }
  eng::MemoryStorage none;
  // A missing file gives the same empty result as an unusable one, so callers need a single test
  // for both.
  EXPECT_EQ(eng::load_json_from_file(none, "missing.sav"), std::nullopt);
}

TEST(JsonFiles, TextOfBadUtf8DoesNotThrow) {
  Json j = {{"obj", std::string("o\xFFx")}};
  std::string text;
  // The assignment sits inside the macro so that the text can be examined afterwards.
  EXPECT_NO_THROW(text = eng::json_text(j));
  // These three bytes are U+FFFD, the replacement character, which stands in for the invalid byte.
  EXPECT_NE(text.find("\xEF\xBF\xBD"), std::string::npos);
}

TEST(JsonFiles, MemberAccessors) {
  const Json rec = {{"x", 32}, {"y", -1.5}, {"obj", "oSoil"}, {"flag", true}, {"n", nullptr}};
  // An integer reads as a real, but nothing else is converted: a string, a boolean, null and an
  // absent member all give nullopt.
  EXPECT_EQ(eng::json_real(rec, "x"), 32);
  EXPECT_EQ(eng::json_real(rec, "y"), -1.5);
  EXPECT_EQ(eng::json_real(rec, "obj"), std::nullopt);
  EXPECT_EQ(eng::json_real(rec, "flag"), std::nullopt);
  EXPECT_EQ(eng::json_real(rec, "n"), std::nullopt);
  EXPECT_EQ(eng::json_real(rec, "missing"), std::nullopt);
  // Asking an array for a member by name gives nullopt too, rather than throwing.
  EXPECT_EQ(eng::json_real(Json::array({1, 2}), "x"), std::nullopt);
  EXPECT_EQ(eng::json_string(rec, "obj"), "oSoil");
  EXPECT_EQ(eng::json_string(rec, "x"), std::nullopt);
}

TEST(Ini, ReadsTolerantly) {
  // Each line carries one oddity: a byte order mark before the first comment, CRLF endings,
  // padding around names, quotes, an unfinished header, and a last line with no newline.
  const std::string text =
      "\xEF\xBB\xBF; written by hand\r\n"
      "top = level\r\n"
      "\r\n"
      "  [ savegame ]  \r\n"
      "# a comment\r\n"
      "gold=8\r\n"
      "  gems   =   12.5  \r\n"
      "name = \"  spaced ; kept  \"\r\n"
      "quoted=\"150\"\r\n"
      "note = hello ; trailing comment\r\n"
      "hash=a#b\r\n"
      "empty=\r\n"
      "not a key line\r\n"
      "[broken\r\n"
      "gold = 9\r\n"
      "[other]\n"
      "k=v";
  const Ini ini = Ini::parse(text);
  // Keys ahead of any header belong to the section with the empty name.
  EXPECT_EQ(ini.get("", "top"), "level");
  // The unfinished "[broken" header is skipped and opens no section, so the gold = 9 below it
  // still lands in savegame and replaces the 8.
  EXPECT_EQ(ini.get("savegame", "gold"), "9") << "a repeated key takes the later value";
  EXPECT_EQ(ini.get_real("savegame", "gems"), 12.5);
  // Quotes protect both the outer spaces and the semicolon, which in the unquoted note value
  // starts a comment.
  EXPECT_EQ(ini.get("savegame", "name"), "  spaced ; kept  ");
  EXPECT_EQ(ini.get_real("savegame", "quoted"), 150);
  EXPECT_EQ(ini.get("savegame", "note"), "hello");
  // A # with no space before it is part of the value.
  EXPECT_EQ(ini.get("savegame", "hash"), "a#b");
  // A key with nothing after the equals sign exists with an empty value, unlike an absent key,
  // which gives nullopt.
  EXPECT_EQ(ini.get("savegame", "empty"), "");
  EXPECT_EQ(ini.get("other", "k"), "v");
  EXPECT_EQ(ini.get("savegame", "k"), std::nullopt);
  EXPECT_EQ(ini.get("nosuch", "gold"), std::nullopt);
  EXPECT_FALSE(ini.has("savegame", "Gold")) << "names are case-sensitive";
  // The three are the unnamed section, savegame and other.
  ASSERT_EQ(ini.sections().size(), 3u);
  // gold counts once although it appears twice; with gems, name, quoted, note, hash and empty that
  // makes 7.
  EXPECT_EQ(ini.sections()[1].keys.size(), 7u);
}

TEST(Ini, KeepsKeyOrderThroughWriteAndRead) {
  const char* order[] = {"cust1", "cust2",  "timesaved", "lastchest", "gold",
                         "level", "tomato", "wheat",     "apple"};
  Ini ini;
  double v = 1;
  // v++ gives every key its own value: cust1 is 1, cust2 is 2, and gold is 5 until it is replaced
  // below.
  for (const char* k : order) ini.set_real("savegame", k, v++);
  ini.set_real("savegame", "gold", 999);  // replaced in place, not moved to the end
  // b goes in before a, so a writer that sorted its keys would be caught.
  ini.set("meta", "b", "2");
  ini.set("meta", "a", "1");

  const Ini back = Ini::parse(ini.write());
  ASSERT_EQ(back.sections().size(), 2u);
  const auto& keys = back.sections()[0].keys;
  // Still nine keys: setting gold a second time added none.
  ASSERT_EQ(keys.size(), std::size(order));
  for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(keys[i].first, order[i]);
  EXPECT_EQ(back.get_real("savegame", "gold"), 999);
  EXPECT_EQ(back.sections()[1].keys[0].first, "b");
  EXPECT_EQ(back.write(), ini.write());
  // rfind with position 0 can match only at the start, so this is a starts-with test.
  EXPECT_EQ(ini.write().rfind("[savegame]\ncust1=1\ncust2=2\n", 0), 0u);
}

TEST(Ini, ValuesThatNeedQuotesSurviveARoundTrip) {
  Ini ini;
  // Written bare, these would be damaged on reading: outer spaces trimmed, text after a comment
  // sign cut, the quotes of "q" stripped. The last two check that an empty value and an equals
  // sign inside a value survive.
  const std::string values[] = {" lead", "trail ", "semi;colon", "x #y", "\"q\"", "", "a=b"};
  int i = 0;
  for (const std::string& v : values) ini.set("s", "k" + std::to_string(i++), v);
  const Ini back = Ini::parse(ini.write());
  i = 0;
  for (const std::string& v : values) EXPECT_EQ(back.get("s", "k" + std::to_string(i++)), v);
}

TEST(Ini, RemoveAndSections) {
  Ini ini = Ini::parse("[a]\nx=1\ny=2\n[b]\nz=3\n");
  EXPECT_TRUE(ini.remove("a", "x"));
  // The key is already gone, and false reports that nothing was removed; a missing section gives
  // the same answer.
  EXPECT_FALSE(ini.remove("a", "x"));
  EXPECT_FALSE(ini.remove("c", "x"));
  // The writer puts one blank line between sections even though the input had none.
  EXPECT_EQ(ini.write(), "[a]\ny=2\n\n[b]\nz=3\n");
  EXPECT_TRUE(ini.has_section("b"));
  EXPECT_FALSE(ini.has_section("c"));
  EXPECT_TRUE(Ini::parse("").empty());
}

TEST(Ini, RealsParseOnlyFromDecimalText) {
  struct Case {
    const char* text;
    // nullopt marks text that must be refused as a whole. A number followed by anything but spaces
    // is not cut short to its valid part, so 12abc is not 12, and 1e999 is refused because it
    // overflows a double.
    std::optional<double> value;
  };
  const Case cases[] = {
      {"150", 150},
      {"-3.5", -3.5},
      {"+2", 2},
      {" 7 ", 7},
      {"1e3", 1000},
      {"2.5E-1", 0.25},
      {".5", 0.5},
      {"5.", 5},
      {"45123.4567891234", 45123.4567891234},
      {"0", 0},
      {"", std::nullopt},
      {"abc", std::nullopt},
      {"0x10", std::nullopt},
      {"nan", std::nullopt},
      {"inf", std::nullopt},
      {"1e999", std::nullopt},
      {"12abc", std::nullopt},
      {"1,5", std::nullopt},
      {"-", std::nullopt},
      {".", std::nullopt},
      {"1e", std::nullopt},
      {"1 2", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Ini ini;
    ini.set("savegame", "v", c.text);
    // The lookup through a section and the bare parser must agree on every row.
    EXPECT_EQ(ini.get_real("savegame", "v"), c.value);
    EXPECT_EQ(Ini::parse_real(c.text), c.value);
  }
  Ini ini;
  EXPECT_EQ(ini.get_real("savegame", "landcost"), std::nullopt);
  // The third argument is returned when the key is absent.
  EXPECT_EQ(ini.get_real("savegame", "landcost", 150), 150);
}

TEST(Ini, RealFormat) {
  struct Case {
    double value;
    const char* text;
  };
  // The shortest digits that read back are used, so 0.1 stays 0.1. Whole numbers such as 1e18 are
  // written out, while 1.5e20 takes an exponent. Negative zero, NaN and infinity all become 0, so
  // no text is written that the parser would refuse.
  const Case cases[] = {
      {150, "150"},
      {-3, "-3"},
      {0, "0"},
      {-0.0, "0"},
      {0.1, "0.1"},
      {45123.5, "45123.5"},
      {1.0 / 3, "0.3333333333333333"},
      {1e-7, "1e-07"},
      {1e18, "1000000000000000000"},
      {1.5e20, "1.5e+20"},
      {std::nan(""), "0"},
      {HUGE_VAL, "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(Ini::format_real(c.value), c.text) << c.text;

  // Every real comes back exactly, date-times included.
  for (double v : {45123.123456789012, 46000.000011574074, 0.1 + 0.2, 1.0 / 7})
    EXPECT_EQ(*Ini::parse_real(Ini::format_real(v)), v) << Ini::format_real(v);
}

// A locale that writes decimal commas and groups thousands must not reach the files.
struct CommaPunct : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // The character value 3 means groups of three, so a stream using this locale would write
  // 12345.25 as 12.345,25.
  std::string do_grouping() const override { return "\3"; }
};

TEST(Ini, NumbersIgnoreTheGlobalLocale) {
  // The locale owns the facet and deletes it, so the bare new needs no matching delete.
  const std::locale old = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
  const std::string text = Ini::format_real(12345.25);
  const std::optional<double> back = Ini::parse_real("12345.25");
  // Put back before the checks, so that neither their output nor later tests run under the odd
  // locale.
  std::locale::global(old);
  EXPECT_EQ(text, "12345.25");
  EXPECT_EQ(back, 12345.25);
}

TEST(Ini, FilesThroughStorage) {
  eng::MemoryStorage s;
  EXPECT_EQ(eng::load_ini_from_file(s, "variables.ini"), std::nullopt);
  Ini ini;
  ini.set_real("savegame", "gold", 8);
  ini.set_real("savegame", "timesaved", 45000.75);
  ASSERT_TRUE(eng::save_ini_to_file(s, "variables.ini", ini));
  // Unlike the JSON files, an INI file ends with its last newline and gets no zero byte.
  EXPECT_EQ(*s.read("variables.ini"), "[savegame]\ngold=8\ntimesaved=45000.75\n");
  const std::optional<Ini> back = eng::load_ini_from_file(s, "variables.ini");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->get_real("savegame", "timesaved"), 45000.75);
  // With the storage made read-only, the failed write has to reach the caller as false.
  s.set_fault(eng::StorageFault::ReadOnly);
  EXPECT_FALSE(eng::save_ini_to_file(s, "variables.ini", ini));
}

}  // namespace
