#include "game/actors/AIManager.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Prefetch.h"
#include "game/actors/AI.h"
#include "game/actors/EnemyShooter.h"

namespace {

template <class T>
void Add(std::vector<T*>& list, T& item) {
  if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

// Order is kept: entries step in the order they came.
template <class T>
void Remove(std::vector<T*>& list, T& item) {
  if (auto it = std::find(list.begin(), list.end(), &item); it != list.end()) list.erase(it);
}

// By index: a step may register or destroy others. A crowd's objects lie scattered in
// memory: each entry is asked for FAR steps ahead, its handles' registry entries MID steps
// ahead, what they name NEAR steps ahead, and on the step before its body and, in a pass that
// steers, its agent's path state. A small crowd stays in cache from one pass to the next:
// there the hints would only cost.
template <bool STEERS = false, class T, class Fn>
void StepAll(const std::vector<T*>& list, Fn step) {
  constexpr std::size_t NEXT = 1, NEAR = 3, MID = 6, FAR = 9, CACHED_CROWD = 256;
  const bool hint = list.size() > CACHED_CROWD;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if constexpr (requires(const T& t) { t.PrefetchStep(); }) {
      if (hint) {
        if (i + FAR < list.size()) PrefetchObject(list[i + FAR], sizeof(T));
        if (i + MID < list.size()) list[i + MID]->PrefetchRefs();
        if (i + NEAR < list.size()) list[i + NEAR]->PrefetchStep();
        if (i + NEXT < list.size()) {
          list[i + NEXT]->PrefetchBody();
          if constexpr (STEERS) list[i + NEXT]->PrefetchPath();
        }
      }
    }
    T* item = list[i];
    if (item->node().ActiveInHierarchy()) step(*item);
  }
}

}  // namespace

void AIManager::AwakeInstance() {
  ais_.reserve(INITIAL_CAPACITY);
  shooters_.reserve(INITIAL_CAPACITY);
}

void AIManager::Register(AI& ai) { Add(ais_, ai); }
void AIManager::UnRegister(AI& ai) { Remove(ais_, ai); }
void AIManager::Register(EnemyShooter& shooter) { Add(shooters_, shooter); }
void AIManager::UnRegister(EnemyShooter& shooter) { Remove(shooters_, shooter); }

void AIManager::Update() {
  StepAll<true>(ais_, [](AI& ai) { ai.ManagedUpdate(); });
  StepAll(shooters_, [](EnemyShooter& s) { s.ManagedUpdate(); });
}

void AIManager::FixedUpdate() {
  StepAll(ais_, [](AI& ai) { ai.ManagedFixedUpdate(); });
  StepAll(shooters_, [](EnemyShooter& s) { s.ManagedFixedUpdate(); });
}

void AIManager::OnDestroy() {
  ais_.clear();
  shooters_.clear();
}
