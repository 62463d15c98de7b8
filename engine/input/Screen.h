#pragma once
// Screen metrics in pixels and the orientation settings. The window writes the size on
// start and on every resize; headless runs keep a portrait phone size.
enum class ScreenOrientation { PORTRAIT, PORTRAIT_UPSIDE_DOWN, LANDSCAPE_LEFT, LANDSCAPE_RIGHT, AUTO_ROTATION };

struct Screen {
  static inline int width = 720;
  static inline int height = 1280;
  static inline float dpi = 326.0f;
  // Orientations that automatic rotation may pick.
  static inline bool autorotateToPortrait = true;
  static inline bool autorotateToPortraitUpsideDown = true;
  static inline bool autorotateToLandscapeLeft = true;
  static inline bool autorotateToLandscapeRight = true;
  static inline ScreenOrientation orientation = ScreenOrientation::PORTRAIT;
  // Pixels at each edge that notches, rounded corners or the home bar take: what can be
  // touched or must be read stays inside (SafeArea). SDL2 reports none; desktop runs
  // simulate a notch with --safe-area.
  static inline float safeTop = 0.0f;
  static inline float safeBottom = 0.0f;
  static inline float safeLeft = 0.0f;
  static inline float safeRight = 0.0f;

  static void Reset() {
    width = 720;
    height = 1280;
    dpi = 326.0f;
    autorotateToPortrait = autorotateToPortraitUpsideDown = true;
    autorotateToLandscapeLeft = autorotateToLandscapeRight = true;
    orientation = ScreenOrientation::PORTRAIT;
    safeTop = safeBottom = safeLeft = safeRight = 0.0f;
  }
};
