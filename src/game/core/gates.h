#pragma once
// The modal gates: plain tests of whether something else holds the player's attention. None of
// them is stored apart from the field or entity it tests; callers combine them per interaction.
#include "engine/world.h"

namespace game {

bool gate_unlock_page(const eng::World& w);      // an unlock page exists
bool gate_overlay(const eng::World& w);          // the dimming overlay's shade is 1
bool gate_menu_open(const eng::World& w);        // a menu panel is open
bool gate_tutorial(const eng::World& w);         // the tutorial runs
bool gate_boss(const eng::World& w);             // a boss is here
bool gate_basket_out(const eng::World& w);       // the basket is out
bool gate_pointer_on_hud(const eng::World& w);   // the pointer lies on a HUD piece (exact picture)
bool gate_mode();                                // buying land or selling plants

}  // namespace game
