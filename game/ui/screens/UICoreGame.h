#pragma once
// The play screen: score and combo counters, the wave, section-cleaned and weapon-size-up
// pop-ups (pooled copies under `cont`), the virtual joystick when the player's setting is
// on, arrows toward the last few enemies, and the quit button, whose confirmation stops
// the game's clock until it is answered. After a completed section that is not the last,
// asks for an interstitial when the "Checkpoint_FS" feature is on. Main thread.
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "engine/ui/Button.h"
#include "game/level/CoreController.h"
#include "game/toolkit/PooledObject.h"
#include "game/ui/framework/UIConfirmPopup.h"
#include "game/ui/framework/UIMenu.h"
#include "game/ui/screens/UIHUD.h"
#include "game/ui/screens/UITargetArrow.h"
#include "game/ui/widgets/TextWrapper.h"
#include "game/ui/widgets/UIIncrementableCounter.h"

class UICoreGame : public UIMenu {
 public:
  Ref<Toolkit::UIIncrementableCounter> score;
  Ref<Toolkit::UIIncrementableCounter> combo;  // optional
  Ref<Toolkit::PooledObject> poppingSectionCleaned;  // templates
  Ref<Toolkit::TextWrapper> poppingWave;
  Ref<Toolkit::PooledObject> poppingSizeUp;
  Ref<Node> cont;  // parent of the pop-ups
  Ref<Node> virtualJoystick;
  std::vector<Ref<UITargetArrow>> arrows;
  Ref<UIConfirmPopup> quitConfirmPopup;
  Ref<Button> quitButton;  // calls TryQuit
  Ref<UIHUD> hud;

  void Show() override;
  void OnSetup() override;
  void TryQuit();

  void OnScore();
  void OnSectionCleaned();
  void OnWaveStart();
  void OnSizeUp();
  void OnSectionStarted() { UpdateArrows(); }
  void OnSectionComplete();
  void UpdateArrows();

  void Awake() override;

  static void Reflect(Reflector<UICoreGame>& r) {
    r.Field("score", &UICoreGame::score)
        .Field("combo", &UICoreGame::combo)
        .Field("poppingSectionCleaned", &UICoreGame::poppingSectionCleaned)
        .Field("poppingWave", &UICoreGame::poppingWave)
        .Field("poppingSizeUp", &UICoreGame::poppingSizeUp)
        .Field("cont", &UICoreGame::cont)
        .Field("virtualJoystick", &UICoreGame::virtualJoystick)
        .Field("arrows", &UICoreGame::arrows)
        .Field("quitConfirmPopup", &UICoreGame::quitConfirmPopup)
        .Field("quitButton", &UICoreGame::quitButton)
        .Field("hud", &UICoreGame::hud);
  }

 private:
  CoreController* Core() const;
  void SetComboShown(bool shown);

  bool quitBound_ = false;
};
