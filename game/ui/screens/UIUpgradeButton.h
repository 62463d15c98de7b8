#pragma once
// One stat-upgrade button of the main menu: the stat's name, level, current value and the
// price of the next level. "ready" when the next level can be bought now (a pending free
// offer counts, a maxed stat never does); a ready button also shows its arrow, a free
// one its video mark, so colour is never the only signal. A tap upgrades through the
// application controller (a free offer first plays a rewarded video); the texts follow
// through the menu's RefreshUpgrades.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"
#include "game/meta/SavedDataTUType.h"
#include "game/ui/widgets/TextWrapper.h"
#include "game/ui/widgets/UIIncrementableCounter.h"

class AppController;
class LevelsHandler;

class UIUpgradeButton : public Behaviour, public PointerDownHandler, public PointerUpHandler {
 public:
  Ref<Toolkit::UIIncrementableCounter> cost;
  Ref<Toolkit::TextWrapper> title;
  Ref<Toolkit::UIIncrementableCounter> level;
  Ref<Toolkit::TextWrapper> value;
  std::string format, format_notif, format_value, level_format;  // localisation keys
  SavedDataTUType type;
  Ref<Button> button;
  Ref<Animator> animator;  // bools "ready", "free", "locked"; triggers "upgrade", "NotEnoughCurrency"
  Ref<Node> readyMark;     // optional: the arrow of a ready upgrade
  Ref<Node> freeMark;      // optional: the video mark of a free offer
  Ref<Node> maxMark;       // optional: shown instead of the price once the stat is maxed
  Event<> onDown, onUp, onUpgrade;

  // Redraws the button; answers whether the upgrade can be bought now.
  bool Refresh(const LevelsHandler& levels, AppController& app);
  void OnClick();
  void SetLocked(bool locked);
  const std::string& GetDescription() const { return notifDescription_; }
  bool IsReady() const { return ready_; }

  void Start() override;
  void OnPointerDown(const PointerEventData&) override { onDown.Invoke(); }
  void OnPointerUp(const PointerEventData&) override { onUp.Invoke(); }

  static void Reflect(Reflector<UIUpgradeButton>& r) {
    r.Field("cost", &UIUpgradeButton::cost)
        .Field("title", &UIUpgradeButton::title)
        .Field("level", &UIUpgradeButton::level)
        .Field("value", &UIUpgradeButton::value)
        .Field("format", &UIUpgradeButton::format)
        .Field("format_notif", &UIUpgradeButton::format_notif)
        .Field("format_value", &UIUpgradeButton::format_value)
        .Field("level_format", &UIUpgradeButton::level_format)
        .Field("type", &UIUpgradeButton::type)
        .Field("button", &UIUpgradeButton::button)
        .Field("animator", &UIUpgradeButton::animator)
        .Field("readyMark", &UIUpgradeButton::readyMark)
        .Field("freeMark", &UIUpgradeButton::freeMark)
        .Field("maxMark", &UIUpgradeButton::maxMark);
  }

 private:
  void SetAnimBool(const char* name, bool on);
  void SetAnimTrigger(const char* name);

  // What the texts were last written for.
  struct ShownTexts {
    bool set = false;
    int32_t level = 0;
    double value = 0.0;
    int64_t cost = 0;
    const void* locale = nullptr;
    bool operator==(const ShownTexts&) const = default;
  };

  Ref<AppController> app_;
  ShownTexts shown_;
  std::string notifDescription_;
  bool ready_ = false;
  bool bound_ = false;
};
