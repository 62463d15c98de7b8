/*
 * Turns clips into tables of matrices, so that playback needs no curve evaluation or hierarchy
 * walk. Bake resolves each track to a rig part once, then calls BakePose per frame, which starts
 * from the rig's rest pose, applies the tracks and multiplies down the parent chain. The frames of
 * all clips lie end to end in one array, and the per-clip records follow the order of the clip
 * list.
 */
#include "engine/anim/InstancedAnimationLibrary.h"

#include <cmath>

#include "engine/anim/AnimHash.h"
#include "engine/data/LoadContext.h"

namespace {
// One node's pose while a frame is built. Rotation is kept twice: as Euler angles, which curves
// replace one by one, and as the rig's quaternion, used unchanged when no rotation track touches
// the part.
struct Local {
  Vector3 position;
  Vector3 euler;
  Quaternion rotation;
  Vector3 scale = Vector3::One();
  bool rotated = false;
  bool active = true;
};

float CurveOr(const AnimationCurve& c, float t, float fallback) { return c.Keys().empty() ? fallback : c.Evaluate(t); }

void ApplyTrack(const ClipTrack& tr, float t, Local& l) {
  switch (tr.property) {
    case TrackProperty::POSITION:
      l.position = {CurveOr(tr.x, t, l.position.x), CurveOr(tr.y, t, l.position.y), CurveOr(tr.z, t, l.position.z)};
      break;
    case TrackProperty::ROTATION:
      l.euler = {CurveOr(tr.x, t, l.euler.x), CurveOr(tr.y, t, l.euler.y), CurveOr(tr.z, t, l.euler.z)};
      l.rotated = true;
      break;
    case TrackProperty::SCALE:
      l.scale = {CurveOr(tr.x, t, l.scale.x), CurveOr(tr.y, t, l.scale.y), CurveOr(tr.z, t, l.scale.z)};
      break;
    case TrackProperty::ACTIVE:
      l.active = tr.value.Evaluate(t) > 0.5f;
      break;
    case TrackProperty::FLOAT:
    case TrackProperty::COLOR:
      break;
  }
}

Matrix4x4 ToMatrix(const Local& l) {
  const Quaternion r = l.rotated ? Quaternion::Euler(l.euler) : l.rotation;
  // A zero scale collapses the part and its children too, because their matrices are multiplied by
  // this one.
  return Matrix4x4::TRS(l.position, r, l.active ? l.scale : Vector3::Zero());
}

std::string Normalised(const std::string& p) { return p == "." ? std::string() : p; }
}  // namespace

int InstancedAnimationLibrary::FindClip(std::string_view name) const {
  const int h = AnimHash(name);
  for (std::size_t i = 0; i < baked_.size(); ++i) {
    // Different names can share a hash, so the name decides.
    if (baked_[i].nameHash == h && clips[i]->Name() == name) return static_cast<int>(i);
  }
  return -1;
}

void InstancedAnimationLibrary::BakePose(const AnimationClip* clip, const std::vector<int>& trackParts, float t,
                                          Matrix4x4* out) const {
  const int parts = PartCount();
  std::vector<Local> locals(static_cast<std::size_t>(parts) + 1);  // the last one is the root
  Local& root = locals.back();
  for (int i = 0; i < parts; ++i) {
    const RigPart& p = rig->parts[static_cast<std::size_t>(i)];
    Local& l = locals[static_cast<std::size_t>(i)];
    l.position = p.position;
    l.rotation = p.rotation;
    l.euler = p.rotation.EulerAngles();
    l.scale = p.scale;
  }
  if (clip) {
    for (std::size_t k = 0; k < clip->tracks.size(); ++k) {
      const int part = trackParts[k];
      if (part == -2) continue;
      ApplyTrack(clip->tracks[k], t, part < 0 ? root : locals[static_cast<std::size_t>(part)]);
    }
  }
  const Matrix4x4 rootM = ToMatrix(root);
  for (int i = 0; i < parts; ++i) {
    const int parent = rig->ParentOf(i);
    const Matrix4x4 local = ToMatrix(locals[static_cast<std::size_t>(i)]);
    // Reads the parent's finished matrix, so the rig must list parents before their children.
    out[i] = (parent >= 0 ? out[parent] : rootM) * local;
  }
}

void InstancedAnimationLibrary::Bake() {
  baked_.clear();
  frames_.clear();
  rest_.clear();
  // Leaves the rest pose empty, which makes IsBaked report false.
  if (!rig || sampleRate <= 0.0f) return;
  const int parts = PartCount();
  rest_.resize(static_cast<std::size_t>(parts));
  BakePose(nullptr, {}, 0.0f, rest_.data());
  for (const AnimationClip* clip : clips) {
    Baked b;
    b.first = frames_.size();
    if (clip) {
      b.nameHash = AnimHash(clip->Name());
      b.length = clip->Length();
      b.loop = clip->loop;
      // The extra frame gives the clip's end a sample: 0.25 s at 30 per second is 7.5, rounded up
      // to 8, so 9 frames. The last would fall at 0.267 s and is clamped to 0.25 below.
      b.frameCount = static_cast<int>(std::ceil(b.length * sampleRate)) + 1;
      // One entry per track: a part index, -1 for the root, -2 for a track to skip.
      std::vector<int> trackParts;
      for (const ClipTrack& tr : clip->tracks) {
        const std::string path = Normalised(tr.path);
        const bool drawn = tr.IsTransform() || tr.property == TrackProperty::ACTIVE;
        trackParts.push_back(!drawn ? -2 : path.empty() ? -1 : rig->FindPart(path));
        // A path the rig lacks comes back as -1 too, and would otherwise be taken for the root.
        if (trackParts.back() == -1 && !path.empty()) trackParts.back() = -2;
      }
      // Growing can move the storage, so `first` is an offset and the pointer is taken afresh for
      // each frame.
      frames_.resize(frames_.size() + static_cast<std::size_t>(b.frameCount * parts));
      for (int f = 0; f < b.frameCount; ++f) {
        const float t = std::min(static_cast<float>(f) / sampleRate, b.length);
        BakePose(clip, trackParts, t, frames_.data() + b.first + static_cast<std::size_t>(f * parts));
      }
    }
    // A null clip still gets a record, which keeps indices equal to those of `clips`.
    baked_.push_back(b);
  }
}

void InstancedAnimationLibrary::Validate(LoadContext& ctx) {
  if (!rig) {
    LoadContext::Scope s(ctx, "rig");
    ctx.Error("expected the path of an AnimationRig, got none");
  }
  if (sampleRate <= 0.0f) {
    LoadContext::Scope s(ctx, "sampleRate");
    ctx.Error("expected frames per second above 0, got " + std::to_string(sampleRate));
  }
  LoadContext::Scope cs(ctx, "clips");
  for (std::size_t i = 0; i < clips.size(); ++i) {
    LoadContext::Scope s(ctx, i);
    const AnimationClip* c = clips[i];
    if (!c) {
      ctx.Error("expected the path of an AnimationClip, got none");
      continue;
    }
    // Names must differ because FindClip returns the first match.
    for (std::size_t k = 0; k < i; ++k) {
      if (clips[k] && clips[k]->Name() == c->Name()) ctx.Error("expected clips of distinct names, " + c->Name() + " is listed twice");
    }
    if (!rig) continue;
    for (const ClipTrack& tr : c->tracks) {
      const std::string path = Normalised(tr.path);
      if ((tr.IsTransform() || tr.property == TrackProperty::ACTIVE) && !path.empty() && rig->FindPart(path) < 0) {
        ctx.Error("expected clips that animate parts of " + rig->AssetPath() + ", " + c->AssetPath() +
                  " animates \"" + path + "\"");
        break;
      }
    }
  }
}
