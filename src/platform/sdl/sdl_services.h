#pragma once
// What the desktop offers the game besides the window: the clock, the save folder, the message
// and question cards (drawn over the frame by the host, never a blocking system box) and the
// advert stand-in.
#include <string>

#include "engine/ad_standin.h"
#include "engine/file_storage.h"
#include "engine/modal.h"
#include "engine/platform.h"

namespace desktop {

class SystemClock : public eng::Clock {
 public:
  double now() override;
};

class Services {
 public:
  explicit Services(const std::string& save_folder);
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  eng::Platform& platform() { return platform_; }
  eng::AdStandin& ads() { return ads_; }
  eng::Modal& dialogs() { return dialogs_; }
  const std::string& save_folder() const { return storage_.folder(); }

 private:
  SystemClock clock_;
  eng::FileStorage storage_;
  eng::AdStandin ads_;
  eng::Modal dialogs_;
  eng::Platform platform_;
};

}  // namespace desktop
