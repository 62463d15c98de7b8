#pragma once
// The clips a crowd of instanced players can play, baked against one rig (designer data,
// assets/anim/instanced/<Name>.json):
//
//   { "$type": "InstancedAnimationLibrary", "rig": "anim/rigs/Humanoid", "sampleRate": 30,
//     "clips": [ "anim/clips/Idle", "anim/clips/Walk", "anim/clips/Fall" ] }
//
// Baking samples each clip's transform and active tracks (an inactive part bakes to a zero
// scale) into one root-space matrix per part per frame; players only blend baked frames.
// Float and colour tracks and clip events do not play on instances. Clip index i is the
// i-th entry of `clips`, and its name the clip asset's name.
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationRig.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/data/Asset.h"
#include "engine/data/Reflector.h"

class InstancedAnimationLibrary final : public Asset {
 public:
  const AnimationRig* rig = nullptr;
  std::vector<const AnimationClip*> clips;
  float sampleRate = 30.0f;  // frames per second [Limit: > 0]

  // Runs on load; call again after building or editing a library in code.
  void Bake();
  bool IsBaked() const { return baked_.size() == clips.size() && rig && !rest_.empty(); }

  int PartCount() const { return rig ? rig->PartCount() : 0; }
  int ClipCount() const { return static_cast<int>(clips.size()); }
  int FindClip(std::string_view name) const;  // -1 when none
  const std::string& ClipName(int clip) const { return clips[static_cast<std::size_t>(clip)]->Name(); }
  float ClipLength(int clip) const { return baked_[static_cast<std::size_t>(clip)].length; }
  bool ClipLoops(int clip) const { return baked_[static_cast<std::size_t>(clip)].loop; }
  int FrameCount(int clip) const { return baked_[static_cast<std::size_t>(clip)].frameCount; }
  // PartCount() matrices, root space. [Limit: 0 <= frame < FrameCount(clip)]
  const Matrix4x4* Frame(int clip, int frame) const {
    const Baked& b = baked_[static_cast<std::size_t>(clip)];
    return frames_.data() + b.first + static_cast<std::size_t>(frame) * static_cast<std::size_t>(PartCount());
  }
  const Matrix4x4* RestPose() const { return rest_.data(); }

  void Validate(LoadContext& ctx) override;
  void OnLoaded() override { Bake(); }

  static void Reflect(Reflector<InstancedAnimationLibrary>& r) {
    r.Field("rig", &InstancedAnimationLibrary::rig)
        .Field("clips", &InstancedAnimationLibrary::clips)
        .Field("sampleRate", &InstancedAnimationLibrary::sampleRate);
  }

 private:
  struct Baked {
    int nameHash = 0;
    int frameCount = 0;
    std::size_t first = 0;
    float length = 0.0f;
    bool loop = false;
  };
  void BakePose(const AnimationClip* clip, const std::vector<int>& trackParts, float t, Matrix4x4* out) const;

  std::vector<Baked> baked_;
  std::vector<Matrix4x4> frames_;
  std::vector<Matrix4x4> rest_;
};
