#pragma once
// One section of a run: a fight laid end to end with the others under the level root.
// Its markers say where the way enters and leaves it; assembly sets the joining pieces
// before and after it.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "game/level/SectionMarkers.h"

class CoreDef;
class SectionTransition;

class Section : public Behaviour {
 public:
  int32_t difficulty = 0;  // matched by the level generator
  Ref<Node> sectionStart;  // where the way enters when not mirrored along it
  Ref<Node> sectionEnd;
  Ref<Node> targetPos;                 // designers' marker; the game does not read it
  std::vector<Ref<AIWaveCont>> waves;  // empty: one wave made of every spawn point
  // Set during assembly.
  Ref<SectionTransition> endTransition;
  Ref<SectionTransition> startTransition;

  bool HasWaves() const { return !waves.empty(); }
  // Active spawn points of wave `waveIdx`; of the whole section when it has no such wave.
  std::vector<AISpawnPos*> GetSpawnPosList(int waveIdx) const;
  // The same into `out` (emptied first), so that a caller's buffer is reused wave after wave.
  void GetSpawnPosList(int waveIdx, std::vector<AISpawnPos*>& out) const;
  void Setup(const CoreDef& def);

  static void Reflect(Reflector<Section>& r) {
    r.Field("difficulty", &Section::difficulty)
        .Field("sectionStart", &Section::sectionStart)
        .Field("sectionEnd", &Section::sectionEnd)
        .Field("targetPos", &Section::targetPos)
        .Field("waves", &Section::waves);
  }
};
