#pragma once
// The live scene: owns the node tree, calls the behaviours' hooks in frame order,
// runs routines and deferred destroys. Current() is the most recently created scene that is
// still alive, or null.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/CurrentInstance.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class Scene : public CurrentInstance<Scene> {
 public:
  Scene();
  // Destroys every node, with their OnDisable and OnDestroy hooks.
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // True while the destructor takes the nodes down: OnDestroy hooks may tell an object
  // destroyed with its scene from one destroyed in play.
  bool Unloading() const { return unloading_; }

  // Hidden, always active; scene roots are its children.
  Node& Root() { return *root_; }
  Node* CreateNode(std::string name, Node* parent = nullptr);

  // Deferred: the object dies at the end of the frame, or once `delay` seconds of game time
  // have passed. Hooks run once; destroying an object twice is harmless.
  void Destroy(Node& node, float delay = 0.0f);
  void Destroy(Component& component, float delay = 0.0f);
  void DestroyImmediate(Node& node);
  void DestroyImmediate(Component& component);

  // Frame phases, called by the frame loop in order.
  void RunStart();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void RunDestroys();
  void BroadcastApplicationPause(bool paused);
  void BroadcastApplicationFocus(bool focused);

  RoutineScheduler& Routines() { return routines_; }

 private:
  friend class Node;
  friend class Behaviour;
  enum ListId { LIST_UPDATE, LIST_FIXED, LIST_LATE, LIST_START, LIST_COUNT };
  struct PendingDestroy {
    Ref<Object> target;
    bool isNode;
    double dueTime;
  };

  // A component in the scene: its lists make room for every behaviour that may enter them,
  // so that copies woken in play register without allocating. Leave undoes the count.
  void JoinComponent(Component& c);
  void LeaveComponent(Component& c);
  void RegisterEnabled(Behaviour& b);
  void UnregisterEnabled(Behaviour& b);
  template <class Fn>
  void Dispatch(ListId list, Fn&& fn);
  void Compact(ListId list);
  void CollectBehaviours(Node& node, std::vector<Ref<Behaviour>>& out);
  void CallOnDestroy(Node& node);
  void ForgetTree(Node& node);

  std::unique_ptr<Node> root_;
  std::array<std::vector<Behaviour*>, LIST_COUNT> lists_;
  std::array<bool, LIST_COUNT> listDirty_{};
  std::array<std::size_t, LIST_COUNT> members_{};  // behaviours in the scene that may enter each list
  bool unloading_ = false;
  int dispatchDepth_ = 0;
  std::vector<PendingDestroy> pendingDestroys_;
  RoutineScheduler routines_;
};

// Deferred destroy through the object's own scene. Trees outside a scene belong to their
// asset and are left alone.
void Destroy(Node* node, float delay = 0.0f);
void Destroy(Component* component, float delay = 0.0f);
