#pragma once
// Component lookups that fill a cached reference only when it is empty.
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

namespace Toolkit {

class ComponentsUtils {
 public:
  template <class T>
  static T* GetRequiredComponent(const Node& node) {
    return node.GetComponent<T>();
  }

  // Answers yes at once when `ref` holds a live component; otherwise looks it up on the
  // node, stores what it found (maybe none) and answers whether it found one.
  template <class T>
  static bool GetRequiredComponent(const Node& node, Ref<T>& ref) {
    if (ref) return true;
    ref = node.GetComponent<T>();
    return static_cast<bool>(ref);
  }

  // The node and its descendants, inactive ones included.
  template <class T>
  static bool GetRequiredComponentInChildren(const Node& node, Ref<T>& ref) {
    if (ref) return true;
    ref = node.GetComponentInChildren<T>(true);
    return static_cast<bool>(ref);
  }

  // The node, then its ancestors, nearest first.
  template <class T>
  static bool GetRequiredComponentInParent(const Node& node, Ref<T>& ref) {
    if (ref) return true;
    ref = node.GetComponentInParent<T>();
    return static_cast<bool>(ref);
  }
};

}  // namespace Toolkit
