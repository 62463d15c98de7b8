/*
 * Checks the lesson data against the section templates it plays. For each level override, Validate
 * gathers the ids of the tutorial objects and trigger zones in the forced sections, then reports
 * each show or hide action and each zone condition naming an id not among them. Nested LoadContext
 * scopes follow the data's structure, so an error is raised inside the scope of its field.
 */
#include "game/level/TutoDef.h"

#include <set>
#include <string>

#include "engine/core/Node.h"
#include "engine/data/LoadContext.h"
#include "game/level/TutoLevelObj.h"
#include "game/level/TutoTriggerZone.h"

namespace {

struct LevelIds {
  // std::less<> lets the sets be searched with other string types without building a std::string.
  std::set<std::string, std::less<>> objects;
  std::set<std::string, std::less<>> zones;
};

LevelIds CollectIds(const TutoLevelOverride& level) {
  LevelIds ids;
  for (const Ref<Section>& section : level.forcedSections) {
    const Section* s = section.Get();
    // An empty section reference adds no ids and is not reported here.
    if (!s) continue;
    std::vector<TutoLevelObj*> objects;
    // Hidden objects must be included, because a lesson may name an object that is hidden until a
    // step shows it.
    s->node().GetComponentsInChildren(objects, true);
    for (const TutoLevelObj* o : objects) ids.objects.insert(o->objId);
    std::vector<TutoTriggerZone*> zones;
    s->node().GetComponentsInChildren(zones, true);
    for (const TutoTriggerZone* z : zones) ids.zones.insert(z->id);
  }
  return ids;
}

// Only these two actions read actionData as an object id; for the others it goes unchecked.
bool NamesObject(TutoStepActionType a) {
  return a == TutoStepActionType::TA_SHOW_LEVEL_OBJ || a == TutoStepActionType::TA_HIDE_LEVEL_OBJ;
}

void CheckActions(const std::vector<TutoAction>& actions, const LevelIds& ids, std::string_view key, LoadContext& ctx) {
  LoadContext::Scope list(ctx, key);
  for (std::size_t i = 0; i < actions.size(); ++i) {
    if (!NamesObject(actions[i].action) || ids.objects.contains(actions[i].actionData)) continue;
    // Opened only for a failing action. A bad id in the third start action of the first step of
    // level 0 is reported under overrideLevels, 0, steps, 0, startActions, 2, actionData.
    LoadContext::Scope item(ctx, i);
    LoadContext::Scope field(ctx, "actionData");
    ctx.Error("expected the id of a TutoLevelObj in the level's forced sections, got \"" + actions[i].actionData + "\"");
  }
}

}  // namespace

void TutoDef::Validate(LoadContext& ctx) {
  LoadContext::Scope levels(ctx, "overrideLevels");
  for (std::size_t l = 0; l < overrideLevels.size(); ++l) {
    const TutoLevelOverride& level = overrideLevels[l];
    LoadContext::Scope levelScope(ctx, l);
    const LevelIds ids = CollectIds(level);
    CheckActions(level.warmupActions, ids, "warmupActions", ctx);
    // Opened after the warmup check, so that warmupActions is not nested under steps.
    LoadContext::Scope steps(ctx, "steps");
    for (std::size_t s = 0; s < level.steps.size(); ++s) {
      const TutoStep& step = level.steps[s];
      LoadContext::Scope stepScope(ctx, s);
      CheckActions(step.startActions, ids, "startActions", ctx);
      CheckActions(step.leaveActions, ids, "leaveActions", ctx);
      if (step.validateCondition == TutoStepValidateConditionType::TVC_REACH_ZONE &&
          !ids.zones.contains(step.validateConditionData)) {
        LoadContext::Scope field(ctx, "validateConditionData");
        ctx.Error("expected the id of a TutoTriggerZone in the level's forced sections, got \"" +
                  step.validateConditionData + "\"");
      }
    }
  }
}
