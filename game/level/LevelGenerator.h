#pragma once
// Turns a level index into the ordered list of section templates of a run: the initial
// section, the sections drawn by difficulty (or a forced list), the final section.
//
// Within a run no template repeats while others of its difficulty are still undrawn; once a
// difficulty is used up its sections are put back ("No more section with diff N"). Every draw
// comes from the caller's generator, so the same index gives another run on each build.
#include <cstdint>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "game/level/CoreDef.h"
#include "game/level/LevelDef.h"
#include "game/level/Section.h"

class LevelGenerator {
 public:
  using SectionList = std::vector<Ref<Section>>;

  // `forceLevel` empty: draw. Templates that cannot be drawn (an empty catalogue) are left
  // out with an error rather than answered as none.
  static void GenerateLevel(const CoreDef& def, int64_t levelIdx, Random& random, const SectionList& forceLevel,
                            SectionList& sections);

 private:
  static SectionList GetLevelSectionList(const CoreDef& def, int64_t levelIdx, Random& random);
  // Null only when the catalogue is empty.
  static Ref<Section> DrawSection(const LevelDef& level, const CoreDef& coreDef, int32_t index, int64_t levelIdx,
                                  SectionList& currentSectionsPool, Random& random);
};
