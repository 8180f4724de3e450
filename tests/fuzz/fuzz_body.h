#pragma once
// One input of a fuzzer, run as the game meets it: a plants, plots or settings file in place of
// the golden farm's own, or a farmsim script played on the golden farm. The libFuzzer targets
// and the corpus replay of the test suite both run inputs through here.
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/farm_checks.h"

namespace farmfuzz {

enum class Target { plants, plots, settings, script };

const char* target_name(Target t);
std::optional<Target> target_named(std::string_view name);

// The problems the input leaves in the farm (see farm_checks.h); nothing when it is sound.
farmcheck::Problems run_input(Target t, std::string_view data);

}  // namespace farmfuzz
