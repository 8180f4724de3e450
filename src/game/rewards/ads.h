#pragma once
// The advertising service as the game keeps it: the start-up entity that chooses the advert ids
// and the loader that keeps adverts loaded and places the banner.
#include <string>

#include "engine/world.h"
#include "game/core/state.h"

namespace game {

// Placeholder until the advert service's rules come: it keeps the ids it will be given.
class Ads : public eng::Entity {
  ENG_KIND(Ads, eng::Entity)
 public:
  std::string APP_ID, INTERSTITIAL_ID;  // of the chosen id set; the other two are in GameState
  void describe(eng::FieldVisitor& v) override;
};

// Placeholder until the advert service's rules come: the loader just stands.
class oAds_Load : public eng::Entity {
  ENG_KIND(oAds_Load, eng::Entity)
};

}  // namespace game
