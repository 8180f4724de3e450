#pragma once
// A suite over the pictures one build function paints, built once for all its tests.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/assets.h"

namespace art_test {

template <void (*Build)(eng::Assets&)>
class Pictures : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    assets_ = new eng::Assets;
    Build(*assets_);
  }
  static void TearDownTestSuite() {
    delete assets_;
    assets_ = nullptr;
  }
  static const eng::Picture& get(const std::string& name) {
    const eng::Picture* p = assets_->picture(assets_->sprite(name));
    if (!p) throw std::runtime_error("no picture " + name);
    return *p;
  }
  static inline eng::Assets* assets_ = nullptr;
};

}  // namespace art_test
