#pragma once
#include "engine/world.h"
#include "game/core/state.h"

namespace game {

// A plant.
class oFood : public eng::Entity {
  ENG_KIND(oFood, eng::Entity)
};

class oTomato : public oFood {
  ENG_KIND(oTomato, oFood)
};

class oWheat : public oFood {
  ENG_KIND(oWheat, oFood)
};

class oCorn : public oFood {
  ENG_KIND(oCorn, oFood)
};

class oPotato : public oFood {
  ENG_KIND(oPotato, oFood)
};

class oCarrot : public oFood {
  ENG_KIND(oCarrot, oFood)
};

class oEggplant : public oFood {
  ENG_KIND(oEggplant, oFood)
};

class oPumpkin : public oFood {
  ENG_KIND(oPumpkin, oFood)
};

class oCucumber : public oFood {
  ENG_KIND(oCucumber, oFood)
};

class oBeetroot : public oFood {
  ENG_KIND(oBeetroot, oFood)
};

class oChilli : public oFood {
  ENG_KIND(oChilli, oFood)
};

class oCabbage : public oFood {
  ENG_KIND(oCabbage, oFood)
};

class oGarlic : public oFood {
  ENG_KIND(oGarlic, oFood)
};

class oCelery : public oFood {
  ENG_KIND(oCelery, oFood)
};

class oCapsicum : public oFood {
  ENG_KIND(oCapsicum, oFood)
};

class oKiwi : public oFood {
  ENG_KIND(oKiwi, oFood)
};

class oLemon : public oFood {
  ENG_KIND(oLemon, oFood)
};

class oWatermelon : public oFood {
  ENG_KIND(oWatermelon, oFood)
};

class oApple : public oFood {
  ENG_KIND(oApple, oFood)
};

class oSugarcane : public oFood {
  ENG_KIND(oSugarcane, oFood)
};

class oGrapes : public oFood {
  ENG_KIND(oGrapes, oFood)
};

class oCherries : public oFood {
  ENG_KIND(oCherries, oFood)
};

class oBanana : public oFood {
  ENG_KIND(oBanana, oFood)
};

class oStrawberry : public oFood {
  ENG_KIND(oStrawberry, oFood)
};

class oPineapple : public oFood {
  ENG_KIND(oPineapple, oFood)
};

class oPear : public oFood {
  ENG_KIND(oPear, oFood)
};

class oPeach : public oFood {
  ENG_KIND(oPeach, oFood)
};

}  // namespace game
