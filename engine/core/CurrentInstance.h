#pragma once
// "The current one" of an engine system (scene, physics world, renderer...): the most
// recently created instance of T that is still alive, or null. T derives from
// CurrentInstance<T> and is found through T::Current(). Instances may die in any order;
// when the current one dies, the newest survivor becomes current again.
//
// An instance is current for its whole life, its own constructor and destructor included (a
// scene's nodes find it while it tears them down). Main thread only.
#include <algorithm>
#include <vector>

template <class T>
class CurrentInstance {
 public:
  // One load: systems are looked up in hot loops.
  static T* Current() { return static_cast<T*>(current_); }

 protected:
  CurrentInstance() {
    live_.push_back(this);
    current_ = this;
  }
  ~CurrentInstance() {
    live_.erase(std::find(live_.begin(), live_.end(), this));
    current_ = live_.empty() ? nullptr : live_.back();
  }
  CurrentInstance(const CurrentInstance&) = delete;
  CurrentInstance& operator=(const CurrentInstance&) = delete;

 private:
  // Entries are bases, not T: the cast to T waits until someone asks, when T is built.
  static inline std::vector<CurrentInstance*> live_;  // oldest first
  static inline CurrentInstance* current_ = nullptr;
};
