/*
 * Logs haptic requests and plays them as rumble on a game controller. Controller() is asked before
 * each use and refreshes the stored handle, so controllers can come and go while the game runs.
 * Vibrate and VibrateWaveform both end in Rumble; without a started subsystem there is no
 * controller and only the log remains.
 */
#include "engine/platform/DesktopHaptics.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace {
SDL_GameController* AsController(void* p) { return static_cast<SDL_GameController*>(p); }
}  // namespace

DesktopHaptics::DesktopHaptics(bool useControllers) : useControllers_(useControllers) {
  // SDL counts subsystem starts, so the destructor may only quit one that succeeded here.
  if (useControllers_ && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) subsystemStarted_ = true;
}

void DesktopHaptics::CloseController(void* controller) {
  if (controller) SDL_GameControllerClose(AsController(controller));
}

DesktopHaptics::~DesktopHaptics() {
  controller_.reset();  // before the subsystem goes
  if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void* DesktopHaptics::Controller() {
  if (!subsystemStarted_) return nullptr;
  if (controller_ && !SDL_GameControllerGetAttached(AsController(controller_.get()))) controller_.reset();
  // A controller that fails to open leaves the handle null, and the search goes on to the next.
  for (int i = 0; !controller_ && i < SDL_NumJoysticks(); ++i) {
    if (SDL_IsGameController(i)) controller_.reset(SDL_GameControllerOpen(i));
  }
  return controller_.get();
}

bool DesktopHaptics::HasVibrator() {
  void* c = Controller();
  return c && SDL_GameControllerHasRumble(AsController(c));
}

void DesktopHaptics::Rumble(int64_t ms, int amplitude) {
  void* c = Controller();
  if (!c) return;
  // Phones' default amplitude is mid-strength on a controller.
  int level = amplitude == DEFAULT_AMPLITUDE ? 160 : std::clamp(amplitude, 0, 255);
  // 257 stretches 0..255 over the full 16 bits: 255 * 257 = 65535.
  auto strength = static_cast<Uint16>(level * 257);
  SDL_GameControllerRumble(AsController(c), strength, strength, static_cast<Uint32>(std::clamp<int64_t>(ms, 0, 10000)));
}

void DesktopHaptics::Vibrate(int64_t ms, int amplitude) {
  Log::Info("Haptics: vibrate {} ms, amplitude {}", ms, amplitude);
  Rumble(ms, amplitude);
}

void DesktopHaptics::VibrateWaveform(std::span<const int64_t> timings, std::span<const int> amplitudes, int repeat) {
  int64_t on = 0;
  int strongest = 0;
  for (std::size_t i = 0; i < timings.size(); ++i) {
    // Without amplitudes the segments alternate, starting with off: {0, 50, 100, 50} is on for 100
    // ms. With them, a segment is on when its amplitude isn't 0, and one beyond their end is off.
    bool isOn = amplitudes.empty() ? i % 2 == 1 : (i < amplitudes.size() && amplitudes[i] != 0);
    if (!isOn) continue;
    on += timings[i];
    strongest = std::max(strongest, amplitudes.empty() ? 160 : amplitudes[i]);
  }
  Log::Info("Haptics: waveform of {} segments, {} ms on, repeat {}", timings.size(), on, repeat);
  // A controller plays one steady rumble; the pattern's total on-time at its strongest.
  if (on > 0) Rumble(on, strongest);
}

void DesktopHaptics::Cancel() {
  Log::Info("Haptics: cancel");
  if (void* c = Controller()) SDL_GameControllerRumble(AsController(c), 0, 0, 0);
}
