// A libFuzzer target; PA_FUZZ_TARGET names the input it takes (plants, plots, settings, script).
// Any problem the input leaves in the farm is printed and ends the run as a crash, so libFuzzer
// keeps the input.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzz_body.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const farmfuzz::Target target = *farmfuzz::target_named(PA_FUZZ_TARGET);
  const farmcheck::Problems problems =
      farmfuzz::run_input(target, std::string_view(reinterpret_cast<const char*>(data), size));
  for (const std::string& p : problems) std::fprintf(stderr, "fuzz %s: %s\n", PA_FUZZ_TARGET, p.c_str());
  if (!problems.empty()) std::abort();
  return 0;
}
