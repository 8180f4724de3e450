#pragma once
// A local stand-in for an advertising service, for the builds that have no real one: the
// desktop, the browser and farmsim. It contacts nothing and shows only its own sample adverts,
// plainly marked as such, but keeps a real service's outward behaviour:
// - units report "Ready" or "Not Ready"; a load takes a while and may fail; a shown unit is used
//   up until loaded again;
// - the banner is a strip of `banner_width` x `banner_height` display pixels, placed where it is
//   moved to (the game centres it along the bottom edge); without a network it has nothing to
//   show;
// - a shown interstitial or rewarded video is a full-screen card over the game with a
//   countdown and a close control, which takes every press while it is up; a video seen to its
//   end reports "rewardedvideo_watched" and then "rewardedvideo_adclosed", one closed early
//   only "rewardedvideo_adclosed", every event carrying the same "id".
//
// Two modes decide when a unit is ready and when a card goes:
// - Timed (the desktop and the browser): a load is ready after a random delay of `min_load` to
//   `max_load` frames, and about one load in `fail_one_in` fails (the unit stays "Not Ready"
//   until loaded again). The delays and failures are drawn from the stand-in's own random
//   source, seeded by the platform, never from the game's, so a seed and a script still replay
//   the same game. A card goes when its countdown ends (a video then counts as watched) or
//   when its close control is tapped (a video then counts as closed early).
// - Scripted (farmsim): only the script decides. `set_ready` says what every unit reports,
//   loading and showing change nothing of it, and a shown video ends when the script says
//   (`end_video`); `close_card` closes whatever card is up as its close control would. An
//   interstitial's card still goes by itself at the end of its countdown. Presses on a card
//   are taken (they never reach the game) but decide nothing.
//
// With `shown` off (farmsim without --cards) nothing is drawn and no card takes the pointer,
// and the banner takes no room (height 0): the adverts are only counted.
//
// The host advances the stand-in once per game frame (`tick`), tells it the screen and the
// network state, routes its events into the world (`set_post`), draws it over every frame it
// hands over and routes the pointer to its card while one is up (engine/host.h).
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/assets.h"
#include "engine/platform.h"
#include "engine/random.h"
#include "engine/render/canvas.h"
#include "engine/render/font.h"

namespace eng {

// The stand-in's own pictures, painted by the art under these names; its cards use the message
// card's pictures and font too (engine/modal.h, CardArt). Without them it still works and
// draws less.
struct AdArt {
  // The picture on the cards: a sample poster, drawn at its size in the middle of the card.
  static constexpr const char* kPoster = "sAdSample";
  // The banner's little sign at its left end, drawn at its size.
  static constexpr const char* kIcon = "sAdIcon";
};

class AdStandin : public AdService {
 public:
  using Post = std::function<void(AsyncEvent)>;
  enum class Mode { Timed, Scripted };
  enum class Card { None, Interstitial, Rewarded };
  struct Options {
    // The "id" every event of this service carries.
    std::string event_id = "9817";
    Mode mode = Mode::Timed;
    // Timed: a load takes from `min_load` to `max_load` frames (half a second to two and a
    // half), and about one in `fail_one_in` fails (0: none fails).
    int min_load = 30, max_load = 150;
    int fail_one_in = 5;
    // The stand-in's own random source; 0 seeds it from the machine's entropy.
    uint64_t seed = 0;
    // Its banner and cards are drawn and its cards take the pointer.
    bool shown = true;
    // The banner's height as the view shows it, in view units (its pixel height follows the
    // screen: see `banner_height`).
    double banner_units = 50;
    // The cards' countdowns, in frames.
    int interstitial_frames = 180, rewarded_frames = 300;
  };
  // A box in view units, from the view's top-left corner.
  struct Box {
    double x = 0, y = 0, w = 0, h = 0;
    bool holds(double px, double py) const {
      return px >= x && px < x + w && py >= y && py < y + h;
    }
  };
  // Where the card up and its parts lie on a view.
  struct CardLayout {
    Card kind = Card::None;
    Box card;                                     // the card itself
    Box poster;                                   // the sample picture
    Box close;                                    // the close control
    Box bar;                                      // the countdown's bar
    double title_y = 0, text_y = 0, count_y = 0;  // tops of the lines of text
    int wrap = 0;                                 // the text's wrapping width, font pixels
  };

  AdStandin() : AdStandin(Options{}) {}
  explicit AdStandin(Options o);

  Mode mode() const { return opt_.mode; }
  const Options& options() const { return opt_; }

  // ---- AdService
  void initialise(const std::string& interstitial_id, const std::string& app_id) override;
  void interstitial_load() override { load(interstitial_); }
  std::string interstitial_status() override { return status(interstitial_); }
  // Shows a ready interstitial; does nothing when none is ready, as a real service asked too
  // early.
  void interstitial_show() override;
  void reward_load(const std::string& unit_id) override;
  std::string reward_status() override { return status(reward_); }
  // Shows a ready video; does nothing when none is ready.
  void reward_show() override;
  void banner_add(const std::string& unit_id, int size) override;
  int banner_width() override;
  int banner_height() override;
  void banner_move(int left, int top) override;
  void banner_remove() override { banner_ = {}; }
  void banner_hide() override { banner_.hidden = true; }

  // ---- the host's side
  // Where events go (the world's async queue); events raised before this is set are dropped.
  void set_post(Post p) { post_ = std::move(p); }
  // Finds its pictures and the card font.
  void attach(const Assets& assets);
  // The screen in display pixels and the view it shows, in view units: the banner's size and
  // place follow them.
  void set_screen(int display_w, int display_h, double view_w, double view_h);
  // Whether the machine is online: offline, the banner shows nothing and timed loads fail.
  void set_online(bool online) { online_ = online; }
  // One game frame passes: loads and the card's countdown move on.
  void tick();
  // A card is up: it is drawn over the frame and takes every press.
  bool card_up() const { return opt_.shown && card_ != Card::None; }
  // The banner is drawn over the frame.
  bool banner_showing() const;
  // The pointer on the card, in view units of a view `vw` x `vh` (see Modal).
  void press(double x, double y, double vw, double vh);
  void move(double x, double y);
  void release(double vw, double vh);
  void cancel_press() { pressing_ = false; }
  // Draws the banner and the card up over a frame whose canvas maps view units from (0, 0).
  void draw(Canvas& c, double vw, double vh) const;
  std::optional<CardLayout> card_layout(double vw, double vh) const;
  std::optional<Box> banner_box(double vw, double vh) const;

  // ---- what decides, besides time
  // Scripted: every unit reports "Ready" (true) or "Not Ready" until told otherwise.
  void set_ready(bool ready) { script_ready_ = ready; }
  // The video showing ends: "rewardedvideo_watched" when it was watched to the end, then
  // "rewardedvideo_adclosed". Nothing happens while no video shows.
  void end_video(bool watched);
  // The card up is closed as its close control closes it: an interstitial goes, a video ends
  // unwatched. False when no advert is showing.
  bool close_card();

  // ---- what happened, for tests and tools
  // The advert showing (also while `shown` is off, when no card is drawn).
  Card card() const { return card_; }
  bool video_showing() const { return card_ == Card::Rewarded; }
  bool interstitial_showing() const { return card_ == Card::Interstitial; }
  // Whether a video is loaded and would show if asked for now.
  bool reward_ready() const { return ready(reward_); }
  // Frames left on the countdown of the advert showing.
  int frames_left() const;
  bool banner_added() const { return banner_.added; }
  bool banner_hidden() const { return banner_.hidden; }
  int banner_left() const { return banner_.left; }
  int banner_top() const { return banner_.top; }
  const std::string& app_id() const { return app_id_; }
  const std::string& banner_unit() const { return banner_.unit; }
  const std::string& reward_unit() const { return reward_id_; }
  const std::string& interstitial_unit() const { return interstitial_id_; }
  int interstitials_shown() const { return interstitials_shown_; }
  int rewards_shown() const { return rewards_shown_; }

 private:
  struct Unit {
    enum State { Idle, Loading, Ready } state = Idle;
    int left = 0;        // frames until the load ends
    bool fails = false;  // the load ends without an advert
  };
  struct Banner {
    bool added = false, hidden = false;
    std::string unit;
    int left = 0, top = 0;  // display pixels
  };
  bool scripted() const { return opt_.mode == Mode::Scripted; }
  bool ready(const Unit& u) const { return scripted() ? script_ready_ : u.state == Unit::Ready; }
  std::string status(const Unit& u) const { return ready(u) ? "Ready" : "Not Ready"; }
  void load(Unit& u);
  void use_up(Unit& u) const {
    if (!scripted()) u.state = Unit::Idle;
  }
  void show(Card c);
  void end_card();
  void post(const std::string& type);
  bool on_close(double vw, double vh) const;

  Options opt_;
  Post post_;
  Random rng_;
  Unit interstitial_, reward_;
  Banner banner_;
  std::string app_id_, reward_id_, interstitial_id_;
  bool script_ready_ = false;
  bool online_ = true;
  int display_w_ = 0, display_h_ = 0;
  double view_w_ = 0, view_h_ = 0;
  Card card_ = Card::None;
  int age_ = 0;  // frames the advert has been showing
  bool pressing_ = false, press_on_close_ = false;
  double px_ = 0, py_ = 0;
  int interstitials_shown_ = 0, rewards_shown_ = 0;
  // Art.
  const Assets* assets_ = nullptr;
  Font font_;
  SpriteId card_pic_ = 0, button_ = 0, poster_ = 0, icon_ = 0;
};

}  // namespace eng
