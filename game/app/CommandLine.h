#pragma once
// The game binary's options. Parsing never exits: it answers what to do and why not.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
  bool headless = false;
  bool validate = false;
  bool autoplay = false;
  bool dev = false;
  bool help = false;
  bool version = false;
  int64_t frames = -1;  // -1: run until quit
  std::optional<uint64_t> seed;
  std::string dataDir;  // empty: the per-user data folder
  std::string assetsDir;
  std::string scene = "scenes/Main.json";
  std::string screenshot;
  int64_t screenshotFrame = -1;
  std::string recordAudio;  // WAV file for the mixed sound; empty: none
  std::string tourDir;  // --tour DIR: one PNG per screen state
  std::string weapon;   // --weapon NAME (development runs): every run starts with that weapon
  std::string cohort;   // --cohort NAME: the A/B cohort forced for the run
  std::optional<int64_t> currency;  // --currency N: the balance the run starts from
  bool drawColliders = false;  // --draw-colliders: wireframes of every collider over the level
  bool drawNavMesh = false;    // --draw-navmesh: the navigation mesh over the level
  // --safe-area TOP,BOTTOM,LEFT,RIGHT: a simulated notch, pixels at each edge.
  float safeArea[4] = {0, 0, 0, 0};
  // Development runs only: start at this level index (-1: the saved one), force a theme.
  int64_t level = -1;
  std::string ambiance;
  bool noInstancing = false;  // --no-instancing (development runs): crowds on their animators
  double clockOffsetHours = 0;  // --clock-offset-hours H (development runs): the UTC clock shifted

  // Fills `out`; on a bad argument answers false with a one-line reason in `error`.
  static bool Parse(const std::vector<std::string>& args, CommandLine& out, std::string& error);
  static const char* HelpText();
};
