/*
 * Builds the game-wide fonts by pairing each glyph strip with the characters it holds. The
 * pictures and the assets must be ready before the call.
 */
#include "game/core/fonts.h"

#include <string>

#include "game/core/media.h"
#include "game/core/state.h"

namespace game {
namespace {

constexpr const char* kAlnum =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// Puts a strip's own punctuation before the 62 shared characters: the 7 marks of fontgold make 69.
std::string glyphs(const char* head) { return std::string(head) + kAlnum; }

}  // namespace

void build_fonts(eng::World& w) {
  GameState& g = gs();
  const eng::Assets& a = w.assets();
  const Pictures& p = pics();
  g.font1 = eng::make_font(a, p.sFont1, glyphs(" :.-,+/$!?"), -1);
  g.fontmoney = eng::make_font(a, p.sFontMoney, glyphs(" :.-,+/$!?"), -1);
  g.font2 = eng::make_font(a, p.sFont2, glyphs(" :.-,+/$!"), -1);
  g.fontgold = eng::make_font(a, p.sFontGold, glyphs(":.-,+$!"), -2);
  g.fontbig = eng::make_font(a, p.sFontBig, "ABCDEFGHIJKLMNOPQRSTUVWXYZ!?", -2);
  // Spelled out because the space follows the digits here, an order glyphs() can't give.
  g.fontbig2 = eng::make_font(a, p.sFontBig2,
                              std::string(":.-,+/$!?0123456789 ") +
                                  "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz",
                              -2);
}

}  // namespace game
