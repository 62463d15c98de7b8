#include "game/toolkit/PooledObject.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "game/toolkit/PooledObjectListener.h"

namespace Toolkit {

namespace {

template <class Fn>
void NotifyTree(Node& node, bool isRoot, Fn& fn, bool all = false) {
  // The copy itself always hears; below it only what is active at that moment.
  if (!all && !isRoot && !node.ActiveInHierarchy()) return;
  for (std::size_t i = 0; i < node.Components().size(); ++i) {
    if (auto* l = dynamic_cast<PooledObjectListener*>(node.Components()[i].get())) fn(*l);
  }
  for (std::size_t i = 0; i < node.ChildCount(); ++i) NotifyTree(*node.GetChild(i), false, fn, all);
}

}  // namespace

template <class Fn>
void PooledObject::NotifyListeners(Fn&& fn) {
  NotifyTree(node(), true, fn);
}

void PooledObject::Use() {
  used = true;
  NotifyListeners([](PooledObjectListener& l) { l.OnReset(); });
}

void PooledObject::Preload() {
  auto preload = [](PooledObjectListener& l) { l.OnPreload(); };
  NotifyTree(node(), true, preload, true);
}

void PooledObject::Release() {
  used = false;
  NotifyListeners([](PooledObjectListener& l) { l.OnRelease(); });
}

void PooledObject::OnDestroy() {
  // Going down with its scene, in whatever order the roots fall, is no misuse of the pool.
  const Scene* scene = node().GetScene();
  if (poolId != -1 && !(scene && scene->Unloading())) {
    Log::Warning("Pooled object " + node().Name() +
                     "destroyed whereas not ready. You should not destroy a pooled , but use the PoolsManager",
                 this);
  }
}

}  // namespace Toolkit
