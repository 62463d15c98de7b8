/*
 * Keeps the currency counter, level label and section row in step with the game, and turns won
 * currency into coins that fly to the counter. Setup subscribes to the controllers; Start then
 * shows the stored amount and makes room for the coins. Wins from a level, from missions and from
 * idle earnings all end in OnWinCurrency, which starts one PopCoin routine per coin. These calls
 * share nextPoppingCoinMinTime, so groups that overlap in time line up one behind the other.
 */
#include "game/ui/screens/UIHUD.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/actors/Player.h"
#include "game/app/AppController.h"
#include "game/level/CoreController.h"
#include "game/meta/IdleController.h"
#include "game/meta/MissionsController.h"
#include "game/meta/SavedDataTU.h"
#include "game/toolkit/LocalizationManager.h"
#include "game/toolkit/PoolsManager.h"
#include "game/ui/screens/WorldAlign.h"

void UIHUD::Setup(Ref<AppController> controller) {
  appController = controller;
  if (UILevelSectionsProgression* row = sectionsProgression.Get()) row->Setup(controller);
  if (Toolkit::UIIncrementableCounter* counter = coinsCounter.Get()) counter->Init(0);
  if (AppController* app = controller.Get()) {
    app->onCurrenciesChanged.Subscribe(this, [this] { RefreshCurrency(); });
    if (CoreController* core = app->coreGame.Get()) {
      core->onWinCurrency.Subscribe(this, [this](int32_t count, Transform* from) { OnWinCurrency(count, from ? &from->node() : nullptr); });
      // onLevelChanged comes only with a reset or a skipped level: after a win the label
      // would keep the old level. Each new run shows the level it plays.
      core->onWarmup.Subscribe(this, [this] { OnLevelChanged(); });
    }
    if (MissionsController* missions = app->missionsController.Get()) {
      missions->onCollectRewards.Subscribe(this, [this](int32_t count) { OnCollectMissionRewards(count); });
    }
    if (IdleController* idle = app->idleController.Get()) {
      idle->onRewardsGivenEvent.Subscribe(this, [this](const SavedDataTU& reward) { OnCollectIdleRewards(reward); });
    }
    app->onLevelChanged.Subscribe(this, [this] { OnLevelChanged(); });
  }
  // Needs the row's own Setup above: without a controller the row would assume player level 0 and
  // a group of 1, and make no sections.
  if (UILevelSectionsProgression* row = sectionsProgression.Get()) row->InitSections();
  OnLevelChanged();
}

// The counter counts up from 0 to the stored currency when the game opens.
void UIHUD::Start() {
  RefreshCurrency();
  MakeRoomForCoins();
}

void UIHUD::MakeRoomForCoins() {
  // Every coin of the pool may fly at once: room to watch them all, to hang them under the
  // coins' holder and for their pops' routine frames.
  const Toolkit::UIMoveToTarget* prefab = poppingCurrencyPrefab.Get();
  const auto* pooled = prefab ? prefab->node().GetComponent<Toolkit::PooledObject>() : nullptr;
  const std::size_t coins = pooled ? Toolkit::PoolsManager::CopyCount(*pooled) : 0;
  // Watch can then add each coin of the pool without the vector growing in mid-game. With no
  // prefab, or one that is not poolable, the count is 0.
  watched_.reserve(coins);
  if (Node* cont = poppingCont.Get()) cont->ReserveChildren(coins);
  Routine::MakeFramesAhead(coins, [this] { return PopCoin(0.0f, {}, {}); });
}

// The false flag repaints the sections the row has; it does not rebuild it for a new group.
void UIHUD::SetProgressionvisible(bool visible) {
  UILevelSectionsProgression* row = sectionsProgression.Get();
  if (!row) return;
  row->node().SetActive(visible);
  if (visible) row->RefreshSections(false);
}

void UIHUD::RefreshCurrency() {
  Toolkit::UIIncrementableCounter* counter = coinsCounter.Get();
  AppController* app = appController.Get();
  if (counter && app) counter->SetTargetValue(app->GetCurrencies());
}

// The stored level counts from 0, so level 0 is shown as 1. Without a localization manager the
// label is the bare number.
void UIHUD::OnLevelChanged() {
  Toolkit::TextWrapper* label = levelText.Get();
  AppController* app = appController.Get();
  const Toolkit::LocalizationManager* loc = Toolkit::LocalizationManager::Instance();
  if (!label || !app) return;
  const int64_t shown = app->GetPlayerLevel() + 1;
  label->SetText(loc ? loc->LocalizeFormat("level", {shown}) : std::to_string(shown));
}

// For a group, minDT is the longest gap, shortened when the coins would not fit in
// maxGroupDuration. With 0.05 and 1.0, 10 coins keep 0.05 (0.1 is cut down) and 40 coins get
// 0.025. The max with 0 keeps the upper bound from falling below the lower one, which std::clamp
// requires.
float UIHUD::PopInterval(int count, float minDT, float maxGroupDuration) {
  if (count == 1) return minDT;
  return std::clamp(maxGroupDuration / static_cast<float>(count), 0.0f, std::max(minDT, 0.0f));
}

// One coin per 50 units, from 1 to 50: 30 gives 1, 1000 gives 20, 10000 gives 50. Clamping before
// the cast keeps the value within int.
int UIHUD::IdleRewardCoins(int64_t reward) { return static_cast<int>(std::clamp<int64_t>(reward / 50, 1, 50)); }

// Spreads evenly to both sides of 0: a draw of 0.75 gives half of extent, 0.25 gives minus half.
float UIHUD::RandomRange(float extent) {
  return static_cast<float>((Random::Shared().NextDouble() * 2.0 - 1.0) * extent);
}

// A win while the HUD is inactive shows no coins, then or later; the counter does not depend on
// them.
void UIHUD::OnWinCurrency(int count, Node* from) {
  if (!node().ActiveInHierarchy() || count <= 0) return;
  const float interval = PopInterval(count, minPoppinCoinDT, maxPoppingCoinGroupDuration);
  // Zero for the first coin, which leaves from the source itself; the later ones are scattered
  // around it.
  Vector3 offset{};
  Ref<Node> source(from);
  for (int i = 0; i < count; ++i) {
    const float now = Time::time;
    // At time 10 with the queue busy until 10.3 and an interval of 0.05, the coins wait 0.3, 0.35,
    // 0.4 and so on, and the next win queues after the last.
    const float delay = nextPoppingCoinMinTime > now ? nextPoppingCoinMinTime - now : 0.0f;
    StartRoutine(PopCoin(delay, source, offset));
    offset = {RandomRange(maxPoppingCoinGroupDelta.x), RandomRange(maxPoppingCoinGroupDelta.y),
              RandomRange(maxPoppingCoinGroupDelta.z)};
    nextPoppingCoinMinTime = now + delay + interval;
  }
}

Routine UIHUD::PopCoin(float delay, Ref<Node> from, Vector3 offset) {
  // Read before the wait, as the fallback if the source is gone or asleep when the coin starts.
  Vector3 remembered = from ? from->transform.Position() : Vector3{};
  co_await WaitForSeconds(delay);
  PlaySfx(collectCoinSFX);
  Toolkit::UIMoveToTarget* prefab = poppingCurrencyPrefab.Get();
  if (!prefab) co_return;
  Toolkit::UIMoveToTarget* coin = Toolkit::PoolsManager::InstantiatePrefab(*prefab, poppingCont.Get());
  if (!coin) co_return;
  Watch(*coin);
  // Every coin bends its own way.
  const auto& keys = coin->xCurve.Keys();
  if (!keys.empty()) {
    Keyframe last = keys.back();
    // Redrawn for each flight. Only the tangent into the last key changes, so the curve still ends
    // at the same time and value.
    last.inTangent = static_cast<float>(Random::Shared().NextDouble() * 5.0);
    coin->xCurve.MoveKey(static_cast<int>(keys.size()) - 1, last);
  }
  // A source parked in its pool since (a taken pickup) counts as gone.
  Vector3 start = (from && from->ActiveInHierarchy() ? from->transform.Position() : remembered) + offset;
  if (RectTransform* rect = coin->node().GetComponent<RectTransform>()) UIUtils::AlignToWorldPosition(start, *rect);
  coin->target = currencyTargetPos;
  // Activation starts the coin's one move.
  coin->node().SetActive(true);
}

// Pooled copies come back for later flights; a second subscription would play the landing sound
// twice.
void UIHUD::Watch(Toolkit::UIMoveToTarget& coin) {
  for (const auto& w : watched_) {
    if (w.Get() == &coin) return;
  }
  coin.onMoveDone.Subscribe(this, [this] { PlaySfx(collectCoinDoneSFX); });
  watched_.emplace_back(&coin);
}

void UIHUD::PlaySfx(const AudioClip* clip) {
  AudioSource* source = sfxSource.Get();
  if (clip && source && source->IsActiveAndEnabled()) source->PlayOneShot(clip);
}

Node* UIHUD::PlayerNode() const {
  AppController* app = appController.Get();
  CoreController* core = app ? app->coreGame.Get() : nullptr;
  Player* player = core ? core->CurrentPlayer.Get() : nullptr;
  return player ? &player->node() : nullptr;
}

void UIHUD::OnCollectMissionRewards(int count) { OnWinCurrency(count, PlayerNode()); }

// The coins only hint at the size of the reward; their number is not the amount paid.
void UIHUD::OnCollectIdleRewards(const SavedDataTU& reward) { OnWinCurrency(IdleRewardCoins(reward.count), PlayerNode()); }
