/*
 * Plays clips through a fixed pool of voices and sums them into one stereo block. Start claims a
 * free voice and hands back a handle that later calls check, so a handle outliving its sound does
 * nothing. Render clears the block, MixVoice turns each active voice's settings into a rate and
 * two side gains, and MixFrames resamples and adds the samples; the sum is then limited and shown
 * to the tap. Voices hold bare pointers to clips, so a playing clip must stay alive until its
 * voices stop.
 */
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
    v.position = 0;
    v.settings = settings;
    v.owner = owner;
    v.active = true;
    // Raising the generation makes handles from the slot's earlier uses stale: one holding 3 no
    // longer matches once the slot restarts as 4.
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
  // The range check comes first because a default handle's slot is UINT32_MAX, which must not
  // index the array.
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
  // Slot 0 is refused so that voices without a group keep the unity gain set by the constructor.
  if (group > 0 && group < MAX_GROUPS) groupGains_[static_cast<std::size_t>(group)] = gain;
}

void VoiceMixer::Render(float* out, int frames) {
  std::fill(out, out + 2 * frames, 0.0f);
  for (Voice& v : voices_) {
    if (v.active) MixVoice(v, out, frames);
  }
  for (int i = 0; i < 2 * frames; ++i) {
    if (std::fabs(out[i]) > LIMIT_KNEE) out[i] = Limit(out[i]);
  }
  if (tap_) tap_->OnMixed(out, frames);
}

float VoiceMixer::Limit(float x) {
  // Slope 1 at the knee, so the bend is smooth; tanh keeps the rest below full scale.
  constexpr float RANGE = 1.0f - LIMIT_KNEE;
  const float a = std::fabs(x);
  if (a <= LIMIT_KNEE) return x;
  // An input of 1.0 gives 0.8 + 0.2 * tanh(1), about 0.952. For large inputs tanh rounds to 1, and
  // the cap then holds the result at 0.999.
  const float y = std::min(LIMIT_KNEE + RANGE * std::tanh((a - LIMIT_KNEE) / RANGE), 0.999f);
  return x < 0.0f ? -y : y;
}

void VoiceMixer::MixVoice(Voice& v, float* out, int frames) {
  const AudioClip& clip = *v.clip;
  const VoiceSettings& set = v.settings;
  const std::size_t group = static_cast<std::size_t>(std::clamp(set.group, 0, MAX_GROUPS - 1));
  const float gain = std::max(0.0f, set.volume) * groupGains_[group] * master_ / 32768.0f;
  // Balance rather than constant power: pan 0 keeps the clip exactly as recorded.
  const float pan = std::clamp(set.pan, -1.0f, 1.0f);
  // Pan 0.5 halves the left side and leaves the right at full gain; neither side is boosted.
  const float left = gain * std::min(1.0f, 1.0f - pan);
  const float right = gain * std::min(1.0f, 1.0f + pan);
  // Clip frames per output frame: a 24000 Hz clip on a 48000 Hz mixer at pitch 1 advances by 0.5.
  const double rate = static_cast<double>(clip.Frequency()) / sampleRate_ * std::clamp(set.pitch, 0.0f, 4.0f);
  if (clip.Channels() == 2) {
    MixFrames<2>(v, rate, left, right, out, frames);
  } else {
    MixFrames<1>(v, rate, left, right, out, frames);
  }
}

template <int CHANNELS>
void VoiceMixer::MixFrames(Voice& v, double rate, float left, float right, float* out, int frames) {
  // Position in 32.32 fixed point: whole clip frames above, the fraction below. Integer
  // stepping keeps the inner loop free of float-to-index conversions.
  constexpr double ONE = 4294967296.0;
  const uint64_t length = v.clip->Frames();
  const auto step = static_cast<uint64_t>(rate * ONE);
  const bool loop = v.settings.loop;
  uint64_t pos = v.position;
  // Music is made as far as it plays: the frames this block reads, the one it blends into included.
  const uint64_t reads = ((pos + step * static_cast<uint64_t>(frames)) >> 32) + 2;
  // At rate 1 from position 0, 512 output frames ask for 514 clip frames. A loop that wraps within
  // the block needs the whole clip and no more.
  const int16_t* s = v.clip->SamplesFor(loop && reads > length ? length : reads);
  for (int i = 0; i < frames; ++i) {
    uint64_t i0 = pos >> 32;
    if (i0 >= length) {
      if (!loop) {
        v.active = false;
        break;
      }
      // Taking off whole lengths keeps the fraction, so the loop point adds no drift: with 100
      // frames, position 250.25 becomes 50.25.
      pos -= (i0 / length) * length << 32;
      i0 = pos >> 32;
    }
    // Linear interpolation; a loop's last frame blends into its first.
    const uint64_t i1 = i0 + 1 < length ? i0 + 1 : (loop ? 0 : i0);
    const float frac = static_cast<float>(pos & 0xFFFFFFFFu) * (1.0f / 4294967296.0f);
    const float l0 = s[CHANNELS * i0];
    const float l = l0 + (s[CHANNELS * i1] - l0) * frac;
    float r = l;
    if constexpr (CHANNELS == 2) {
      const float r0 = s[2 * i0 + 1];
      r = r0 + (s[2 * i1 + 1] - r0) * frac;
    }
    out[2 * i] += l * left;
    out[2 * i + 1] += r * right;
    pos += step;
  }
  v.position = pos;
}
