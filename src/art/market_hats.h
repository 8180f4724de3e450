/*
 * Paints one piece of headwear per call into the caller's Rig, placed by the body's head and
 * coloured from hex bases. Later shapes cover earlier ones, so the two back pieces go in before
 * the head and their front pieces after it. Functions that narrow the Rig's clip or rows open them
 * fully again before returning, so a clip or row window set by the caller may not survive the
 * call.
 */
#pragma once
// Headwear for the market's people, fitted to a body's head (market_figures.h).
#include <cstdint>

#include "art/market_figures.h"

namespace art::market {

void hat_straw(Rig& r, const Body& b, uint32_t straw, uint32_t band);
void hat_cap(Rig& r, const Body& b, uint32_t c, uint32_t bill);
// The height is in pixels above the top of the head and does not follow the body's scale.
void hat_toque(Rig& r, const Body& b, uint32_t white, double height);
void headscarf(Rig& r, const Body& b, uint32_t c, uint32_t dots);
void hat_bucket(Rig& r, const Body& b, uint32_t c);
void beanie(Rig& r, const Body& b, uint32_t c, uint32_t pom);
void cat_ears(Rig& r, const Body& b, uint32_t fur, uint32_t inner);
void crown(Rig& r, const Body& b, uint32_t gold, uint32_t gem, bool grand);
void hat_cowboy(Rig& r, const Body& b, uint32_t c, uint32_t band);
void hat_top(Rig& r, const Body& b, uint32_t c, uint32_t band, double height);
void helm_knight(Rig& r, const Body& b, uint32_t steel, uint32_t plume);  // covers the face
// Brim, bend and height are in pixels, whatever the body's size. The brim is half its full width,
// zero for none, and a negative bend tips the point to the left.
void hat_pointy(Rig& r, const Body& b, uint32_t c, uint32_t band, double brim, double bend,
                double height);
void tricorn(Rig& r, const Body& b, uint32_t c, uint32_t trim);
void helm_viking(Rig& r, const Body& b, uint32_t steel, uint32_t horn);
void helmet_fire(Rig& r, const Body& b, uint32_t red, uint32_t badge);
void deerstalker(Rig& r, const Body& b, uint32_t c, uint32_t check);
void mortarboard(Rig& r, const Body& b, uint32_t c, uint32_t tassel);
void beret(Rig& r, const Body& b, uint32_t c);
void pith_helmet(Rig& r, const Body& b, uint32_t c, uint32_t band);
void captain_cap(Rig& r, const Body& b, uint32_t top, uint32_t band, uint32_t visor);
void kabuto(Rig& r, const Body& b, uint32_t c, uint32_t crest);
void feather_cap(Rig& r, const Body& b, uint32_t c, uint32_t feather);
void space_helmet_back(Rig& r, const Body& b, uint32_t glass);  // before the head
void space_helmet_front(Rig& r, const Body& b, uint32_t ring);
void laurel(Rig& r, const Body& b, uint32_t c);
void jester(Rig& r, const Body& b, uint32_t c1, uint32_t c2, uint32_t bell);
void nemes_back(Rig& r, const Body& b, uint32_t c1, uint32_t c2);  // before the head
void nemes_front(Rig& r, const Body& b, uint32_t c1, uint32_t c2, uint32_t band);
void tiara(Rig& r, const Body& b, uint32_t gold, uint32_t gem);
void ninja_hood(Rig& r, const Body& b, uint32_t c, uint32_t skin);  // covers all but the eyes

}  // namespace art::market
