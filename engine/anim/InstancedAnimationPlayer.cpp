/*
 * Plays baked clips on one instance, with at most one cross-fade at a time. The playback state is
 * a clip index and time, plus a second pair while fading; Advance moves them on and WritePose
 * turns them into world matrices, blending neighbouring frames and then the two clips. Lifecycle
 * callbacks register the player with the manager, which calls those two in turn from its Step.
 */
#include "engine/anim/InstancedAnimationPlayer.h"

#include <cmath>

#include "engine/anim/InstancedAnimationManager.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/data/LoadContext.h"

namespace {
// out = a * b for affine column-major matrices (the last row is 0 0 0 1).
inline void MulAffine(const float* a, const float* b, float* out) {
  for (int c = 0; c < 4; ++c) {
    const float b0 = b[c * 4], b1 = b[c * 4 + 1], b2 = b[c * 4 + 2];
    // Just the last column takes in a's translation, since the other three are axes.
    const float w = c == 3 ? 1.0f : 0.0f;
    for (int r = 0; r < 3; ++r) out[c * 4 + r] = a[r] * b0 + a[4 + r] * b1 + a[8 + r] * b2 + a[12 + r] * w;
    out[c * 4 + 3] = w;
  }
}

// Works element by element, so `out` may be the same array as `a` or `b`.
inline void Lerp(const float* a, const float* b, float t, float* out) {
  for (int i = 0; i < 16; ++i) out[i] = a[i] + (b[i] - a[i]) * t;
}

struct Sample {
  const float* f0;
  const float* f1;
  float t;
};

// Finds the two baked frames around `time` and the weight between them: 0.55 s at 30 per second is
// position 16.5, so frames 16 and 17 at 0.5. Past the end both are the last frame; a negative clip
// gives the rest pose.
Sample SampleAt(const InstancedAnimationLibrary& lib, int clip, float time) {
  if (clip < 0) {
    const float* rest = lib.RestPose()->m[0].data();
    return {rest, rest, 0.0f};
  }
  const int frames = lib.FrameCount(clip);
  const float pos = std::max(time, 0.0f) * lib.sampleRate;
  int f0 = static_cast<int>(pos);
  if (f0 >= frames - 1) f0 = frames - 1;
  const int f1 = std::min(f0 + 1, frames - 1);
  return {lib.Frame(clip, f0)->m[0].data(), lib.Frame(clip, f1)->m[0].data(), std::min(pos - static_cast<float>(f0), 1.0f)};
}
}  // namespace

InstancedAnimationManager& InstancedAnimationPlayer::Manager() { return InstancedAnimationManager::Instance(); }

std::string_view InstancedAnimationPlayer::CurrentClipName() const {
  return Ready() && clip_ >= 0 ? std::string_view(library->ClipName(clip_)) : std::string_view();
}

float InstancedAnimationPlayer::NormalizedTime() const {
  return Ready() && clip_ >= 0 ? time_ / library->ClipLength(clip_) : 0.0f;
}

int InstancedAnimationPlayer::ResolveClip(std::string_view clipName, const char* op) const {
  const int i = Ready() ? library->FindClip(clipName) : -1;
  if (i < 0) {
    Log::Warning(this, "Instanced player of {}: {} of a clip it does not have, \"{}\"", node().Name(), op, clipName);
  }
  return i;
}

void InstancedAnimationPlayer::Play(std::string_view clipName) {
  const int i = ResolveClip(clipName, "Play");
  if (i >= 0) Play(i);
}

void InstancedAnimationPlayer::Play(int clipIndex) {
  if (!Ready() || clipIndex < 0 || clipIndex >= library->ClipCount()) {
    Log::Warning(this, "Instanced player of {}: no clip {} to play", node().Name(), clipIndex);
    return;
  }
  // The library may have been set after the player was enabled.
  if (batch_ < 0 && IsActiveAndEnabled()) Manager().Add(*this);
  clip_ = clipIndex;
  time_ = 0.0f;
  fromClip_ = -1;
  paused_ = false;
  // A Play before the first enable counts as well, so OnEnable will not replace it with the
  // default clip.
  defaultPlayed_ = true;
}

void InstancedAnimationPlayer::CrossFade(std::string_view clipName, float duration) {
  const int i = ResolveClip(clipName, "CrossFade");
  if (i < 0) return;
  // A zero duration would become a divisor in WritePose, and without a current clip there is
  // nothing to fade from.
  if (duration <= 0.0f || clip_ < 0) {
    Play(i);
    return;
  }
  // The current clip becomes the source even if it was still fading in; the older source is
  // dropped.
  fromClip_ = clip_;
  fromTime_ = time_;
  fadeElapsed_ = 0.0f;
  fadeDuration_ = duration;
  clip_ = i;
  time_ = 0.0f;
  paused_ = false;
}

float InstancedAnimationPlayer::Wrap(const InstancedAnimationLibrary& lib, int clip, float t, bool& ended) {
  const float len = lib.ClipLength(clip);
  ended = false;
  if (lib.ClipLoops(clip)) {
    // fmod keeps the sign, so playing backwards needs the length added: -0.25 in a 2 s clip
    // becomes 1.75.
    t = std::fmod(t, len);
    return t < 0.0f ? t + len : t;
  }
  if (t >= len) {
    ended = true;
    return len;
  }
  // Running backwards stops at 0 without setting `ended`.
  return t < 0.0f ? 0.0f : t;
}

void InstancedAnimationPlayer::Advance(float dt) {
  if (clip_ < 0) return;
  const float step = dt * speed;
  time_ = Wrap(*library, clip_, time_ + step, paused_);
  if (fromClip_ >= 0) {
    bool ignored = false;
    fromTime_ = Wrap(*library, fromClip_, fromTime_ + step, ignored);
    // Uses plain dt: at speed 2 a 0.2 s fade still lasts 0.2 s, while both clips move 0.4 s.
    fadeElapsed_ += dt;
    if (fadeElapsed_ >= fadeDuration_) fromClip_ = -1;
  }
}

void InstancedAnimationPlayer::WritePose(Matrix4x4* out, std::size_t stride) const {
  const float* world = transform().LocalToWorldMatrix().m[0].data();
  const Sample a = SampleAt(*library, clip_, time_);
  const bool fading = fromClip_ >= 0;
  const Sample b = fading ? SampleAt(*library, fromClip_, fromTime_) : a;
  const float w = fading ? fadeElapsed_ / fadeDuration_ : 1.0f;
  const int parts = library->PartCount();
  float m[16], f[16];
  for (int p = 0; p < parts; ++p) {
    const std::size_t at = static_cast<std::size_t>(p) * 16;
    Lerp(a.f0 + at, a.f1 + at, a.t, m);
    if (fading) {
      Lerp(b.f0 + at, b.f1 + at, b.t, f);
      Lerp(f, m, w, m);
    }
    // Successive parts lie `stride` entries apart, leaving the places between for the batch's
    // other players.
    MulAffine(world, m, out[static_cast<std::size_t>(p) * stride].m[0].data());
  }
}

void InstancedAnimationPlayer::SetLibrary(const InstancedAnimationLibrary* lib) {
  if (lib == library) return;
  // Add ignores a player that is still registered, so it has to leave its old batch first.
  Manager().Remove(*this);
  library = lib;
  // Clip indices belong to the old library. Until the next Play the rest pose is written.
  clip_ = fromClip_ = -1;
  time_ = fromTime_ = 0.0f;
  paused_ = false;
  if (HasAwoken()) Manager().Expect(*this);
  if (IsActiveAndEnabled()) Manager().Add(*this);
}

// The clip and its time carry on, since only the batch changes.
void InstancedAnimationPlayer::SetLook(const InstancedCrowdLook* l) {
  if (l == look) return;
  Manager().Remove(*this);
  look = l;
  if (HasAwoken()) Manager().Expect(*this);
  if (IsActiveAndEnabled()) Manager().Add(*this);
}

void InstancedAnimationPlayer::Awake() { Manager().Expect(*this); }

void InstancedAnimationPlayer::OnEnable() {
  if (!defaultPlayed_ && !defaultClip.empty()) {
    // Set before the attempt, so a missing clip is warned about once rather than at each enable.
    defaultPlayed_ = true;
    Play(defaultClip);
  }
  // Does nothing if Play has already registered the player.
  Manager().Add(*this);
}

void InstancedAnimationPlayer::OnDisable() { Manager().Remove(*this); }

void InstancedAnimationPlayer::OnDestroy() {
  Manager().Remove(*this);
  Manager().Forget(*this);
}

void InstancedAnimationPlayer::ValidateFields(LoadContext& ctx) const {
  // Without both a look and a library there is nothing to compare.
  if (!look || !library || look->library == library) return;
  LoadContext::Scope s(ctx, "look");
  ctx.Error("expected a look over the library " + library->Name() + ", " + look->Name() + " is over " +
            (look->library ? look->library->Name() : std::string("none")));
}
