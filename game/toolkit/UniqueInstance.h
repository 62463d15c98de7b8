#pragma once
// Base of scene-wide managers: the first live instance of T registers itself and is
// found through T::Instance() until it is destroyed. A second live one only warns.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"

namespace Toolkit {

template <class T>
class UniqueInstance : public Behaviour {
 public:
  // The registered instance, or null; a destroyed instance reads as null.
  static T* Instance() { return instance.Get(); }

  void Awake() final {
    if (instance) {
      Log::Warning("There is more than one instance of type " + std::string(TypeName<T>()), this);
    } else {
      instance = static_cast<T*>(this);
    }
    AwakeInstance();
  }

 protected:
  // Set-up step of the manager; runs after registration, for the second instance too.
  virtual void AwakeInstance() {}

 private:
  static inline Ref<T> instance;
};

}  // namespace Toolkit
