/*
 * Builds and repaints the row of sections for the group that holds the player's level. Level
 * changes and wins call RefreshSections(true), which repaints the row or, on the first level of a
 * group, hands over to InitSections. InitSections ends with RefreshSections(false), which cannot
 * rebuild, so the two do not call each other endlessly.
 */
#include "game/ui/screens/UILevelSectionsProgression.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/Instantiate.h"
#include "game/app/AppController.h"
#include "game/level/CoreController.h"
#include "game/level/CoreDef.h"
#include "game/ui/framework/ReusedChildren.h"

void UILevelSectionsProgression::Setup(Ref<AppController> app) {
  appController = app;
  AppController* a = app.Get();
  if (!a) return;
  a->onLevelChanged.Subscribe(this, [this] { RefreshSections(true); });
  // The application controller subscribed to onGameWon when it was created, before any
  // menu: this listener runs after the player level has advanced.
  if (CoreController* core = a->coreGame.Get()) core->onGameWon.Subscribe(this, [this] { RefreshSections(true); });
}

// Without a definition the group size is 1, and the row is the start section alone.
int32_t UILevelSectionsProgression::Frequency() const {
  AppController* a = appController.Get();
  CoreController* core = a ? a->coreGame.Get() : nullptr;
  return core && core->def ? core->def->specialLevelFrequency : 1;
}

int64_t UILevelSectionsProgression::PlayerLevel() const {
  AppController* a = appController.Get();
  return a ? a->GetPlayerLevel() : 0;
}

// Integer division finds the group: with a frequency of 5, player level 7 gives 6 (group 6 to 10),
// and 10 gives 11.
int64_t UILevelSectionsProgression::FirstLevelOf(int64_t playerLevel, int32_t frequency) {
  const int64_t f = frequency < 1 ? 1 : frequency;
  return (playerLevel / f) * f + 1;
}

int64_t UILevelSectionsProgression::GetFirstLevel() { return FirstLevelOf(PlayerLevel(), Frequency()); }

void UILevelSectionsProgression::InitSections() {
  const int64_t first = GetFirstLevel();
  if (UISection* start = startSection.Get()) start->SetLevel(first, false);
  Node* cont = sectionsCont.Get();
  sections.clear();
  // The sections of the last row are used again, so that a new row makes none once there
  // are enough.
  ReusedChildren<UISection> kept(cont);
  const int32_t f = Frequency();
  UISection* prefab = sectionPrefab.Get();
  if (cont && prefab) {
    // Starts at 1 because the start section has the first level. With 5 levels from 6, this makes
    // 7 to 10, and 10 is flagged as the last.
    for (int32_t i = 1; i < f; ++i) {
      UISection* section = kept.NextOrNew(*prefab);
      if (!section) continue;
      section->node().SetActive(true);  // a copy of a sleeping prefab starts asleep
      section->SetLevel(first + i, i == f - 1);
      sections.emplace_back(section);
    }
  }
  kept.SleepRest();
  RefreshSections(false);
}

void UILevelSectionsProgression::RefreshSections(bool checkForInit) {
  if (!appController) return;
  const int64_t current = PlayerLevel() + 1;
  Log::Info("Refresh section for level: {}", current);
  const int64_t first = GetFirstLevel();
  // True only on a group's first level: with groups of 5, player level 10 gives 11 for both and
  // rebuilds, while 11 gives 12 against 11 and repaints.
  if (checkForInit && first == current) {
    InitSections();
    return;
  }
  if (UISection* start = startSection.Get()) start->Refresh(first == current, first < current);
  for (std::size_t k = 0; k < sections.size(); ++k) {
    const int64_t level = first + static_cast<int64_t>(k) + 1;
    if (UISection* s = sections[k].Get()) s->Refresh(level == current, level < current);
  }
}
