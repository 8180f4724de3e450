#include "platform/sdl/sdl_services.h"

#include <SDL.h>

#include "engine/datetime.h"
#include "engine/host.h"

namespace desktop {

namespace {

const char* const kTitle = "Pocket Acres";

// The game breaks lines with "\r\n"; message boxes want plain "\n".
std::string box_text(const std::string& s) {
  std::string r;
  r.reserve(s.size());
  for (char c : s)
    if (c != '\r') r += c;
  return r;
}

}  // namespace

double SystemClock::now() { return eng::system_now(); }

void SdlDialogs::message(const std::string& text) { queue_.push_back({false, text, 0}); }

int SdlDialogs::ask(const std::string& text) {
  int id = next_id_++;
  queue_.push_back({true, text, id});
  return id;
}

void SdlDialogs::show_pending(SDL_Window* parent, eng::Host& host) {
  while (!queue_.empty()) {
    Box b = std::move(queue_.front());
    queue_.pop_front();
    std::string text = box_text(b.text);
    if (!b.question) {
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, kTitle, text.c_str(), parent);
      continue;
    }
    // Return says yes and Escape says no, as in the system's own dialogs.
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
    };
    SDL_MessageBoxData data{};
    data.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    data.window = parent;
    data.title = kTitle;
    data.message = text.c_str();
    data.numbuttons = 2;
    data.buttons = buttons;
    int hit = -1;
    bool yes = SDL_ShowMessageBox(&data, &hit) == 0 && hit == 1;
    host.answer(b.id, yes);
  }
}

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
