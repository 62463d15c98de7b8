#pragma once
// One level definition: a range of consecutive level indices sharing a section count,
// difficulty pools and enemy tuning. Designer data, held in CoreDef's level lists.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "game/level/Section.h"
#include "game/toolkit/RandomPool.h"

// A weighted difficulty value; an empty pool draws difficulty 0.
using DifficultyPoolElem = Toolkit::RandomPoolElement<int32_t>;

struct LevelDef {
  int32_t levelCount = 0;    // consecutive level indices covered
  int32_t sectionCount = 0;  // sections of a run, the initial and final ones included when set
  float aiFillRatio = 1.0f;  // share of a wave's spawn points that get an enemy
  float aiSpeedRatio = 1.0f;
  bool allowMirrorSections = true;
  std::vector<DifficultyPoolElem> randomDiffPool;
  std::vector<DifficultyPoolElem> randomDiffPoolAlt;  // sections at odd positions
  std::vector<DifficultyPoolElem> aiDiffPool;
  std::vector<Ref<Section>> forcedSections;  // when non-empty, played instead of drawing

  static void Reflect(Reflector<LevelDef>& r) {
    r.Field("levelCount", &LevelDef::levelCount)
        .Field("sectionCount", &LevelDef::sectionCount)
        .Field("aiFillRatio", &LevelDef::aiFillRatio)
        .Field("aiSpeedRatio", &LevelDef::aiSpeedRatio)
        .Field("allowMirrorSections", &LevelDef::allowMirrorSections)
        .Field("randomDiffPool", &LevelDef::randomDiffPool)
        .Field("randomDiffPoolAlt", &LevelDef::randomDiffPoolAlt)
        .Field("aiDiffPool", &LevelDef::aiDiffPool)
        .Field("forcedSections", &LevelDef::forcedSections);
  }
};
