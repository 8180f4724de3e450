// Every input of the fuzzers' corpora (real save files, the scripts of the suite, and every
// finding) run through the fuzz targets' own body in the sanitizer build: the farm each leaves is
// sound, and saves to files that load back equal.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/fuzz_body.h"

namespace {

namespace fs = std::filesystem;

class CorpusReplay : public ::testing::TestWithParam<farmfuzz::Target> {};

TEST_P(CorpusReplay, EveryInputLeavesASoundFarm) {
  const fs::path dir = fs::path(PA_SOURCE_DIR) / "tests/fuzz/corpus" / farmfuzz::target_name(GetParam());
  std::vector<fs::path> inputs;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file()) inputs.push_back(e.path());
  std::sort(inputs.begin(), inputs.end());
  ASSERT_FALSE(inputs.empty()) << dir;
  for (const fs::path& p : inputs) {
    std::ifstream in(p, std::ios::binary);
    const std::string data(std::istreambuf_iterator<char>(in), {});
    for (const std::string& problem : farmfuzz::run_input(GetParam(), data))
      ADD_FAILURE() << p.filename().string() << ": " << problem;
  }
}

INSTANTIATE_TEST_SUITE_P(Fuzz, CorpusReplay,
                         ::testing::Values(farmfuzz::Target::plants, farmfuzz::Target::plots,
                                           farmfuzz::Target::settings, farmfuzz::Target::script),
                         [](const auto& info) { return std::string(farmfuzz::target_name(info.param)); });

}  // namespace
