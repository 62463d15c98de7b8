#pragma once
// Plays baked clips of an InstancedAnimationLibrary on one member of a crowd. It has no
// parameters and no per-frame hook: the InstancedAnimationManager advances every enabled
// player in one loop and writes each part's matrix into its library's batch, which the
// renderer draws with one instanced draw per part.
//
// A clip that does not loop stops on its last frame: the player is then paused (IsPaused)
// until another clip plays. Play restarts a clip from its start, also the one playing.
// CrossFade blends from the current pose (which keeps advancing) to the new clip over
// `duration` seconds of game time, independent of the speed.
#include <string>
#include <string_view>

#include "engine/anim/InstancedAnimationLibrary.h"
#include "engine/anim/InstancedCrowdLook.h"
#include "engine/core/Behaviour.h"
#include "engine/data/Reflector.h"

class InstancedAnimationManager;
class LoadContext;

class InstancedAnimationPlayer final : public Behaviour {
 public:
  const InstancedAnimationLibrary* library = nullptr;
  // How this member is drawn; optional. Players batch by library and look, so crowds of one
  // library in several looks each draw in their own colours. [Limit: over `library`]
  const InstancedCrowdLook* look = nullptr;
  std::string defaultClip;  // played when first enabled; "" plays nothing (rest pose)
  float speed = 1.0f;

  // Another library: back to its rest pose, in its batch.
  void SetLibrary(const InstancedAnimationLibrary* library);
  // Another look: same pose, drawn in the other look's batch.
  void SetLook(const InstancedCrowdLook* look);
  void Play(std::string_view clipName);
  // Unknown clips are logged and ignored. [Limit: 0 <= clipIndex < ClipCount()]
  void Play(int clipIndex);
  void CrossFade(std::string_view clipName, float duration);
  void SetSpeed(float s) { speed = s; }
  float Speed() const { return speed; }

  bool IsPaused() const { return paused_; }
  bool IsFading() const { return fromClip_ >= 0; }
  int ClipCount() const { return library ? library->ClipCount() : 0; }
  int CurrentClipIndex() const { return clip_; }
  // "" when nothing plays.
  std::string_view CurrentClipName() const;
  float CurrentTime() const { return time_; }
  float NormalizedTime() const;

  static InstancedAnimationManager& Manager();

  // Called by the manager: advance by dt seconds of game time, then write the pose of each
  // part, world space, at out[part * stride].
  void Advance(float dt);
  void WritePose(Matrix4x4* out, std::size_t stride) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Checked when the designer data loads: a look draws the parts of the player's library.
  void ValidateFields(LoadContext& ctx) const;

  static void Reflect(Reflector<InstancedAnimationPlayer>& r) {
    r.Field("library", &InstancedAnimationPlayer::library)
        .Field("look", &InstancedAnimationPlayer::look)
        .Field("defaultClip", &InstancedAnimationPlayer::defaultClip)
        .Field("speed", &InstancedAnimationPlayer::speed);
  }

 private:
  friend class InstancedAnimationManager;
  bool Ready() const { return library && library->IsBaked(); }
  int ResolveClip(std::string_view clipName, const char* op) const;
  static float Wrap(const InstancedAnimationLibrary& lib, int clip, float t, bool& ended);

  int clip_ = -1;
  float time_ = 0.0f;
  int fromClip_ = -1;
  float fromTime_ = 0.0f;
  float fadeElapsed_ = 0.0f;
  float fadeDuration_ = 0.0f;
  bool paused_ = false;
  bool defaultPlayed_ = false;
  int batch_ = -1;
  int slot_ = -1;
  // The batch this player made room in (see InstancedAnimationManager::Expect).
  const InstancedAnimationLibrary* expectedLibrary_ = nullptr;
  const InstancedCrowdLook* expectedLook_ = nullptr;
  bool expecting_ = false;
};
