#include "app/sim/sim.h"

int main(int argc, char** argv) { return sim::farmsim_main(argc, argv); }
