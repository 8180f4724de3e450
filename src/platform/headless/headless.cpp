/*
 * Wires one set of members, chosen from the options, into the table of pointers that platform()
 * hands out.
 */
#include "platform/headless/headless.h"

namespace headless {

HeadlessPlatform::HeadlessPlatform(const Options& o)
    : clock_(o.now),
      dialogs_(o.cards ? eng::Modal::Mode::Cards : eng::Modal::Mode::Recorded),
      ads_(eng::AdStandin::Options{.mode = eng::AdStandin::Mode::Scripted, .seed = 1, .shown = o.cards}) {
  if (o.save_dir) {
    storage_ = std::make_unique<eng::FileStorage>(*o.save_dir, o.fault);
  } else {
    // The fault is set through the concrete type, before the move leaves only a Storage pointer;
    // FileStorage takes its fault at construction.
    auto mem = std::make_unique<eng::MemoryStorage>();
    mem->set_fault(o.fault);
    storage_ = std::move(mem);
  }
  // These point into this object, so it must outlive their users, and replacing storage_ later
  // would leave platform_.storage dangling.
  platform_.clock = &clock_;
  platform_.storage = storage_.get();
  platform_.ads = &ads_;
  platform_.dialogs = &dialogs_;
  platform_.display.width = o.display_w;
  platform_.display.height = o.display_h;
  // Without a screen size the desktop build's rule applies; with one, the view follows it.
  platform_.display.type = o.display_given ? eng::PlatformType::Headless : eng::PlatformType::Desktop;
}

}  // namespace headless
