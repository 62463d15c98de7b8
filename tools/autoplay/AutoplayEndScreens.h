#pragma once
// How the autoplay bot gets past the end screens, as a player would: it lets the victory
// count up, takes the multiply offer once when it shows, then continues (and continues
// from the weapon reward); on a game over it takes the revive while the offer is open and
// otherwise retries; a "no video" notice is closed with its button. It only names the
// point to tap; the bot's finger does the tapping. While an ad's placeholder video covers
// the screen it waits, as a player does (a touch there would not reach the game), and
// taps the video's finish button once it shows. Main thread.
#include "engine/core/Ref.h"
#include "engine/core/math/Vector2.h"

class Button;
class Scene;
class UIGameOver;
class UIMessagePopup;
class UIVictory;
class UIWeaponReward;
namespace Toolkit {
class UIFakeVideoAd;
}

class AutoplayEndScreens {
 public:
  int settleFrames = 30;        // after a screen shows, before its first tap
  int countFrames = 150;        // the victory's count-ups, before anything is pressed
  int betweenTapsFrames = 45;   // after a tap, before the next one

  // Whether an end screen (or a notice over one, or a video) is up. When it is time to press
  // something, `tapAt` is its centre in screen pixels and `tap` is true.
  bool Look(Scene& scene, Vector2& tapAt, bool& tap);

 private:
  void Find(Scene& scene);
  // Starts a tap on `button` when one is due; false when the button cannot be pressed.
  bool Press(Button* button, const char* what, Vector2& tapAt);

  Ref<UIVictory> victory_;
  Ref<UIGameOver> gameOver_;
  Ref<UIWeaponReward> reward_;
  Ref<UIMessagePopup> popup_;
  Ref<Toolkit::UIFakeVideoAd> video_;
  bool found_ = false;
  const void* screen_ = nullptr;  // the screen up in the last frame
  int shownFrames_ = 0;
  int sinceTap_ = 1 << 20;
  bool multiplyTried_ = false;
};
