#include <gtest/gtest.h>

#include <cstdlib>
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
    std::string pattern = (fs::path(testing::TempDir()) / "pa_storage_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    dir_ = root_ / "deep" / "saves";  // the storage makes these on the first write
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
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

TEST_F(FileStorageTest, FailedWriteKeepsTheOldFile) {
  eng::FileStorage s(dir_.string());
  ASSERT_TRUE(s.write_atomic("a.sav", "old"));
  // A folder squatting on the temporary name makes the write fail before anything is replaced.
  fs::create_directory(dir_ / eng::FileStorage::temp_name("a.sav"));
  EXPECT_FALSE(s.write_atomic("a.sav", "new"));
  EXPECT_EQ(s.read("a.sav"), "old");

  // A storage folder that cannot be made.
  std::ofstream(root_ / "plainfile") << "x";
  eng::FileStorage bad((root_ / "plainfile" / "saves").string());
  EXPECT_FALSE(bad.write_atomic("a.sav", "new"));
}

TEST_F(FileStorageTest, ReadOnlyRefusesEveryChange) {
  eng::FileStorage s(dir_.string());
  ASSERT_TRUE(s.write_atomic("a.sav", "old"));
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
  EXPECT_EQ(slurp(dir_ / eng::FileStorage::temp_name("objects2.sav")),
            std::string("{\"ROOT\":[]}\0", 12));
  // The next save goes through over the leftover.
  ASSERT_TRUE(eng::save_string_to_file(after, "objects2.sav", R"({"ROOT":[]})"));
  EXPECT_EQ((*eng::load_json_from_file(after, "objects2.sav"))["ROOT"].size(), 0u);
  EXPECT_EQ(listing().size(), 1u);
}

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
  EXPECT_EQ(eng::parse_storage_fault("sometimes"), std::nullopt);
  EXPECT_EQ(eng::parse_storage_fault(""), std::nullopt);
}

}  // namespace
