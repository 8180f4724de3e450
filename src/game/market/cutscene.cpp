/*
 * Runs the boss's dialogue scene as a small state machine and holds the table of words it shows.
 * Creation parks the bars, boss and text at or beyond the view's edges and starts a timer; the
 * step then sends them in once. When the timer has run out, a press only clears `scene`, and the
 * next step sees this, sends everything out and destroys the entity when the top bar's slide is
 * over. Drawing reads the positions that the tweens move and changes nothing.
 */
#include "game/market/cutscene.h"

#include "game/core/effects.h"
#include "game/core/util.h"

namespace game {

namespace {

// The bosses' own words. Entry k speaks for the boss who asks for crop k; names are in
// capitals, lines use only the small font's characters (no commas: "," is the coin sign there).
const std::array<BossLine, kSceneBosses> kLines = {{
    {"KING RUFUS II",
     "By royal decree: thirty tomatoes! My crown is red and so shall my supper be."},
    {"CHEF BAGUETTE",
     "Wheat! Sacks of golden wheat! My bread will not rise to the occasion alone."},
    {"SHERIFF COBB", "Hands up! This town is clean out of corn and I aim to fix that by sundown."},
    {"MAYOR SPUDSWORTH",
     "Vote for me and I promise a potato in every pot. Now help me keep my word!"},
    {"SIR GALLOPALOT", "My trusty steed will not charge without a carrot. Frankly neither will I."},
    {"ZANZIBAR THE WISE",
     "One eggplant for my potion. No - make that a cauldron full. It is VERY purple."},
    {"GRIZELDA", "My cauldron craves pumpkin soup and so does my cat. Do not keep us waiting!"},
    {"CAPTAIN BRINE",
     "Arr! Me pickle barrels be empty. Stay cool as ye know what and fill them up!"},
    {"ERIK THE RED",
     "They call me the Red. My secret? Beetroot juice in the beard. Bring barrels!"},
    {"CHIEF BLAZE", "Some like it hot. I like it on fire! Bring your fiercest little red pods."},
    {"DETECTIVE SPROUT", "Elementary! Every clue points to cabbage. Layers and layers of cabbage."},
    {"COUNT VLADIMIR", "Garlic? For me? Ha! No. It is for... a friend. Bring lots. Hurry!"},
    {"DR. BOFFINGTON",
     "Eureka! My sums say one more delivery will change science forever. Probably."},
    {"MONSIEUR DAUB", "I paint only in capsicum: red and yellow and green. Fill my whole palette!"},
    {"DAME PEMBERTON",
     "I crossed seven seas to find the furry brown kiwi. It turned out to be a fruit!"},
    {"CAPTAIN GALE",
     "Scurvy on my ship? Not on my watch! Fill the hold with lemons and hoist sail!"},
    {"MASTER KENJI", "One stroke of my blade splits a green giant with a ruby heart. Bring many!"},
    {"ROBIN TRUESHOT",
     "I shoot an apple off a head at fifty paces. I miss a lot. Bring more apples!"},
    {"COMMANDER NOVA", "Ground control to farmer: the space station is out of snacks!"},
    {"EMPEROR AUGUSTUS",
     "Peel me a grape! No - peel me seven hundred grapes. An emperor has needs."},
    {"JESTER JINGLES", "Why did the cherries blush? They saw me dance! Ha! Bring me cherries!"},
    {"PHARAOH RAMESES",
     "Build me a pyramid of bananas so tall that the Sphinx turns green with envy!"},
    {"PRINCESS ROSALIND",
     "A royal garden party needs strawberries and cream. I shall bring the cream!"},
    {"ROBO-FARMER 3000", "BEEP BOOP. Farm rated 100 percent. Please accept this hug.exe"},
    {"QUEEN BEATRICE", "Do not mention my gown. Yes it is shaped like a pear. Now bring me pears!"},
}};

}  // namespace

// The array counts from 0, so crop 1's boss is at index 0; boss_line does that shift.
const std::array<BossLine, kSceneBosses>& boss_lines() {
  return kLines;
}

// Takes only whole numbers from 1 to 25. 3 gives index 2, SHERIFF COBB; 2.5 is cut to 2, no longer
// equals the input and gives nullptr, as do 0 and 26. The pointer leads into the constant table,
// so the caller must not free it.
const BossLine* boss_line(double foodunlocked) {
  const int k = int(foodunlocked);
  if (double(k) != foodunlocked || k < 1 || k > kSceneBosses) return nullptr;
  return &kLines[size_t(k - 1)];
}

void oCutscene::describe(eng::FieldVisitor& v) {
  Entity::describe(v);
  v("scene", scene);
  v("cont", cont);
  v("top_y", top_y);
  v("bottom_y", bottom_y);
  v("top_close", top_close);
  v("top_open", top_open);
  v("bottom_close", bottom_close);
  v("bottom_open", bottom_open);
  v("char_x", char_x);
  v("char_open", char_open);
  v("char_close", char_close);
  v("text_x", text_x);
  v("rot", rot);
  v("name", name);
  v("message", message);
  v("opening", opening);
  v("closing", closing);
  v("top_tween", top_tween);
}

// Works out the resting places from where the view is now. They must be fresh before a movement
// starts, since the camera may have moved since the last step.
void oCutscene::targets() {
  const eng::ViewRect& v = world().view();
  top_close = v.y;
  top_open = v.y + kBar;
  bottom_close = v.y + v.h;
  bottom_open = v.y + v.h - kBar;
  char_open = v.x + v.w / 2 + 44;
  char_close = v.x - 100;
}

void oCutscene::on_create() {
  eng::World& w = world();
  const eng::ViewRect& v = w.view();
  depth = kDepth;
  sprite = pics().sBoss;
  image_speed = 0;
  // Frames count from 0 and stages from 1, the same shift as in boss_line.
  image_index = gs().foodunlocked - 1;
  scene = 1;
  cont = 0;
  set_timer(0, kWait);
  targets();
  // Both bars start exactly on the view's edges, so they cover none of it until they slide in.
  top_y = v.y;
  bottom_y = v.y + v.h;
  char_x = v.x + v.w + 100;
  text_x = v.x - 100;
  rot = 0;
  // For a stage without an entry both strings stay empty and the scene still runs, with the
  // picture and no words.
  if (const BossLine* l = boss_line(gs().foodunlocked)) {
    name = l->name;
    message = l->message;
  }
  // These three sway for the scene's whole life. The closing does not cancel them, so the boss
  // still moves as it slides out.
  tween(image_xscale, 2.3, 2.7, 60, eng::Ease::InOutSine, eng::TweenMode::Forever);
  tween(image_yscale, 2.3, 2.7, 60, eng::Ease::InOutSine, eng::TweenMode::Forever);
  tween(image_angle, -5, 5, 150, eng::Ease::InOutSine, eng::TweenMode::Forever);
}

void oCutscene::on_timer(int n) {
  if (n == 0) cont = 1;
}

// Presses before the timer fires are ignored. Later ones just set `scene` to 0 again, which is
// harmless because `closing` lets the exit start once.
void oCutscene::on_global_press() {
  if (cont == 1) scene = 0;
}

void oCutscene::on_step() {
  eng::World& w = world();
  const eng::ViewRect& v = w.view();
  rot += 0.2;
  targets();
  // Each movement starts once. Flags rather than "is it at its resting place": the camera may
  // still be gliding when the scene begins, and a test of exact positions would then never pass.
  if (scene == 1) {
    if (opening == 0) {
      opening = 1;
      // The longest opening movement takes 100 frames, less than the 120 before a press counts.
      top_tween = tween(top_y, top_y, top_open, 100, eng::Ease::OutExpo);
      tween(bottom_y, bottom_y, bottom_open, 100, eng::Ease::OutExpo);
      tween(text_x, text_x, v.x + 53, 80, eng::Ease::OutExpo);
      tween(char_x, char_x, char_open, 50, eng::Ease::OutExpo);
    }
  } else {
    if (closing == 0) {
      closing = 1;
      // By the time a tap is taken every opening movement has ended; a cancel keeps it so.
      w.tweens().cancel_field(&top_y);
      w.tweens().cancel_field(&bottom_y);
      w.tweens().cancel_field(&text_x);
      w.tweens().cancel_field(&char_x);
      // The handle now names the closing slide. At 40 frames no other closing movement outlasts
      // it, so its end can stand for the end of them all.
      top_tween = tween(top_y, top_y, top_close, 40, eng::Ease::OutExpo);
      tween(bottom_y, bottom_y, bottom_close, 40, eng::Ease::OutExpo);
      tween(text_x, text_x, v.x - 100, 40, eng::Ease::OutExpo);
      tween(char_x, char_x, char_close, 10, eng::Ease::InExpo);
      // The farm is let go once, as the closing starts: written every frame it would undo a
      // panel the player opens while the bars are still sliding away.
      dim_farm(w, false);
    } else if (!w.tweens().running(top_tween)) {
      // Tested from the step after the closing starts, when `top_tween` no longer refers to the
      // opening.
      Entity::destroy();
    }
    // Leaves before the dimming call below, which would darken the farm again on each closing
    // frame.
    return;
  }
  dim_farm(w, true);
}

void oCutscene::on_draw() {
  eng::World& w = world();
  eng::Canvas& c = w.canvas();
  const eng::ViewRect& v = w.view();
  const double mid = v.y + v.h / 2;
  const double py = mid + 12;

  // The rays follow the overlay's darkness: at 0.8 they are drawn at about 0.2, and at 0.6 or
  // less, or with no overlay, not at all.
  const oBlackPixel* overlay = w.first<oBlackPixel>();
  const double dim = overlay ? overlay->image_alpha : 0;
  if (dim - 0.6 > 0)
    c.sprite_ext(pics().sRadialSpin, 0, char_x, py, 1.5, 1.5, rot, eng::kWhite, dim - 0.6);

  // The bars reach from the room's own edges to the moving positions, so they span the view
  // wherever the camera stands.
  c.rect(0, 0, w.room_width(), top_y - 1, eng::kBlack, 1);
  c.rect(0, bottom_y, w.room_width(), w.room_height(), eng::kBlack, 1);

  // A white outline from four shifted silhouettes, then the boss itself.
  const double sx = image_xscale, sy = image_yscale, ang = image_angle;
  const double off[4][2] = {{-2, 0}, {2, 0}, {0, -2}, {0, 2}};
  // Drawn before the boss, so only the two-unit rim stays visible around it.
  for (const auto& o : off)
    c.sprite_silhouette(sprite, image_index, char_x + o[0], py + o[1], sx, sy, ang, eng::kWhite, 1);
  c.sprite_ext(sprite, image_index, char_x, py, sx, sy, ang, eng::kWhite, 1);

  eng::TextStyle st;
  st.halign = eng::HAlign::Center;
  st.wrap_width = 100;
  st.line_sep = 20;
  st.color = eng::kBlack;
  st.alpha = 0.2;
  // The faint black copy, 5 units lower, goes first so that the white text lies over it.
  c.text(gs().fontbig2, text_x, mid - 45 + 5, name, st);
  st.color = eng::kWhite;
  st.alpha = 1;
  c.text(gs().fontbig2, text_x, mid - 45, name, st);

  // The line's wrapping width and spacing count the font's own pixels, before its 80 % scale.
  st.xscale = st.yscale = 0.8;
  // The style is reused, so centring and the wrap width of 100 carry over; at this scale the lines
  // wrap at 80 room units and the spacing of 10 becomes 8.
  st.line_sep = 10;
  st.color = eng::kBlack;
  st.alpha = 0.2;
  c.text(gs().font1, text_x, mid + 5, message, st);
  st.color = eng::kWhite;
  st.alpha = 1;
  c.text(gs().font1, text_x, mid, message, st);

  // The prompt shows only while a press would have an effect, and goes once one is taken. Its
  // fresh style keeps the wrap width above from breaking the line.
  if (cont == 1 && scene == 1) {
    eng::TextStyle t;
    t.halign = eng::HAlign::Center;
    t.xscale = t.yscale = 0.75;
    c.text(gs().font1, v.x + v.w / 2, v.y + v.h - 125, "Tap to continue", t);
  }
}

}  // namespace game
