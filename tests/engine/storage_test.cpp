/*
 * Checks the storage that keeps named files in one folder, and its in-memory twin. A write goes to
 * a temporary file first and is then renamed over the target, so a crash or a refusal leaves the
 * old file whole; the tests look into the folder directly to see both steps. Faults given to the
 * storage bring about the crash and the read-only state. Each folder test works in a fresh
 * directory made by the fixture.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/file_storage.h"
#include "engine/json.h"

namespace {

namespace fs = std::filesystem;

class FileStorageTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so the pattern must be a writable string;
    // afterwards it holds the real path.
    std::string pattern = (fs::path(testing::TempDir()) / "pa_storage_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    dir_ = root_ / "deep" / "saves";  // the storage makes these on the first write
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  // Reads past the storage class, so a test sees the bytes on disk whatever read() reports. A
  // missing file gives an empty string.
  std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // Names come in no fixed order, so callers sort or only count them. With the error_code a
  // missing folder gives an empty list.
  std::vector<std::string> listing() {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir_, ec)) out.push_back(e.path().filename());
    return out;
  }
  fs::path root_, dir_;
};

TEST_F(FileStorageTest, WritesReadsAndReplacesWhole) {
  eng::FileStorage s(dir_.string());
  EXPECT_FALSE(s.exists("a.sav"));
  EXPECT_EQ(s.read("a.sav"), std::nullopt);

  // The explicit length keeps the zero byte and what follows it: 3 + 1 + 3 + 1 = 8.
  const std::string bytes("one\0two\n", 8);
  ASSERT_TRUE(s.write_atomic("a.sav", bytes));
  EXPECT_TRUE(fs::is_directory(dir_));
  EXPECT_TRUE(s.exists("a.sav"));
  EXPECT_EQ(s.read("a.sav"), bytes);
  EXPECT_EQ(slurp(dir_ / "a.sav"), bytes);

  ASSERT_TRUE(s.write_atomic("a.sav", "x"));  // shorter: nothing of the old file remains
  EXPECT_EQ(s.read("a.sav"), "x");
  ASSERT_TRUE(s.write_atomic("empty", ""));
  EXPECT_EQ(s.read("empty"), "");
  EXPECT_EQ(listing().size(), 2u) << "no temporary file is left behind";
}

TEST_F(FileStorageTest, RemoveAndRename) {
  eng::FileStorage s(dir_.string());
  ASSERT_TRUE(s.write_atomic("a", "1"));
  ASSERT_TRUE(s.write_atomic("b", "2"));
  EXPECT_TRUE(s.rename("a", "b"));  // replaces the target
  EXPECT_FALSE(s.exists("a"));
  EXPECT_EQ(s.read("b"), "1");
  EXPECT_FALSE(s.rename("missing", "c"));
  EXPECT_TRUE(s.remove("b"));
  EXPECT_FALSE(s.remove("b"));
  EXPECT_FALSE(s.exists("b"));
}

TEST_F(FileStorageTest, AFolderIsNotAFile) {
  eng::FileStorage s(dir_.string());
  fs::create_directories(dir_ / "sub");
  EXPECT_FALSE(s.exists("sub"));
  EXPECT_EQ(s.read("sub"), std::nullopt);
}

TEST_F(FileStorageTest, FailedWriteLeavesNothingBehind) {
  eng::FileStorage s(dir_.string());
  // A folder squatting on the name itself makes the rename fail; the temporary file goes.
  fs::create_directories(dir_ / "a.sav" / "inside");
  EXPECT_FALSE(s.write_atomic("a.sav", "new"));
  EXPECT_TRUE(fs::is_directory(dir_ / "a.sav"));
  EXPECT_EQ(listing().size(), 1u);

  // A storage folder that cannot be made.
  std::ofstream(root_ / "plainfile") << "x";
  // A folder cannot be made below a regular file, so creating the path fails before there is
  // anything to write to.
  eng::FileStorage bad((root_ / "plainfile" / "saves").string());
  EXPECT_FALSE(bad.write_atomic("a.sav", "new"));
}

// Whatever squats on a temporary name, the write goes to a fresh file of its own: no link is
// followed and nothing outside the folder is touched.
TEST_F(FileStorageTest, TheTemporaryFileIsAlwaysAFreshFileOfItsOwn) {
  const fs::path outside = root_ / "outside.txt";
  const std::string tmp = eng::FileStorage::temp_name("a.sav");
  const std::string next = tmp + "-" + std::to_string(getpid()) + "-1";  // the first one it tries
  struct Case {
    const char* what;
    std::function<void()> squat;
  } const cases[] = {
      {"a link at the old fixed name", [&] { fs::create_symlink(outside, dir_ / tmp); }},
      {"a link at the next unique name", [&] { fs::create_symlink(outside, dir_ / next); }},
      {"a dangling link at the next unique name",
       [&] { fs::create_symlink(root_ / "nowhere", dir_ / next); }},
      {"a folder at the old fixed name", [&] { fs::create_directory(dir_ / tmp); }},
      {"a file at the next unique name", [&] { std::ofstream(dir_ / next) << "theirs"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case begins with an empty folder, since a squatter left from the case before would take
    // a name too. remove_all deletes links without following them.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::ofstream(outside) << "precious";
    c.squat();
    eng::FileStorage s(dir_.string());
    ASSERT_TRUE(s.write_atomic("a.sav", "new"));
    EXPECT_EQ(s.read("a.sav"), "new");
    // Renaming a link into place could also read back as new, so the result has to be a file
    // itself.
    EXPECT_FALSE(fs::is_symlink(dir_ / "a.sav"));
    EXPECT_EQ(slurp(outside), "precious");
    // Writing through the dangling link would have created its target.
    EXPECT_FALSE(fs::exists(root_ / "nowhere"));
  }
}

TEST_F(FileStorageTest, LeftoverTemporariesAreRemovedAndLinksAreNotFollowed) {
  fs::create_directories(dir_);
  const fs::path outside = root_ / "outside.txt";
  std::ofstream(outside) << "precious";
  std::ofstream(dir_ / ".objects.sav.tmp") << "old style";
  std::ofstream(dir_ / ".objects2.sav.tmp-123-4") << "interrupted";
  fs::create_symlink(outside, dir_ / ".variables.ini.tmp-9-9");
  fs::create_directory(dir_ / ".keep.tmp");  // a folder is no file of ours
  std::ofstream(dir_ / "objects.sav") << "kept";
  std::ofstream(dir_ / ".objects.sav.tmpfile") << "not ours";
  std::ofstream(dir_ / "x.tmp") << "not hidden";
  eng::FileStorage s(dir_.string());
  // The three names that go begin with a dot and end in .tmp, or in .tmp- with two numbers. The
  // link is deleted itself, so the file it points to stays.
  s.remove_leftovers();
  std::vector<std::string> left = listing();
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{".keep.tmp", ".objects.sav.tmpfile", "objects.sav", "x.tmp"}));
  EXPECT_EQ(slurp(outside), "precious");
}

TEST_F(FileStorageTest, SeveralFilesAreAllWrittenBeforeAnyIsReplaced) {
  GTEST_FLAG_SET(death_test_style, "fast");
  eng::FileStorage s(dir_.string());
  const std::vector<std::pair<std::string, std::string>> old_files = {{"a", "old a"}, {"b", "old b"}, {"c", "old c"}};
  ASSERT_TRUE(s.write_atomic_all(old_files));
  // Dying after the writes, before the first rename: every old file stands, every new one is
  // whole in its temporary file.
  EXPECT_EXIT(
      {
        eng::FileStorage dying(dir_.string(), eng::StorageFault::AfterWrite);
        dying.write_atomic_all({{"a", "new a"}, {"b", "new b"}, {"c", "new c"}});
      },
      testing::ExitedWithCode(3), "");
  for (const auto& [name, data] : old_files) EXPECT_EQ(s.read(name), data);
  // No stored name here begins with a dot, so a leading dot marks a temporary file. The contents
  // are compared, because the names hold a process id.
  std::vector<std::string> temps;
  for (const std::string& n : listing())
    if (n[0] == '.') temps.push_back(slurp(dir_ / n));
  std::sort(temps.begin(), temps.end());
  EXPECT_EQ(temps, (std::vector<std::string>{"new a", "new b", "new c"}));
  s.remove_leftovers();
  EXPECT_EQ(listing().size(), 3u);

  ASSERT_TRUE(s.write_atomic_all({{"a", "new a"}, {"b", "new b"}}));
  EXPECT_EQ(s.read("a"), "new a");
  EXPECT_EQ(s.read("b"), "new b");
  EXPECT_EQ(s.read("c"), "old c");
  // One bad name refuses the whole set.
  EXPECT_FALSE(s.write_atomic_all({{"a", "x"}, {"../b", "x"}}));
  // The good name stands before the bad one, so an unchanged a shows that the names are checked
  // before anything is replaced.
  EXPECT_EQ(s.read("a"), "new a");
  EXPECT_EQ(listing().size(), 3u);
}

TEST_F(FileStorageTest, ABoundedReadStopsJustPastTheBound) {
  eng::FileStorage s(dir_.string());
  ASSERT_TRUE(s.write_atomic("big", std::string(200000, 'x')));
  struct Case {
    // got is the smaller of limit + 1 and the file size. The one extra byte lets a caller tell a
    // file that is too big from one that just fits: limit 199999 returns 200000 bytes, more than
    // asked, while limit 200000 returns no more than the limit.
    size_t limit, got;
  } const cases[] = {{0, 1}, {10, 11}, {199999, 200000}, {200000, 200000}, {1 << 20, 200000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit);
    EXPECT_EQ(s.read_at_most("big", c.limit)->size(), c.got);
  }
  EXPECT_EQ(s.read_at_most("missing", 10), std::nullopt);
  eng::MemoryStorage m;
  m.write_atomic("big", std::string(100, 'x'));
  EXPECT_EQ(m.read_at_most("big", 10)->size(), 11u);
  EXPECT_EQ(m.read_at_most("big", 100)->size(), 100u);
}

TEST_F(FileStorageTest, ReadOnlyRefusesEveryChange) {
  eng::FileStorage s(dir_.string());
  ASSERT_TRUE(s.write_atomic("a.sav", "old"));
  // Set after the first write, which needs a working storage; reading goes on as before.
  s.set_fault(eng::StorageFault::ReadOnly);
  EXPECT_FALSE(s.write_atomic("a.sav", "new"));
  EXPECT_FALSE(s.write_atomic("b.sav", "new"));
  EXPECT_FALSE(s.remove("a.sav"));
  EXPECT_FALSE(s.rename("a.sav", "c.sav"));
  EXPECT_EQ(s.read("a.sav"), "old");
  EXPECT_FALSE(s.exists("b.sav"));
  EXPECT_FALSE(s.exists("c.sav"));
  EXPECT_EQ(listing().size(), 1u);
}

TEST_F(FileStorageTest, CrashBeforeTheRenameLeavesTheOldFile) {
  // Forked, not re-run: the child must see this test's own folder.
  GTEST_FLAG_SET(death_test_style, "fast");
  eng::FileStorage s(dir_.string());
  const std::string old_text = R"({"ROOT":[{"obj":"oSoil","x":32,"y":64,"image_index":0}]})";
  ASSERT_TRUE(eng::save_string_to_file(s, "objects2.sav", old_text));

  EXPECT_EXIT(
      {
        eng::FileStorage dying(dir_.string(), eng::StorageFault::AfterWrite);
        eng::save_string_to_file(dying, "objects2.sav", R"({"ROOT":[]})");
      },
      testing::ExitedWithCode(3), "");

  // The old file is whole and still loads; the new text sits only in the temporary file.
  eng::FileStorage after(dir_.string());
  const std::optional<eng::Json> j = eng::load_json_from_file(after, "objects2.sav");
  ASSERT_TRUE(j.has_value());
  EXPECT_EQ((*j)["ROOT"].size(), 1u);
  std::vector<std::string> names = listing();
  ASSERT_EQ(names.size(), 2u);
  const std::string tmp = names[0] == "objects2.sav" ? names[1] : names[0];
  // rfind at position 0 tests for a prefix; the rest of the name, process id and counter, varies.
  EXPECT_EQ(tmp.rfind(eng::FileStorage::temp_name("objects2.sav") + "-", 0), 0u) << tmp;
  // Saving a string adds a zero byte: 11 characters of text and the terminator make 12.
  EXPECT_EQ(slurp(dir_ / tmp), std::string("{\"ROOT\":[]}\0", 12));
  // The next save goes through beside the leftover, and the leftover is removed.
  ASSERT_TRUE(eng::save_string_to_file(after, "objects2.sav", R"({"ROOT":[]})"));
  EXPECT_EQ((*eng::load_json_from_file(after, "objects2.sav"))["ROOT"].size(), 0u);
  after.remove_leftovers();
  EXPECT_EQ(listing().size(), 1u);
}

// Shared by the folder and the memory tests, so both have to refuse the same names. Among them are
// parent steps, separators of either kind, an absolute path, an embedded zero byte and the empty
// name; a..b is refused although it would stay in the folder.
const std::vector<std::string>& bad_names() {
  static const std::vector<std::string> names = {"",
                                                 ".",
                                                 "..",
                                                 "../escape",
                                                 "sub/file",
                                                 "sub\\file",
                                                 "/etc/escape",
                                                 "a..b",
                                                 std::string("nul\0byte", 8),
                                                 "./escape"};
  return names;
}

TEST_F(FileStorageTest, NamesThatLeaveTheFolderAreRefused) {
  eng::FileStorage s(dir_.string());
  ASSERT_TRUE(s.write_atomic("real", "1"));
  fs::create_directories(dir_ / "sub");
  // This is where ../escape leads from dir_. The file exists, so a read that let the name through
  // would return text instead of nothing.
  std::ofstream(root_ / "deep" / "escape") << "outside";
  for (const std::string& name : bad_names()) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(eng::valid_storage_name(name));
    EXPECT_FALSE(s.write_atomic(name, "x"));
    EXPECT_EQ(s.read(name), std::nullopt);
    EXPECT_FALSE(s.exists(name));
    EXPECT_FALSE(s.remove(name));
    EXPECT_FALSE(s.rename("real", name));
    EXPECT_FALSE(s.rename(name, "real2"));
  }
  EXPECT_EQ(slurp(root_ / "deep" / "escape"), "outside");
  // sub exists, so sub/file could have been written if the name were let through.
  EXPECT_TRUE(fs::is_empty(dir_ / "sub"));
  EXPECT_EQ(s.read("real"), "1");
  EXPECT_TRUE(eng::valid_storage_name("variables.ini"));
  EXPECT_TRUE(eng::valid_storage_name(".hidden"));
}

TEST(MemoryStorage, BehavesLikeAFolder) {
  eng::MemoryStorage s;
  EXPECT_EQ(s.read("a"), std::nullopt);
  ASSERT_TRUE(s.write_atomic("a", std::string("x\0y", 3)));
  EXPECT_EQ(s.read("a"), std::string("x\0y", 3));
  EXPECT_TRUE(s.rename("a", "b"));
  EXPECT_FALSE(s.exists("a"));
  EXPECT_EQ(s.read("b"), std::string("x\0y", 3));
  EXPECT_TRUE(s.remove("b"));
  EXPECT_FALSE(s.remove("b"));
  for (const std::string& name : bad_names()) EXPECT_FALSE(s.write_atomic(name, "x")) << name;
  // Only the first write counts: the ten refused names, the rename and the removals add nothing.
  EXPECT_EQ(s.writes(), 1);

  ASSERT_TRUE(s.write_atomic("c", "old"));
  s.set_fault(eng::StorageFault::ReadOnly);
  EXPECT_FALSE(s.write_atomic("c", "new"));
  EXPECT_FALSE(s.remove("c"));
  EXPECT_FALSE(s.rename("c", "d"));
  EXPECT_EQ(s.read("c"), "old");
  EXPECT_EQ(s.files().size(), 1u);
}

TEST(StorageFault, ParsesTheCommandLineSpellings) {
  EXPECT_EQ(eng::parse_storage_fault("none"), eng::StorageFault::None);
  EXPECT_EQ(eng::parse_storage_fault("after-write"), eng::StorageFault::AfterWrite);
  EXPECT_EQ(eng::parse_storage_fault("readonly"), eng::StorageFault::ReadOnly);
  EXPECT_EQ(eng::parse_storage_fault("read-only"), eng::StorageFault::ReadOnly);
  // An unknown word gives nothing instead of None, so a mistyped option can be told from no fault.
  EXPECT_EQ(eng::parse_storage_fault("sometimes"), std::nullopt);
  EXPECT_EQ(eng::parse_storage_fault(""), std::nullopt);
}

}  // namespace
