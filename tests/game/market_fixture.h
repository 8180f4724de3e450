#pragma once
// A farm past its start with the customer row seated, and helpers to find and tap customers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "farm_fixture.h"
#include "game/market/counters.h"
#include "game/market/customer.h"

namespace market_test {

using game::oCustomer;

class Market : public farm_test::Farm {
 public:
  explicit Market(const sim::SimOptions& o = testing_game::options()) : Farm(o) {
    frames(60);  // every customer has dropped in and taken its order
    sounds();
  }

  // The row, slot 1 first.
  std::vector<oCustomer*> row() {
    std::vector<oCustomer*> r = w().all<oCustomer>().to_vector();
    std::sort(r.begin(), r.end(), [](oCustomer* a, oCustomer* b) { return a->number < b->number; });
    return r;
  }
  oCustomer& slot(int n) {
    for (oCustomer* c : row())
      if (c->number == n) return *c;
    ADD_FAILURE() << "no customer in slot " << n;
    return *row().front();
  }
  // Taps an entity where it stands (room units); both frames of the tap have run on return.
  void tap(const eng::Entity& e) { tap_at(e.x, e.y); }
  void tap_at(double x, double y) { g.tap_at(x, y); }
  // Runs frames until no customer of the slot is leaving any more and a new one has settled.
  void let_leave() { frames(120); }
  int count_started(const std::string& prefix) {
    int n = 0;
    for (const auto& s : sounds())
      if (s.rfind(prefix, 0) == 0) ++n;
    return n;
  }
};

}  // namespace market_test
