#pragma once
// What the saved record keeps per unlockable item: its definition's id and whether the
// player owns it. One record type per kind of item, none adds a member.
#include <string>

struct CustomizableDataBase {
  std::string id;
  bool unlocked = false;

  template <class A>
  void Serialize(A& a) {
    a.Field("id", id).Field("unlocked", unlocked);
  }
};

struct PlayerSkinData : CustomizableDataBase {};
struct WeaponsSavedData : CustomizableDataBase {};
struct PlayerVictoryDanceData : CustomizableDataBase {};
struct PetData : CustomizableDataBase {};
