#pragma once
// Steps every enemy in one loop: each frame every registered brain's ManagedUpdate, then
// every shooter's; each physics step every brain's ManagedFixedUpdate, then every shooter's;
// each list in registration order. Brains and shooters register on creation and unregister
// on destruction; nothing per enemy goes through the engine's own per-frame hooks. Those
// whose node is inactive (pooled copies) are skipped. Main thread.
#include <cstddef>
#include <vector>

#include "engine/data/Reflector.h"
#include "game/toolkit/UniqueInstance.h"

class AI;
class EnemyShooter;

class AIManager : public Toolkit::UniqueInstance<AIManager> {
 public:
  // Room kept from the start so that waves of enemies do not grow the list in play.
  static constexpr std::size_t INITIAL_CAPACITY = 1024;

  // Nothing when already registered.
  void Register(AI& ai);
  void UnRegister(AI& ai);
  void Register(EnemyShooter& shooter);
  void UnRegister(EnemyShooter& shooter);
  // Brains in list order. Entries stay valid while registered: a brain leaves the list when
  // it is destroyed.
  const std::vector<AI*>& Ais() const { return ais_; }

  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  static void Reflect(Reflector<AIManager>&) {}

 protected:
  void AwakeInstance() override;

 private:
  std::vector<AI*> ais_;
  std::vector<EnemyShooter*> shooters_;
};
