// pocket-acres: the game in a desktop window. The desktop platform opens the window, the game is
// built over it, and the host runs it there.
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>

#include "app/game_app.h"
#include "art/icon.h"
#include "engine/host.h"
#include "platform/sdl/sdl_platform.h"

namespace {

const char* const kUsage =
    "usage: pocket-acres [--save-dir DIR] [--seed N] [--scale N]\n"
    "  --save-dir DIR  keep the saved farm in DIR (default: $XDG_DATA_HOME/pocket-acres,\n"
    "                  or ~/.local/share/pocket-acres)\n"
    "  --seed N        seed the game's random source (default: a new seed every run)\n"
    "  --scale N       render the frame at N times the view size (1 to 8; default: as the\n"
    "                  window's size asks, 2 to 4)\n"
    "  F11 switches between a window and the full screen.\n";

bool parse_u64(const char* s, uint64_t& out) {
  if (!s || !*s || *s == '-') return false;
  errno = 0;
  char* end = nullptr;
  unsigned long long v = std::strtoull(s, &end, 10);
  if (errno != 0 || *end != '\0') return false;
  out = v;
  return true;
}

uint64_t fresh_seed() {
  std::random_device rd;
  uint64_t s = (uint64_t(rd()) << 32) ^ rd();
  return s ^ uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
}

int bad(const std::string& why) {
  std::fprintf(stderr, "pocket-acres: %s\n%s", why.c_str(), kUsage);
  return 2;
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// The system's message bus library, which SDL starts for the desktop, keeps a few allocations
// for the life of the process; they are not ours to free, so the leak checker is told to skip
// them.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif

int main(int argc, char** argv) {
  desktop::Options opt;
  std::optional<uint64_t> seed;  // none: a fresh seed for every run
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    uint64_t n = 0;
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (a == "--save-dir") {
      const char* v = value();
      if (!v || !*v) return bad("--save-dir needs a folder");
      opt.save_dir = v;
    } else if (a == "--seed") {
      if (!parse_u64(value(), n)) return bad("--seed needs a whole number");
      seed = n;
    } else if (a == "--scale") {
      if (!parse_u64(value(), n) || n < 1 || n > 8)
        return bad("--scale needs a whole number from 1 to 8");
      opt.scale = int(n);
    } else if (a == "--screenshot-after") {
      // Test aid, not in the usage: --screenshot-after FRAMES FILE.png
      if (!parse_u64(value(), n) || i + 1 >= argc)
        return bad("--screenshot-after needs a frame count and a file");
      opt.screenshot_after = int64_t(n);
      opt.screenshot_file = argv[++i];
    } else {
      return bad("unknown option " + a);
    }
  }
  opt.icon = art::paint_icon(64);
  desktop::Desktop platform(opt);
  if (!platform.open()) return 1;
  app::GameApp game(platform.platform(), seed ? *seed : fresh_seed());
  eng::Host host(game.world(), platform);
  return platform.run(host);
}
