#pragma once
// Opens a link in the system's browser or store application. Main thread.
#include <string_view>

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // False when the link was refused or could not be handed to the system.
  virtual bool OpenUrl(std::string_view url) = 0;
};
