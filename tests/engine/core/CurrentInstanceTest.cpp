/*
 * Checks which instance a type reports as current while several are alive. Construction makes an
 * instance current and destruction hands the role to the newest one left, or to null when none
 * remain. A small probe type is run through the six possible orders of destruction, and Scene
 * shows the same rule on a real engine type.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "engine/core/CurrentInstance.h"
#include "engine/core/Scene.h"

namespace {

struct Probe : CurrentInstance<Probe> {
  int id = 0;
};

// Three instances made in order 0, 1, 2, then destroyed in every order: after each death the
// current one is the newest survivor. The old previous-pointer stack read freed memory here.
TEST(CurrentInstanceTest, NewestSurvivorIsCurrentWhateverTheOrderOfDeaths) {
  const std::array<std::array<int, 3>, 6> orders{{{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}}};
  for (const auto& order : orders) {
    std::array<std::unique_ptr<Probe>, 3> probes;
    for (int i = 0; i < 3; ++i) {
      probes[static_cast<std::size_t>(i)] = std::make_unique<Probe>();
      probes[static_cast<std::size_t>(i)]->id = i;
      EXPECT_EQ(Probe::Current(), probes[static_cast<std::size_t>(i)].get());
    }
    for (int dying : order) {
      probes[static_cast<std::size_t>(dying)].reset();
      Probe* newest = nullptr;
      // Probes are made in index order, so the last non-null entry is the newest survivor.
      for (const auto& p : probes) newest = p ? p.get() : newest;
      EXPECT_EQ(Probe::Current(), newest) << "order " << order[0] << order[1] << order[2] << ", after " << dying;
    }
  }
  EXPECT_EQ(Probe::Current(), nullptr);
}

TEST(CurrentInstanceTest, ANewInstanceMadeAfterAnOlderDiedIsCurrent) {
  auto a = std::make_unique<Scene>();
  auto b = std::make_unique<Scene>();
  a.reset();
  // The death of an older instance leaves the current one in place.
  EXPECT_EQ(Scene::Current(), b.get());
  auto c = std::make_unique<Scene>();
  EXPECT_EQ(Scene::Current(), c.get());
  c.reset();
  EXPECT_EQ(Scene::Current(), b.get());
  b.reset();
  EXPECT_EQ(Scene::Current(), nullptr);
}

}  // namespace
