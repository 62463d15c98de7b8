#include <SDL.h>
#include <gtest/gtest.h>
#include <link.h>

#include <cstring>

namespace {

bool DesktopLibraryLoaded() {
  bool found = false;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* data) {
        if (info->dlpi_name && std::strstr(info->dlpi_name, "libSDL2")) *static_cast<bool*>(data) = true;
        return 0;
      },
      &found);
  return found;
}

// The process starts without the desktop library; the first call opens it and answers as the
// library itself would.
TEST(LazySdlTest, TheLibraryLoadsOnTheFirstCallOnly) {
  EXPECT_FALSE(DesktopLibraryLoaded());
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  ASSERT_TRUE(DesktopLibraryLoaded());
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
  }
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
