/*
 * Gives the feature ids as compile-time constants, so callers need not repeat the text.
 * ABFeaturesDef::Find compares ids exactly, so a spelling that differs from the definition's reads
 * as off.
 */
#pragma once
// The game's feature ids, asked of ABFeaturesController::IsFeatureActive.
#include <string_view>

struct ABFeatures {
  static constexpr std::string_view FEAT_TUTO = "Tuto";
  static constexpr std::string_view FEAT_INCREMENTAL_UPGRADES = "Incremental_Upgrades";
  static constexpr std::string_view FEAT_MISSIONS_NOTIF = "Missions_Notif";
  static constexpr std::string_view CHECKPOINT_FS = "Checkpoint_FS";
  static constexpr std::string_view UI_REWORK = "UI_Rework";
  static constexpr std::string_view FEAT_XPROMO = "XPromo";

  // Filled by hand: a new id above must be added here too.
  static constexpr std::string_view ALL[] = {FEAT_TUTO,     FEAT_INCREMENTAL_UPGRADES, FEAT_MISSIONS_NOTIF,
                                             CHECKPOINT_FS, UI_REWORK,                 FEAT_XPROMO};
};
