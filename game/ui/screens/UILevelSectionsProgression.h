#pragma once
// The row of levels of the current group: levels are grouped by the game definition's
// specialLevelFrequency F, the last of each group being special. The start section shows
// the group's first level; F - 1 sections are made from sectionPrefab for the others. Each
// shows whether it is the level to play (current) or one already won (complete).
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflector.h"
#include "game/ui/screens/UISection.h"

class AppController;

class UILevelSectionsProgression : public Behaviour {
 public:
  Ref<UISection> startSection;
  Ref<UISection> sectionPrefab;  // template
  Ref<Node> sectionsCont;
  std::vector<Ref<UISection>> sections;
  Ref<AppController> appController;

  // Rebuilds the row when a win (or a level skip) starts a new group.
  void Setup(Ref<AppController> app);
  void InitSections();
  void RefreshSections(bool checkForInit);
  // The 1-based number of the first level of the player's group.
  int64_t GetFirstLevel();
  // The same for a 0-based player level and a group size; a size below 1 counts as 1.
  static int64_t FirstLevelOf(int64_t playerLevel, int32_t frequency);

  // The sections' animators may wake after the row was first set up: set their bools again.
  void Start() override { RefreshSections(false); }

  static void Reflect(Reflector<UILevelSectionsProgression>& r) {
    r.Field("startSection", &UILevelSectionsProgression::startSection)
        .Field("sectionPrefab", &UILevelSectionsProgression::sectionPrefab)
        .Field("sectionsCont", &UILevelSectionsProgression::sectionsCont);
  }

 private:
  int32_t Frequency() const;
  int64_t PlayerLevel() const;
};
