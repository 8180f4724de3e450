#include "platform/sdl/sdl_services.h"

#include "engine/datetime.h"

namespace desktop {

double SystemClock::now() { return eng::system_now(); }

Services::Services(const std::string& save_folder) : storage_(save_folder) {
  platform_.clock = &clock_;
  platform_.storage = &storage_;
  platform_.ads = &ads_;
  platform_.dialogs = &dialogs_;
  // The desktop build takes a phone-shaped display whatever the window, so the view is always
  // the same; the window only enlarges it.
  platform_.display.width = 2048;
  platform_.display.height = 2732;
  platform_.display.type = eng::PlatformType::Desktop;
  platform_.network_connected = true;
}

}  // namespace desktop
