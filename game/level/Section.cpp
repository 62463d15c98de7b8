/*
 * Finds spawn points by searching a node's subtree: the wave's own node when the index names one,
 * the section's node otherwise.
 */
#include "game/level/Section.h"

std::vector<AISpawnPos*> Section::GetSpawnPosList(int waveIdx) const {
  std::vector<AISpawnPos*> points;
  GetSpawnPosList(waveIdx, points);
  return points;
}

void Section::GetSpawnPosList(int waveIdx, std::vector<AISpawnPos*>& points) const {
  points.clear();
  const Node* root = &node();
  if (waveIdx >= 0 && static_cast<std::size_t>(waveIdx) < waves.size()) {
    // A null entry in waves is not treated as a missing wave: root becomes null and the list stays
    // empty.
    AIWaveCont* wave = waves[static_cast<std::size_t>(waveIdx)].Get();
    root = wave ? &wave->node() : nullptr;
  }
  if (root) root->GetComponentsInChildren(points);
}

void Section::Setup(const CoreDef& /*def*/) {}
