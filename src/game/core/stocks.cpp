/*
 * One walk over the catalogue replaces each stock with a small function's result. Each catalogue
 * crop must have a saved row, since the pointer from stock() is used unchecked.
 */
#include "game/core/stocks.h"

#include "game/core/state.h"

namespace game {
namespace {

template <class F>
void for_each_stock(F&& f) {
  for (const CropInfo& c : crops()) {
    double* s = gs().stock(c.id);
    *s = f(*s);
  }
}

}  // namespace

void clear_stocks() {
  for_each_stock([](double) { return 0.0; });
}

void add_to_stocks(double n) {
  for_each_stock([n](double s) { return s + n; });
}

void cap_stocks(double cap) {
  for_each_stock([cap](double s) { return s > cap ? cap : s; });
}

}  // namespace game
