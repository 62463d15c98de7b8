#include "engine/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

VoiceMixer::VoiceMixer(int sampleRate) : sampleRate_(sampleRate > 0 ? sampleRate : 48000) {
  groupGains_.fill(1.0f);
}

VoiceHandle VoiceMixer::Start(const AudioClip& clip, const VoiceSettings& settings, int owner) {
  if (clip.Frames() == 0) return {};
  for (uint32_t i = 0; i < voices_.size(); ++i) {
    Voice& v = voices_[i];
    if (v.active) continue;
    v.clip = &clip;
    v.position = 0.0;
    v.settings = settings;
    v.owner = owner;
    v.active = true;
    return {i, ++v.generation};
  }
  return {};
}

void VoiceMixer::Update(VoiceHandle voice, const VoiceSettings& settings) {
  if (IsActive(voice)) voices_[voice.slot].settings = settings;
}

void VoiceMixer::Stop(VoiceHandle voice) {
  if (IsActive(voice)) voices_[voice.slot].active = false;
}

void VoiceMixer::StopOwner(int owner) {
  for (Voice& v : voices_) {
    if (v.active && v.owner == owner) v.active = false;
  }
}

void VoiceMixer::StopClip(const AudioClip& clip) {
  for (Voice& v : voices_) {
    if (v.active && v.clip == &clip) v.active = false;
  }
}

void VoiceMixer::StopAll() {
  for (Voice& v : voices_) v.active = false;
}

bool VoiceMixer::IsActive(VoiceHandle voice) const {
  return voice.slot < voices_.size() && voices_[voice.slot].active &&
         voices_[voice.slot].generation == voice.generation;
}

bool VoiceMixer::OwnerActive(int owner) const {
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.active && v.owner == owner; });
}

int VoiceMixer::ActiveVoices() const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

void VoiceMixer::SetGroupGain(int group, float gain) {
  if (group > 0 && group < MAX_GROUPS) groupGains_[static_cast<std::size_t>(group)] = gain;
}

void VoiceMixer::Render(float* out, int frames) {
  std::fill(out, out + 2 * frames, 0.0f);
  for (Voice& v : voices_) {
    if (v.active) MixVoice(v, out, frames);
  }
  for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void VoiceMixer::MixVoice(Voice& v, float* out, int frames) {
  const AudioClip& clip = *v.clip;
  const int16_t* s = clip.Samples().data();
  const auto length = static_cast<double>(clip.Frames());
  const bool stereo = clip.Channels() == 2;
  const VoiceSettings& set = v.settings;
  const float pitch = std::clamp(set.pitch, 0.0f, 4.0f);
  const double step = static_cast<double>(clip.Frequency()) / sampleRate_ * pitch;
  const std::size_t group = static_cast<std::size_t>(std::clamp(set.group, 0, MAX_GROUPS - 1));
  const float gain = std::max(0.0f, set.volume) * groupGains_[group] * master_ / 32768.0f;
  // Balance rather than constant power: pan 0 keeps the clip exactly as recorded.
  const float pan = std::clamp(set.pan, -1.0f, 1.0f);
  const float left = gain * std::min(1.0f, 1.0f - pan);
  const float right = gain * std::min(1.0f, 1.0f + pan);

  auto sample = [&](std::size_t frame, int channel) -> float {
    return s[stereo ? 2 * frame + static_cast<std::size_t>(channel) : frame];
  };
  for (int i = 0; i < frames; ++i) {
    if (v.position >= length) {
      if (!set.loop) {
        v.active = false;
        return;
      }
      v.position = std::fmod(v.position, length);
    }
    // Linear interpolation; a loop's last frame blends into its first.
    auto i0 = static_cast<std::size_t>(v.position);
    std::size_t i1 = i0 + 1;
    if (i1 >= clip.Frames()) i1 = set.loop ? 0 : i0;
    auto frac = static_cast<float>(v.position - static_cast<double>(i0));
    float l = sample(i0, 0) + (sample(i1, 0) - sample(i0, 0)) * frac;
    float r = stereo ? sample(i0, 1) + (sample(i1, 1) - sample(i0, 1)) * frac : l;
    out[2 * i] += l * left;
    out[2 * i + 1] += r * right;
    v.position += step;
  }
}
