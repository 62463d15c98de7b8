// The level controller's enemy waves and section clearing: a section's waves spawn one after
// the other, every death is scored, and once the last wave is gone the section's finish
// target and rewards appear; the section ends when everyone stands on that target.
#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/RunStats.h"
#include "engine/core/Time.h"
#include "game/actors/AI.h"
#include "game/actors/Follower.h"
#include "game/actors/Player.h"
#include "game/level/CompleteSectionSpawner.h"
#include "game/level/CoreController.h"
#include "game/toolkit/PoolsManager.h"
#include "game/toolkit/RandomExtensions.h"
#include "game/toolkit/RandomPool.h"
#include "game/toolkit/VibrationManager.h"

namespace {

void SmallVibration() { Toolkit::VibrationManager::Vibrate(Toolkit::VibrationManager::VibrationType::SMALL); }

}  // namespace

void CoreController::StartCurrentSection() {
  ForgetAis();
  IsSectionCleaned = false;
  sectionEnded_ = false;
  CurrentAIs.clear();
  CurrentSectionWaveIdx = 0;
  SpawnAIWave();
  Section* section = CurrentSection();
  // Without waves the target is reachable at once; only the rewards wait for the enemies.
  if (section && !section->HasWaves()) {
    if (SectionTransition* end = section->endTransition.Get()) end->Open();
  }
  AiKilledSection = 0;
  AiToKillSection = static_cast<int32_t>(CurrentAIs.size());
  onSectionStarted.Invoke();
}

void CoreController::SpawnAIWave() {
  Section* section = CurrentSection();
  // Moved out and back: a wave started from inside this one (an enemy dying as it spawns)
  // finds them empty instead of changing them under this loop.
  std::vector<AISpawnPos*> points = std::move(spawnPoints_);
  if (section) section->GetSpawnPosList(CurrentSectionWaveIdx, points);

  if (const Player* player = CurrentPlayer.Get()) {
    const Vector3 at = player->transform().Position();
    const float radius = Def().spawnCharacSafeRadius;
    std::erase_if(points, [&](const AISpawnPos* p) { return Vector3::Distance(p->transform().Position(), at) <= radius; });
  }

  // Forced points first, in their order; the others shuffled behind them.
  // The key is the draw then the point's place, so that a plain sort keeps equal draws in
  // order as a stable one would, without its temporary buffer.
  std::vector<std::pair<int64_t, AISpawnPos*>> order = std::move(spawnOrder_);
  order.clear();
  for (AISpawnPos* p : points) {
    const int64_t draw = p->forcePrefab ? 0 : random.NextInt();
    order.emplace_back(draw * (int64_t{1} << 32) + static_cast<int64_t>(order.size()), p);
  }
  std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

  static const LevelDef defaultLevel;
  const LevelDef& level = currentLevelDef ? *currentLevelDef : defaultLevel;
  // A share outside [0, 1] (validation refuses one) must neither read past the points nor
  // convert an out-of-range float.
  const float share = level.aiFillRatio >= 1.0f ? 1.0f : level.aiFillRatio > 0.0f ? level.aiFillRatio : 0.0f;
  int32_t count = std::min(static_cast<int32_t>(share * static_cast<float>(order.size())),
                           static_cast<int32_t>(order.size()));
  if (!debugNoAiMax) count = std::min(count, Def().maxAIPerSection);
  for (int32_t i = 0; i < count; ++i) {
    AISpawnPos* point = order[static_cast<std::size_t>(i)].second;
    if (AI* ai = CreateAi(point->transform().Position(), point->forcePrefab.Get(), true)) point->OnAiSpawned(ai);
  }
  spawnPoints_ = std::move(points);
  spawnOrder_ = std::move(order);
  onWaveStart.Invoke();
  // A wave without any enemy would leave the section waiting for a death that never comes.
  // While the run waits behind the menu the test waits for Go: a run built and left unplayed
  // clears nothing.
  if (CurrentAIs.empty() && GameStateMachine.CurrentState != &GS_WARMUP) CheckSectionCleaned();
}

AI* CoreController::CreateAi(Vector3 position, const Node* forced, bool spawnAnim) {
  Node* cont = dynamicCont.Get();
  if (!def || !cont) return nullptr;
  if (!forced) {
    static const LevelDef defaultLevel;
    const LevelDef& level = currentLevelDef ? *currentLevelDef : defaultLevel;
    const int32_t diff = Toolkit::RandomPoolUtils::DrawElementFromPool(random, level.aiDiffPool);
    std::vector<const Node*>& candidates = aiCandidates_;
    candidates.clear();
    for (const Ref<Node>& t : def->ais) {
      const AI* brain = t ? t->GetComponent<AI>() : nullptr;
      if (brain && brain->difficulty == diff) candidates.push_back(t.Get());
    }
    if (candidates.empty()) {
      Log::Warning("No enemy template of difficulty " + std::to_string(diff) + " in " + def->Name() +
                       ": no enemy spawns there",
                   this);
      return nullptr;
    }
    forced = Toolkit::RandomExtensions::ListElem(random, candidates);
  }
  AI* prefab = forced->GetComponent<AI>();
  if (!prefab) {
    Log::Warning("Enemy template " + forced->Name() + " has no AI: no enemy spawns there", this);
    return nullptr;
  }
  AI* ai = Toolkit::PoolsManager::InstantiatePrefab(*prefab, cont, cont->transform.InverseTransformPoint(position),
                                                    Quaternion::Identity(), true);
  if (!ai) return nullptr;
  ai->node().SetName(forced->Name());  // missions count kills by template name
  ai->Setup(*def, CurrentPlayer.Get());
  if (Character* charac = ai->Charac()) {
    const Ref<AI> ref = ai;
    const ListenerId id = charac->onDie.Subscribe(this, [this, ref] { OnAiDie(ref.Get()); });
    aiDeathListeners_.push_back({charac, id});
    if (spawnAnim) charac->Spawn();
    charac->SpeedRatio = currentLevelDef ? currentLevelDef->aiSpeedRatio : 1.0f;
  }
  CurrentAIs.push_back(ai);
  AiToKillLevel += 1;
  return ai;
}

void CoreController::OnAiDie(AI* enemy) {
  // Only the current section's living enemies count: a pooled copy reused by a later run, or
  // an enemy left behind when its section ended, is not scored.
  auto living = std::find(CurrentAIs.begin(), CurrentAIs.end(), enemy);
  if (!enemy || living == CurrentAIs.end()) return;
  Character* charac = enemy->Charac();
  auto listener = std::find_if(aiDeathListeners_.begin(), aiDeathListeners_.end(),
                               [&](const AiDeathListener& l) { return l.charac == charac; });
  if (listener != aiDeathListeners_.end()) {
    if (charac) charac->onDie.Unsubscribe(listener->id);
    aiDeathListeners_.erase(listener);
  }

  SmallVibration();
  CurrentAIs.erase(living);
  const float resetDelay = Def().resetComboDelay;
  if (Time::time - combotLastTime >= resetDelay) ComboAi = 1;
  combotLastTime = Time::time;
  const int64_t points = static_cast<int64_t>(Def().aiDieScore) * ComboAi;
  IncScore(static_cast<int32_t>(points), &enemy->transform(), ScoreType::AI_DIE);
  const bool withCombo = Def().feverIncWithCombo;
  UpdateFever(FeverScore + (withCombo ? static_cast<float>(ComboAi) : 1.0f));
  ComboAi += 1;
  AiKilledLevel += 1;
  AiKilledSection += 1;
  RunStats::Add("kills");
  onAiKilled.Invoke(enemy);
  CheckSectionCleaned();
  if (FallingCrowdSoundManager* crowd = crowdSoundManager.Get()) crowd->TriggerFallSound(ComboAi);
}

void CoreController::CheckSectionCleaned() {
  if (!CurrentAIs.empty()) return;
  Section* section = CurrentSection();
  if (!section) return;
  if (section->HasWaves()) {
    if (CurrentSectionWaveIdx < static_cast<int32_t>(section->waves.size()) - 1) {
      CurrentSectionWaveIdx += 1;
      SpawnAIWave();
      UnfreezeAis();
      return;
    }
    if (SectionTransition* end = section->endTransition.Get()) end->Open();
  }
  SpawnCompleteSection();
}

void CoreController::UnfreezeAis() {
  for (const Ref<AI>& ref : CurrentAIs) {
    AI* ai = ref.Get();
    if (Character* charac = ai ? ai->Charac() : nullptr) charac->CanMove = true;
  }
}

void CoreController::SpawnCompleteSection() {
  if (IsSectionCleaned) return;
  IsSectionCleaned = true;
  Section* section = CurrentSection();
  SectionTransition* end = section ? section->endTransition.Get() : nullptr;
  for (Node* holder : {section ? &section->node() : nullptr, end ? &end->node() : nullptr}) {
    if (!holder) continue;
    std::vector<CompleteSectionSpawner*> spawners;
    holder->GetComponentsInChildren(spawners);
    for (CompleteSectionSpawner* spawner : spawners) spawner->Spawn();
  }
  SectionCleaned();
}

void CoreController::SectionCleaned() {
  if (Player* player = CurrentPlayer.Get()) {
    // A listener of the reward may change the list.
    const std::vector<Ref<Follower>> followers = player->Followers();
    for (const Ref<Follower>& ref : followers) {
      Follower* follower = ref.Get();
      if (!follower) continue;
      SmallVibration();
      WinCurrency(Def().currencyPerFollower, &follower->transform());
    }
  }
  onSectionCleaned.Invoke();
}

void CoreController::EndSection() {
  for (const Ref<AI>& ref : CurrentAIs) {
    if (AI* ai = ref.Get()) ai->Deactivate();
  }
  // Those left behind stay in the list until the next section but are no longer counted.
  ForgetAis();
  Section* section = CurrentSection();
  if (SectionTransition* next = section ? section->endTransition.Get() : nullptr) {
    next->Next();
    next->Complete();
  }
  if (Character* charac = PlayerCharacter()) {
    // The level stops hearing the finger until play resumes: a walk it had asked for would
    // carry the player on past the target, off the finish piece during the victory.
    charac->Move(Vector2::Zero());
    charac->ExitTarget();
  }
  if (Player* player = CurrentPlayer.Get()) {
    const std::vector<Ref<Follower>> followers = player->Followers();
    for (const Ref<Follower>& ref : followers) {
      Follower* follower = ref.Get();
      if (Character* c = follower ? follower->Charac.Get() : nullptr) c->ExitTarget();
    }
  }
  sectionEnded_ = true;
  GameStateMachine.SetState(&GS_SECTION_ENDING);
  onSectionCompleted.Invoke();
}

void CoreController::ForgetAis() {
  for (const AiDeathListener& l : aiDeathListeners_) {
    if (Character* charac = l.charac.Get()) charac->onDie.Unsubscribe(l.id);
  }
  aiDeathListeners_.clear();
}
