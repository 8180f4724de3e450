#pragma once
// Where the desktop game keeps its files, from the environment (no SDL, no file system).
#include <string>

namespace desktop {

// `$XDG_DATA_HOME/pocket-acres`, or `$HOME/.local/share/pocket-acres` when that is unset,
// empty or relative (the base-directory rules say a relative one is to be ignored). Without a
// home either, a folder in the working directory, so the game still saves somewhere. No
// trailing '/': the storage adds its own.
inline std::string save_folder(const char* xdg_data_home, const char* home) {
  auto has = [](const char* s) { return s && *s; };
  std::string base;
  if (has(xdg_data_home) && xdg_data_home[0] == '/') {
    base = xdg_data_home;
  } else if (has(home)) {
    base = home;
    if (base.back() != '/') base += '/';
    base += ".local/share";
  } else {
    return "pocket-acres";
  }
  if (base.back() != '/') base += '/';
  return base + "pocket-acres";
}

}  // namespace desktop
