#include <string>

#include "app/sim/bot.h"
#include "app/sim/sim.h"

int main(int argc, char** argv) {
  // `--bot` plays a whole game by itself; everything else is the scripted simulator.
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]) == "--bot") return sim::bot_main(argc, argv);
  return sim::farmsim_main(argc, argv);
}
