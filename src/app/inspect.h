#pragma once
// What tools see of a running game, as JSON: the game-wide fields and the entities of a kind.
// farmsim prints these; the browser build answers its page's test queries with them.
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/ad_standin.h"
#include "engine/modal.h"
#include "engine/world.h"

namespace app {

using Json = nlohmann::ordered_json;

// Every game-wide field, plus the room's name, the frame count, the view and whether the game
// has ended.
Json state_json(eng::World& w);
// One entity: id, kind, position, depth, bounding box, the picture fields, the pending timers,
// the fields that have an animation running, and the kind's own fields.
Json entity_json(eng::World& w, eng::Entity& e);
// Every entity of the kind (derived kinds included); an empty array for an unknown kind.
Json entities_json(eng::World& w, std::string_view kind);
// What the card dialogs hold, added to a state object: "messages" (every message given so far),
// "question" (the oldest question waiting, {"id", "text"}, or null) and "card" (the card up, its
// "text" and its "buttons" with "label" and their box "x", "y", "w", "h" in view units; null
// while none is up).
void add_dialogs_json(Json& state, const eng::Modal& dialogs, const eng::ViewRect& view);
// What the advert stand-in shows, added to a state object as "advert": "showing" ("none",
// "interstitial" or "rewarded"), "frames_left" on its countdown, how many interstitials and
// videos were shown, "banner" (its box in view units while it is drawn, else null) and "close"
// (the box of the card's close control while a card is up, else null).
void add_advert_json(Json& state, const eng::AdStandin& ads, const eng::ViewRect& view);

}  // namespace app
