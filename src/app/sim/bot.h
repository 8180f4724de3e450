#pragma once
// farmsim's player bot: plays a new game (or the one in its save folder) to the finished page
// through the same inputs a person has: taps, drags, the basket, the tray, the panels, and the
// offers it accepts or declines. It looks at the game's state to decide, as a player looks at the
// screen, but acts only through the simulator's pointer, its clock (time away: a suspend, the
// clock moved on, a resume) and the advert stand-in's controls. Each unlock adds a row to the
// balance table it prints at the end.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/sim/sim.h"

namespace sim {

struct BotOptions {
  uint64_t seed = 1;
  int until = 27;           // stop once this crop is unlocked; 27: the finished page
  bool ads = true;          // accept rewarded offers
  std::string shots;        // a folder for the farm's screenshots at the unlocks of 5, 13 and 26
  std::ostream* log = nullptr;  // a line per time away and per unlock, when given
  long long max_frames = 20'000'000;  // a game that runs longer has stalled
};

// One row of the balance table: the state of the farm when a crop was unlocked (or, for crop 27,
// when the finished page came), and what the stage before it took.
struct BotRow {
  int crop = 0;              // 2 .. 26, or 27 for the finished page
  long long frames = 0;      // frames this stage took
  double game_seconds = 0;   // in-game time this stage took (played and away)
  double away_seconds = 0;   // of which away
  double gold = 0, gems = 0;
  int plots = 0;
  int top_level = 0;         // the highest plant level on the farm
  double boss_want = 0, boss_number = 0;  // the boss's order served for it
};

class Bot {
 public:
  Bot(Simulator& s, const BotOptions& o);

  // Plays until the `until` unlock (true) or a stall (false, with `error` set).
  bool play();
  const std::vector<BotRow>& rows() const { return rows_; }
  const std::string& error() const { return error_; }
  long long frames_run() const { return frames_; }
  double away_total() const { return away_total_; }

  // Called after every frame the bot runs (tests check invariants there).
  void on_frame(std::function<void()> f) { on_frame_ = std::move(f); }
  // Rows of an earlier run of the same game (a continued game), and the totals so far.
  void resume_from(const std::vector<BotRow>& rows, long long frames, double away, double start);
  double start_clock() const { return start_clock_; }

 private:
  // Input, in room units (converted through the view as it is now), as farmsim's commands.
  void frames(int n);
  void press(double x, double y);
  void move(double x, double y);
  void release();
  void tap(double x, double y);
  void away(double seconds);

  // One decision; false while nothing was done.
  bool act();
  bool handle_adverts();
  bool handle_pages();
  bool handle_rewards();
  bool handle_tutorial();
  bool serve_boss();
  bool sell();
  bool harvest(bool only_full);
  bool merge();
  bool buy_seedling();
  bool buy_land();
  bool make_room();
  bool open_storage_once();
  void wait_idle();

  bool tray_tap(int crop);
  bool scroll_tray_to(int crop);
  void note_unlock();
  void screenshot_at(int crop);

  Simulator& s_;
  BotOptions o_;
  std::vector<BotRow> rows_;
  std::string error_;
  std::function<void()> on_frame_;
  long long frames_ = 0, stage_frames_ = 0;
  double away_total_ = 0, stage_away_ = 0;
  double start_clock_ = 0, stage_clock_ = 0;
  int last_unlocked_ = 0;
  bool storage_seen_ = false;
  bool land_full_ = false;
  int idle_rounds_ = 0;
  int shot_wait_ = 0;
  int shot_pending_ = 0;
};

// The balance table as text, one row per unlock and a total line.
std::string balance_table(const std::vector<BotRow>& rows);

// `farmsim --bot ...`: the bot's command line. Returns the exit code.
int bot_main(int argc, char** argv);

}  // namespace sim
