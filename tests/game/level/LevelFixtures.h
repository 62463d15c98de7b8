#pragma once
// Small level data for the level tests, loaded through the asset database as designers
// write it: three joining pieces six units long, two sections with asymmetric markers (so
// that mirroring moves them), a spawn group and a definition that draws them.
#include <string>
#include <utility>
#include <vector>

namespace LevelFixtures {

// A joining piece: floor over x in [-3, 3], z in [0, 6], top at y = 0.
inline std::string Piece() {
  return R"({"$type": "Template", "root": {
    "components": [{"$type": "SectionTransition", "start": "Start", "end": "End", "playerStart": "PlayerStart",
                    "target": "Target", "entry": "Entry", "exit": "Exit", "completeFxCont": "CompleteFx"}],
    "children": [
      {"name": "Floor", "position": [0, -0.5, 3], "scale": [6, 1, 6], "components": [{"$type": "BoxCollider"}]},
      {"name": "Start"}, {"name": "End", "position": [0, 0, 6]},
      {"name": "PlayerStart", "position": [0, 0, 1]}, {"name": "Target", "position": [0, 0, 3]},
      {"name": "Entry", "position": [0, 0.5, 0.2]}, {"name": "Exit", "position": [0, 0.5, 5.8]},
      {"name": "CompleteFx", "position": [0, 1, 3]}
    ]}})";
}

// Difficulty 1: enters at x = 1, leaves at x = -1 ten units on; one wave and a spawn-group slot.
inline std::string SectionA() {
  return R"({"$type": "Template", "root": {
    "components": [{"$type": "Section", "difficulty": 1, "sectionStart": "In", "sectionEnd": "Out", "waves": ["Wave0"]}],
    "children": [
      {"name": "Floor", "position": [0, -0.5, 5], "scale": [8, 1, 10], "components": [{"$type": "BoxCollider"}]},
      {"name": "In", "position": [1, 0, 0]}, {"name": "Out", "position": [-1, 0, 10]},
      {"name": "Wave0", "components": [{"$type": "AIWaveCont"}], "children": [
        {"name": "P0", "position": [-2, 0, 3], "components": [{"$type": "AISpawnPos"}]},
        {"name": "P1", "position": [2, 0, 3], "components": [{"$type": "AISpawnPos"}]}]},
      {"name": "Slot", "position": [2, 0, 7], "rotation": [0, 90, 0], "components": [{"$type": "AISpawnGroupPos"}]}
    ]}})";
}

// Difficulty 2, eight units long, no waves: its spawn points lie loose, one of them hidden;
// two background buildings, one hidden.
inline std::string SectionB() {
  return R"({"$type": "Template", "root": {
    "components": [{"$type": "Section", "difficulty": 2, "sectionStart": "In", "sectionEnd": "Out"}],
    "children": [
      {"name": "Floor", "position": [0, -0.5, 4], "scale": [8, 1, 8], "components": [{"$type": "BoxCollider"}]},
      {"name": "In"}, {"name": "Out", "position": [0, 0, 8]},
      {"name": "P0", "position": [0, 0, 4], "components": [{"$type": "AISpawnPos"}]},
      {"name": "P1", "active": false, "position": [1, 0, 4], "components": [{"$type": "AISpawnPos"}]},
      {"name": "Building", "position": [9, 2, 4], "components": [{"$type": "BGBuilding"}]},
      {"name": "FarBuilding", "active": false, "position": [-9, 2, 4], "components": [{"$type": "BGBuilding"}]}
    ]}})";
}

inline std::string Group() {
  return R"({"$type": "Template", "root": {
    "components": [{"$type": "AISpawnGroup"}],
    "children": [
      {"name": "G0", "position": [0, 0, -1], "components": [{"$type": "AISpawnPos"}]},
      {"name": "G1", "position": [0, 0, 1], "components": [{"$type": "AISpawnPos"}]}
    ]}})";
}

// Runs of three sections: even positions difficulty 1, odd ones difficulty 2.
inline std::string Def(const std::string& extra = {}) {
  return R"({"$type": "CoreDef", "startPrefab": "@t/Start", "transitionPrefab": "@t/Transition",
    "finishPrefab": "@t/Finish", "sections": ["@t/SectionA", "@t/SectionB"], "spawnGroups": ["@t/Group"],
    "levelsHard": [{"levelCount": 1, "sectionCount": 3, "randomDiffPool": [{"element": 1}],
                    "randomDiffPoolAlt": [{"element": 2}]}])" +
         extra + "}";
}

inline std::vector<std::pair<std::string, std::string>> Files(const std::string& def = Def()) {
  return {{"t/Start", Piece()},       {"t/Transition", Piece()}, {"t/Finish", Piece()}, {"t/SectionA", SectionA()},
          {"t/SectionB", SectionB()}, {"t/Group", Group()},      {"t/Core", def}};
}

}  // namespace LevelFixtures
