#pragma once
// All of the player's progress, written whole to one file after every change. The member
// order is the order in the file; there is no version field: a file from an older build is
// read by the same rules, members it lacks keep their fresh values.
#include <cstdint>
#include <string>
#include <vector>

#include "game/meta/CustomizableDataBase.h"
#include "game/meta/MissionsSavedData.h"
#include "game/meta/SavedDataInventory.h"

struct SavedData {
  SavedDataInventory inventory;
  std::string currentSkin;
  std::vector<PlayerSkinData> playerSkinData;
  std::string currentWeapon;
  std::vector<WeaponsSavedData> weaponsData;
  std::string currentVictoryDance;
  std::vector<PlayerVictoryDanceData> playerVictoryDanceData;
  std::string currentPet;
  std::vector<PetData> petData;
  int32_t spinWheelLeft = 0;
  int64_t lastIdleGetTime = -1;  // UTC ticks of 100 ns since 1 January of year 1; -1: never
  MissionsSavedData currentMissions;
  bool vibrationEnabled = true;
  bool soundsEnabled = false;
  bool joystickEnabled = false;

  template <class A>
  void Serialize(A& a) {
    a.Field("inventory", inventory)
        .Field("currentSkin", currentSkin)
        .Field("playerSkinData", playerSkinData)
        .Field("currentWeapon", currentWeapon)
        .Field("weaponsData", weaponsData)
        .Field("currentVictoryDance", currentVictoryDance)
        .Field("playerVictoryDanceData", playerVictoryDanceData)
        .Field("currentPet", currentPet)
        .Field("petData", petData)
        .Field("spinWheelLeft", spinWheelLeft)
        .Field("lastIdleGetTime", lastIdleGetTime)
        .Field("currentMissions", currentMissions)
        .Field("vibrationEnabled", vibrationEnabled)
        .Field("soundsEnabled", soundsEnabled)
        .Field("joystickEnabled", joystickEnabled);
  }
};
