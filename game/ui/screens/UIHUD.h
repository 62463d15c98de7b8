#pragma once
// The heads-up display over every menu: the currency counter, the player's level, the row
// of level sections of the current group, and coins that fly from where currency is won in
// the world to the counter. The counter follows the saved currency (onCurrenciesChanged),
// not the coins. Coins of one win start one after the other; a later win queues behind the
// coins still waiting to start. Coins come from the object pools. Main thread.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/Reflector.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/framework/UIAppSetup.h"
#include "game/ui/screens/UILevelSectionsProgression.h"
#include "game/ui/widgets/TextWrapper.h"
#include "game/ui/widgets/UIIncrementableCounter.h"
#include "game/ui/widgets/UIMoveToTarget.h"

class AppController;
struct SavedDataTU;

class UIHUD : public Behaviour, public UIAppSetup {
 public:
  Ref<UILevelSectionsProgression> sectionsProgression;
  Ref<Toolkit::UIIncrementableCounter> coinsCounter;
  Ref<Toolkit::UIMoveToTarget> poppingCurrencyPrefab;  // template, poolable
  Ref<RectTransform> currencyTargetPos;  // where coins land; in the same space as poppingCont
  Ref<Node> poppingCont;                 // covers the canvas
  float minPoppinCoinDT = 0.05f;             // seconds between two coins [Limit: >= 0]
  float maxPoppingCoinGroupDuration = 1.0f;  // seconds a group may take to start [Limit: >= 0]
  Vector3 maxPoppingCoinGroupDelta{};        // world units, per axis
  const AudioClip* collectCoinSFX = nullptr;
  const AudioClip* collectCoinDoneSFX = nullptr;
  Ref<AudioSource> sfxSource;  // plays the coin sounds; optional
  Ref<Toolkit::TextWrapper> levelText;  // optional
  Ref<AppController> appController;
  float nextPoppingCoinMinTime = 0.0f;  // game clock

  void Setup(Ref<AppController> controller) override;
  void SetProgressionvisible(bool visible);
  void OnWinCurrency(int count, Node* from);
  void RefreshCurrency();
  void OnLevelChanged();
  void OnCollectMissionRewards(int count);
  void OnCollectIdleRewards(const SavedDataTU& reward);

  // Seconds between two coins of a group of `count`.
  static float PopInterval(int count, float minDT, float maxGroupDuration);
  // Coins shown for an idle reward of that many currency units.
  static int IdleRewardCoins(int64_t reward);

  void Start() override;

  static void Reflect(Reflector<UIHUD>& r) {
    r.Field("sectionsProgression", &UIHUD::sectionsProgression)
        .Field("coinsCounter", &UIHUD::coinsCounter)
        .Field("poppingCurrencyPrefab", &UIHUD::poppingCurrencyPrefab)
        .Field("currencyTargetPos", &UIHUD::currencyTargetPos)
        .Field("poppingCont", &UIHUD::poppingCont)
        .Field("minPoppinCoinDT", &UIHUD::minPoppinCoinDT)
        .Field("maxPoppingCoinGroupDuration", &UIHUD::maxPoppingCoinGroupDuration)
        .Field("maxPoppingCoinGroupDelta", &UIHUD::maxPoppingCoinGroupDelta)
        .Field("collectCoinSFX", &UIHUD::collectCoinSFX)
        .Field("collectCoinDoneSFX", &UIHUD::collectCoinDoneSFX)
        .Field("sfxSource", &UIHUD::sfxSource)
        .Field("levelText", &UIHUD::levelText);
  }

 private:
  Routine PopCoin(float delay, Ref<Node> from, Vector3 offset);
  void MakeRoomForCoins();
  Node* PlayerNode() const;
  // The one place coin sounds are played.
  void PlaySfx(const AudioClip* clip);
  // Every pooled coin copy plays the landing sound at the end of each of its flights.
  void Watch(Toolkit::UIMoveToTarget& coin);
  float RandomRange(float extent);

  std::vector<Ref<Toolkit::UIMoveToTarget>> watched_;
};
