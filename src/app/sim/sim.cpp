#include "app/sim/sim.h"

#include "app/inspect.h"

#include <cerrno>
#include <cmath>
#include <limits>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "art/test_card.h"
#include "engine/datetime.h"
#include "engine/fields.h"
#include "engine/image_png.h"
#include "game/core/state.h"

namespace sim {
namespace {

// Splits on whitespace only, with no quoting, so an argument can't contain a space: "screenshot my
// farm.png" becomes three words and is refused for its argument count. No word in the result is
// empty, which is why callers may read a word's first character unchecked.
std::vector<std::string> split(const std::string& line) {
  std::vector<std::string> w;
  std::istringstream is(line);
  std::string s;
  while (is >> s) w.push_back(s);
  return w;
}

bool to_real(const std::string& s, double& out) { return eng::parse_real(s, out); }

// Takes the whole string as one decimal number or fails, leaving `out` untouched on failure.
bool to_int(const std::string& s, long long& out) {
  // strtoll consumes nothing from an empty string and returns 0, so the end check below would pass
  // and "" would count as zero.
  if (s.empty()) return false;
  char* end = nullptr;
  // strtoll sets errno on overflow but doesn't clear it on success, so an old ERANGE would
  // otherwise reject a good number.
  errno = 0;
  long long v = std::strtoll(s.c_str(), &end, 10);
  // The end pointer catches trailing text: "12x" stops after two characters of three and is
  // refused.
  if (end != s.c_str() + s.size() || errno == ERANGE) return false;
  out = v;
  return true;
}

// Text from the script shown in an error, cut so that a huge line cannot flood the output.
std::string cut(const std::string& s, size_t n) { return s.size() <= n ? s : s.substr(0, n) + "..."; }
// A word of the line, quoted, as an error names it.
std::string q(const std::string& s) { return "'" + cut(s, 32) + "'"; }

// The screens --display takes: no side past 16384 pixels, and a view (406 units high) from a tall
// phone's width to twice the desktop's.
constexpr int kMaxDisplaySide = 16384;
constexpr int kMinViewWidth = 120, kMaxViewWidth = 608;

// A date-time farmsim's clock may take: the years the date helpers count exactly.
bool clock_in_range(double days) { return eng::datetime_in_range(days); }

}  // namespace

// The order of construction matters: the app is built on the platform, and the host needs both the
// app's world and the platform.
Simulator::Simulator(const SimOptions& o) {
  platform_ = std::make_unique<headless::HeadlessPlatform>(o.platform);
  app_ = std::make_unique<app::GameApp>(platform_->platform(), o.seed);
  eng::World& w = app_->world();
  w.set_render_scale(o.scale);
  w.canvas().set_discard(true);  // pictures are drawn only when a screenshot asks for one
  host_ = std::make_unique<eng::Host>(w, *platform_);
}

void Simulator::frames(int n) { host_->step(n); }

std::string Simulator::state_json() {
  app::Json j = app::state_json(world());
  app::add_dialogs_json(j, platform_->dialogs(), world().view());
  app::add_advert_json(j, platform_->ads(), world().view());
  return j.dump();
}

std::string Simulator::entities_json(const std::string& kind) {
  return app::entities_json(world(), kind).dump();
}

// Lists the sounds reported as started first, then those still playing that weren't among them. A
// sound started twice gets two rows, but the second pass adds none for it: starts A, A with A and
// B playing give A, A, B. A sound with no data gets an empty name.
std::string Simulator::sounds_json() {
  eng::World& w = world();
  const eng::Assets& a = w.assets();
  nlohmann::ordered_json arr = nlohmann::ordered_json::array();
  std::vector<eng::SoundId> playing = w.audio().playing();
  auto is_playing = [&](eng::SoundId s) {
    for (auto p : playing)
      if (p == s) return true;
    return false;
  };
  std::vector<eng::SoundId> listed;
  for (const auto& s : w.audio().take_started()) {
    const eng::Sound* d = a.sound_data(s.sound);
    arr.push_back({{"name", d ? d->name : ""},
                   {"volume", s.volume},
                   {"looping", s.loop},
                   {"started", true},
                   {"playing", is_playing(s.sound)}});
    listed.push_back(s.sound);
  }
  for (auto s : playing) {
    bool seen = false;
    for (auto l : listed) seen = seen || l == s;
    if (seen) continue;
    listed.push_back(s);
    const eng::Sound* d = a.sound_data(s);
    arr.push_back({{"name", d ? d->name : ""},
                   {"volume", w.audio().volume(s)},
                   {"looping", false},
                   {"started", false},
                   {"playing", true}});
  }
  return arr.dump();
}

bool Simulator::screenshot(const std::string& path) {
  world().draw();
  return eng::write_png(path, host_->shown_pixels());
}

// Returns true when the line was carried out or had nothing to do, and false with `error` set
// otherwise. Argument counts are checked before a command acts, so a line with too many or too few
// words changes nothing.
bool Simulator::run_line(const std::string& raw, std::ostream& out, std::string& error) {
  std::vector<std::string> a = split(raw);
  // The empty test must come first, since a blank line has no first word to look at.
  if (a.empty() || a[0][0] == '#') return true;
  eng::World& w = world();
  const std::string& cmd = a[0];
  // `n` leaves out the command itself, hence the n + 1: "tap 10 20" is three words for two
  // arguments. Extra words are an error, so a comment can't follow a command on its line.
  auto want = [&](size_t n) {
    if (a.size() != n + 1) {
      error = q(cmd) + " takes " + std::to_string(n) + " argument" + (n == 1 ? "" : "s");
      return false;
    }
    return true;
  };
  auto xy = [&](double& x, double& y) {
    if (!want(2)) return false;
    if (!to_real(a[1], x) || !to_real(a[2], y)) {
      error = q(cmd) + " needs two numbers";
      return false;
    }
    return true;
  };
  double x = 0, y = 0;
  if (cmd == "frames") {
    long long n;
    if (!want(1)) return false;
    // The upper bound keeps the cast to int below from changing the value. Zero is accepted.
    if (!to_int(a[1], n) || n < 0 || n > std::numeric_limits<int>::max()) {
      error = "'frames' needs a whole number of frames from 0 to " +
              std::to_string(std::numeric_limits<int>::max());
      return false;
    }
    frames(int(n));
  } else if (cmd == "press" || cmd == "move" || cmd == "tap" || cmd == "vpress" ||
             cmd == "vmove" || cmd == "vtap") {
    if (!xy(x, y)) return false;
    // Room units are taken through the view as it is when the line is read.
    const bool room = cmd[0] != 'v';
    // The host takes view units, so the view's corner is subtracted from room units: with the view
    // at x 100, "tap 150 40" lands at view x 50, while "vtap 50 40" passes 50 through as it is.
    const double vx = room ? x - w.view().x : x, vy = room ? y - w.view().y : y;
    // Dropping the leading v lets both forms share the code below: "vtap" becomes "tap".
    const std::string what = room ? cmd : cmd.substr(1);
    eng::Host& h = *host_;
    if (what == "move") {
      h.script_move(vx, vy);
    } else {
      h.script_press(vx, vy);
      // A tap runs two frames, one with the pointer down and one after its release. A plain press
      // stops before this, so the script must run its own frames and send the release, which is
      // how holds and drags are made.
      if (what == "tap") {
        frames(1);
        h.script_release();
        frames(1);
      }
    }
  } else if (cmd == "release") {
    if (!want(0)) return false;
    host_->script_release();
  } else if (cmd == "rpress" || cmd == "mpress") {
    if (!xy(x, y)) return false;
    const double vx = x - w.view().x, vy = y - w.view().y;
    if (cmd == "rpress") host_->script_right_press(vx, vy);
    else host_->script_middle_press(vx, vy);
  } else if (cmd == "key") {
    if (!want(1)) return false;
    static const std::pair<const char*, eng::Key> keys[] = {{"R", eng::Key::R},
                                                            {"SPACE", eng::Key::Space},
                                                            {"CTRL", eng::Key::Ctrl},
                                                            {"S", eng::Key::S},
                                                            {"ESCAPE", eng::Key::Escape}};
    bool found = false;
    for (auto& [name, k] : keys)
      if (a[1] == name) {
        w.input_key(k);
        found = true;
      }
    if (!found) {
      error = "unknown key " + q(a[1]) + " (R, SPACE, CTRL, S or ESCAPE)";
      return false;
    }
  } else if (cmd == "clock") {
    if (!want(1)) return false;
    double s;
    // The sign is required because the command is relative: "+3600" adds an hour to the clock, and
    // a bare "3600" is refused.
    if ((a[1][0] != '+' && a[1][0] != '-') || !to_real(a[1], s)) {
      error = "'clock' needs +SECONDS or -SECONDS";
      return false;
    }
    // The clock counts in days and the command in seconds, hence the division by 86400. The result
    // is tested before the clock is touched, so a refused jump leaves the time as it was.
    if (!clock_in_range(platform_->clock().now() + s / 86400.0)) {
      error = "'clock' would move the clock out of the years 1900 to 9999";
      return false;
    }
    platform_->clock().add_seconds(s);
  } else if (cmd == "suspend") {
    if (!want(0)) return false;
    w.notify_suspend();
  } else if (cmd == "resume") {
    if (!want(0)) return false;
  } else if (cmd == "ad") {
    if (!want(1)) return false;
    eng::AdStandin& ads = platform_->ads();
    if (a[1] == "ready" || a[1] == "notready") {
      ads.set_ready(a[1] == "ready");
    } else if (a[1] == "watch") {
      ads.end_video(true);
    } else if (a[1] == "close") {
      ads.close_card();
    } else {
      error = "unknown ad command " + q(a[1]) + " (ready, notready, watch or close)";
      return false;
    }
  } else if (cmd == "dialog") {
    if (!want(1)) return false;
    if (a[1] != "yes" && a[1] != "no") {
      error = "'dialog' takes yes or no";
      return false;
    }
    if (!platform_->dialogs().answer_oldest(a[1] == "yes")) {
      error = "no question is waiting for an answer";
      return false;
    }
  } else if (cmd == "set") {
    if (!want(2)) return false;
    // set_field is given a function that shows it the fields, not the object itself, so the same
    // helper serves the game-wide state here and a single entity in "setent".
    if (!eng::set_field([](eng::FieldVisitor& v) { game::gs().describe(v); }, a[1], a[2])) {
      error = "no game-wide field " + q(a[1]) + " takes the value " + q(a[2]);
      return false;
    }
  } else if (cmd == "spawn") {
    if (!want(3)) return false;
    const eng::KindInfo* k = eng::find_kind(a[1]);
    // A kind may be known and still have no make function; such a kind can be listed by "entities"
    // but not spawned.
    if (!k || !k->make) {
      error = "unknown kind " + q(a[1]);
      return false;
    }
    if (!to_real(a[2], x) || !to_real(a[3], y)) {
      error = "'spawn' needs a kind and two numbers";
      return false;
    }
    w.create(*k, x, y);
  } else if (cmd == "setent" || cmd == "destroy") {
    if (!want(cmd == "setent" ? 3 : 1)) return false;
    long long id;
    // The id is used only once it has parsed and is positive; text, zero, negative numbers and ids
    // the world doesn't find all end in the same error.
    eng::Entity* e = to_int(a[1], id) && id > 0 ? w.get(eng::EntityId(id)) : nullptr;
    if (!e) {
      error = "no entity with id " + q(a[1]);
      return false;
    }
    if (cmd == "destroy") {
      e->destroy();
    } else if (!eng::set_field([e](eng::FieldVisitor& v) { e->describe(v); }, a[2], a[3])) {
      error = "entity " + cut(a[1], 32) + " has no field " + q(a[2]) + " that takes " + q(a[3]);
      return false;
    }
  } else if (cmd == "state") {
    if (!want(0)) return false;
    out << state_json() << '\n';
  } else if (cmd == "entities") {
    if (!want(1)) return false;
    if (!eng::find_kind(a[1])) {
      error = "unknown kind " + q(a[1]);
      return false;
    }
    out << entities_json(a[1]) << '\n';
  } else if (cmd == "sounds") {
    if (!want(0)) return false;
    out << sounds_json() << '\n';
  } else if (cmd == "screenshot") {
    if (!want(1)) return false;
    if (!screenshot(a[1])) {
      error = "cannot write the screenshot " + q(a[1]);
      return false;
    }
  } else if (cmd == "quit") {
    if (!want(0)) return false;
    // As closing the window: the suspend notice (its frame saves), then the end of the game.
    host_->close();
    // Only marks the end: the line still succeeds, and run_script stops before reading another.
    quit_ = true;
  } else {
    error = "unknown command " + q(cmd);
    return false;
  }
  return true;
}

// Feeds lines to one Simulator until the input ends or a line quits, which both return 0, or until
// a line fails, which returns 2 with the line number.
int run_script(std::istream& in, std::ostream& out, std::ostream& err, const SimOptions& o,
               bool flush) {
  Simulator s(o);
  std::string line;
  int n = 0;
  // quit is tested before getline, so after "quit" the loop doesn't wait for more input on a
  // terminal or pipe.
  while (!s.quit() && std::getline(in, line)) {
    ++n;
    // split would skip the carriage return of a Windows line ending anyway; removing it here keeps
    // it out of the line quoted in an error.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string error;
    if (!s.run_line(line, out, error)) {
      out.flush();
      err << "farmsim: line " << n << ": " << error << " in \"" << cut(line, 120) << "\"" << std::endl;
      return 2;
    }
    // Set for standard input, so a program talking over a pipe gets each answer before it sends
    // its next line. A script file is flushed only at the end or before an error.
    if (flush) out.flush();
  }
  out.flush();
  return 0;
}

// Draws the art test card (every font's glyphs, the backdrop frames, the splash layers) into a
// PNG, without running the game.
int write_test_card(const std::string& path, int scale) {
  // Returns 1 when the file can't be written, apart from the 2 used for bad options and failed
  // script lines.
  auto assets = app::shared_assets();
  eng::Canvas canvas(*assets);
  canvas.begin_frame({0, 0, 304, 812}, scale);
  art::draw_test_card(canvas, *assets);
  if (!eng::write_png(path, canvas.framebuffer())) {
    std::cerr << "farmsim: cannot write the test card '" << path << "'\n";
    return 1;
  }
  return 0;
}

int farmsim_main(int argc, char** argv) {
  SimOptions o;
  // The system time is only the default; --now replaces it, which makes the starting time
  // repeatable.
  o.platform.now = eng::system_now();
  std::string script, test_card;
  auto fail = [](const std::string& m) {
    std::cerr << "farmsim: " << m << "\n"
              << "usage: farmsim [--save-dir DIR] [--seed N] [--now DAYS] [--display WxH] "
                 "[--scale N] [--storage-fault KIND] [--cards] [--script FILE|-] [--test-card FILE.png]\n";
    return 2;
  };
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Steps `i` past the value, so the loop doesn't read it as an option. It fails when the option
    // is the last word.
    auto value = [&](std::string& v) {
      if (i + 1 >= argc) return false;
      v = argv[++i];
      return true;
    };
    std::string v;
    if (arg == "--save-dir") {
      if (!value(v)) return fail("--save-dir needs a folder");
      o.platform.save_dir = v;
    } else if (arg == "--seed") {
      long long n;
      if (!value(v) || !to_int(v, n)) return fail("--seed needs a whole number");
      // A negative seed is accepted and wraps: -1 becomes 18446744073709551615.
      o.seed = uint64_t(n);
    } else if (arg == "--now") {
      double d;
      if (!value(v) || !to_real(v, d)) return fail("--now needs days since 30 December 1899");
      if (!clock_in_range(d)) return fail("--now must lie in the years 1900 to 9999 (2 to 2958465)");
      o.platform.now = d;
    } else if (arg == "--display") {
      int dw = 0, dh = 0;
      char xch = 0;
      std::istringstream is(value(v) ? v : "");
      // The eof test refuses trailing text, as in "1080x2400px". A missing value arrives as an
      // empty string and fails the same way.
      if (!(is >> dw >> xch >> dh) || xch != 'x' || !is.eof() || dw <= 0 || dh <= 0)
        return fail("--display needs WxH");
      if (dw > kMaxDisplaySide || dh > kMaxDisplaySide)
        return fail("--display takes 1 to " + std::to_string(kMaxDisplaySide) + " pixels a side");
      // The view is 406 units high, so its width follows from the screen's shape: 1080x2400 gives
      // 182.7 and passes, while 1920x1080 gives about 722 and is refused. The height is known to
      // be above zero by now.
      const double view_w = 406.0 * dw / dh;
      if (view_w < kMinViewWidth || view_w > kMaxViewWidth)
        return fail("--display " + cut(v, 32) + " gives a view " + std::to_string(std::lround(view_w)) +
                    " units wide; it must be " + std::to_string(kMinViewWidth) + " to " +
                    std::to_string(kMaxViewWidth));
      o.platform.display_w = dw;
      o.platform.display_h = dh;
      o.platform.display_given = true;
    } else if (arg == "--scale") {
      long long n;
      if (!value(v) || !to_int(v, n) || n < 1 || n > 8) return fail("--scale needs 1 to 8");
      o.scale = int(n);
    } else if (arg == "--storage-fault") {
      auto f = value(v) ? eng::parse_storage_fault(v) : std::nullopt;
      if (!f) return fail("--storage-fault takes none, after-write or readonly");
      o.platform.fault = *f;
    } else if (arg == "--cards") {
      o.platform.cards = true;
    } else if (arg == "--test-card") {
      if (!value(test_card)) return fail("--test-card needs a PNG file");
    } else if (arg == "--script") {
      if (!value(script)) return fail("--script needs a file or -");
    } else {
      return fail("unknown option " + q(arg));
    }
  }
  // Decided after all options are read, so --scale counts even when it follows --test-card. The
  // test card wins over a script given with it.
  if (!test_card.empty()) return write_test_card(test_card, o.scale);
  if (script.empty() || script == "-") return run_script(std::cin, std::cout, std::cerr, o, true);
  std::ifstream f(script);
  if (!f) return fail("cannot read the script '" + script + "'");
  return run_script(f, std::cout, std::cerr, o, false);
}

}  // namespace sim
