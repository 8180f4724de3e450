#pragma once
// The game's kinds, declared to the engine from one list per subsystem, each kept beside its
// subsystem (game/<subsystem>/kinds.cpp). A kind is known to `eng::find_kind` (farmsim's
// `spawn`, the plant records of the save file) once its list has been built.
#include <array>
#include <vector>

#include "engine/entity.h"

namespace game {

// A subsystem's kinds, in the order they are declared to the engine.
using KindList = std::vector<const eng::KindInfo*>;

// Declares the kinds and lists them, left to right.
template <class... Kinds>
KindList kinds_of() {
  return {&Kinds::static_kind()...};
}

const KindList& core_kinds();
const KindList& farm_kinds();
const KindList& market_kinds();
const KindList& shop_kinds();
const KindList& save_kinds();
const KindList& ui_kinds();
const KindList& rewards_kinds();

struct Subsystem {
  const char* name;
  const KindList& (*kinds)();
};

// Every subsystem, in the order their kinds are declared.
const std::array<Subsystem, 7>& subsystems();

// Declares every kind of the game (so `eng::find_kind` knows them all).
void register_kinds();

}  // namespace game
