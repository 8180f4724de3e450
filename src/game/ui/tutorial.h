#pragma once
#include <string>

#include "engine/world.h"
#include "game/core/state.h"

namespace game {

// The first-run tutorial: a dark layer with a spotlight that glides from control to control,
// and a line of text saying what to do. It is placed in the farm room from the start; a game
// loaded with plants removes it in its first frame. Stage 0 is the welcome, shown for the
// first 150 frames of a new game; stages 1 to 10 each wait for one step of the player.
class oTutorial : public eng::Entity {
  ENG_KIND(oTutorial, eng::Entity)
 public:
  ~oTutorial() override;
  void on_create() override;
  void on_step() override;
  void on_timer(int n) override;
  void on_draw() override;
  void on_destroy() override;
  void describe(eng::FieldVisitor& v) override;

  // Drawing depths: the menu panels (-10014) lie in front of the dark layer through the storage
  // and shop stages; from the land stage on the layer lies over the open shop panel, its
  // spotlight showing BUY LAND and then the plots through it.
  static constexpr double kDepth = -10013;
  static constexpr double kDepthShop = -10010;
  static constexpr double kDepthLand = -10016;
  // The welcome's length: timer 1 moves a tutorial still at the welcome to stage 1.
  static constexpr int kWelcomeFrames = 150;
  // The storage stage closes the storage panel by itself this many frames after the last press
  // on the storage button (timer 2); the button calls this on each press at that stage.
  static constexpr int kStorageWait = 240;
  void start_storage_wait() { set_timer(2, kStorageWait); }
  // The texts' layout: lines no wider than this, this far apart (room units, font1 at scale 1).
  static constexpr int kWrap = 100;
  static constexpr int kLineSep = 10;
  // The box (room units) the text takes, centred on (textx, texty), as drawn.
  struct Box {
    double x1, y1, x2, y2;
  };
  Box text_box() const;
  // The text is drawn this frame.
  bool text_shown() const;

  double stage = 0;                         // 0 the welcome, 1 to 10
  double curx = 0, cury = 0, curscale = 0;  // the spotlight's centre and radius
  double stagex = 0, stagey = 0;            // where the spotlight glides to in this stage
  double stagescale = 0;                    // the radius it glides to
  double spd = 50;                          // frames of a glide
  std::string message;                      // the text shown; empty shows nothing
  double textx = 0, texty = 0;              // the text's centre
  double basketx = 0, baskety = 0;          // the basket while it is out, else its button
  eng::LayerId surf = 0;                    // the dark layer: the room, kept where the view shows

 private:
  void stage_rules();
  void glide();
  void keep_text_in_view();
  void redraw_layer();
  void finish();
  bool for_loaded_game_ = false;  // removed in its second frame: the game was loaded
};

}  // namespace game
