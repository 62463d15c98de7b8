/*
 * Turns designer data, WAV files or raw samples into 16-bit PCM. On load, Validate settles the
 * file path, then OnLoaded either reads the file at once or only fixes the length and the source
 * to make samples from. SamplesFor calls Make when a caller wants frames not made yet. Make works
 * under making_ and publishes its progress in made_ with release order; SamplesFor reads made_
 * with acquire, so frames already made are handed out without the lock.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <filesystem>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SequenceRenderer.h"
#include "engine/audio/WavReader.h"
#include "engine/core/Log.h"
#include "engine/data/LoadContext.h"

AudioClip::AudioClip() = default;

AudioClip::~AudioClip() {
  if (AudioSystem* audio = AudioSystem::Current()) audio->StopClip(*this);
}

std::unique_ptr<AudioClip> AudioClip::FromSamples(std::string name, int channels, int sampleRate,
                                                  std::vector<int16_t> samples) {
  auto clip = std::make_unique<AudioClip>();
  clip->SetIdentity(name, name);
  clip->channels_ = std::clamp(channels, 1, 2);
  clip->sampleRate_ = std::max(1, sampleRate);
  // Drops a trailing partial frame: 7 samples in stereo become 6, which is 3 whole frames.
  samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(clip->channels_));
  clip->SetSamples(std::move(samples));
  return clip;
}

std::unique_ptr<AudioClip> AudioClip::Synthesize(std::string name, const ClipSynthParams& params) {
  auto clip = FromSamples(std::move(name), 1, std::clamp(params.sampleRate, 8000, 192000), SynthesizeClip(params));
  // Kept as a record of the parameters; the samples are already made and source_ is READY, so Make
  // does not synthesise them again.
  clip->synth = params;
  return clip;
}

std::unique_ptr<AudioClip> AudioClip::LoadWav(const std::string& path, std::string& error) {
  PcmData pcm;
  if (!ReadWavFile(path, pcm, error)) return nullptr;
  return FromSamples(std::filesystem::path(path).stem().string(), pcm.channels, pcm.sampleRate,
                     std::move(pcm.samples));
}

void AudioClip::Validate(LoadContext& ctx) {
  if (!file.empty()) {
    const std::filesystem::path rel(file);
    bool inside = rel.is_relative();
    // One ".." anywhere refuses the path, even where the result would stay inside, as in
    // "audio/../Cheer.wav".
    for (const auto& part : rel) inside = inside && part != "..";
    if (!inside) {
      LoadContext::Scope s(ctx, "file");
      ctx.Error("expected a path inside the assets folder, got \"" + file + "\"");
      return;
    }
    filePath_ = (std::filesystem::path(ctx.AssetsRoot()) / rel).string();
  }
  if (std::string fault = CheckSequence(sequence); !fault.empty()) {
    LoadContext::Scope s(ctx, "sequence");
    ctx.Error(fault);
  }
}

void AudioClip::OnLoaded() {
  channels_ = 1;
  if (!file.empty()) {
    PcmData pcm;
    std::string error;
    // filePath_ is empty when Validate has not set it; `file` is then opened as written.
    if (ReadWavFile(filePath_.empty() ? file : filePath_, pcm, error)) {
      // Must be set before SetSamples, which divides by channels_ to count frames.
      channels_ = pcm.channels;
      sampleRate_ = pcm.sampleRate;
      SetSamples(std::move(pcm.samples));
    } else {
      Log::Warning("Audio: sound {} plays silent: {}", AssetPath(), error);
      SetSamples({});
    }
    return;
  }
  std::lock_guard lock(making_);
  samples_.clear();
  made_.store(0, std::memory_order_release);
  if (!sequence.Empty()) {
    sampleRate_ = std::clamp(sequence.sampleRate, 8000, 96000);
    music_ = std::make_unique<SequenceRenderer>(sequence);
    frames_ = music_->Length();
    source_ = Source::SEQUENCE;
  } else {
    sampleRate_ = std::clamp(synth.sampleRate, 8000, 192000);
    music_.reset();
    frames_ = SynthFrames(synth);
    source_ = Source::SYNTH;
  }
  // Room now (untouched, so cheap) and filled when played: playing allocates nothing.
  samples_.reserve(frames_);
}

void AudioClip::SetSamples(std::vector<int16_t> samples) {
  std::lock_guard lock(making_);
  music_.reset();
  source_ = Source::READY;
  samples_ = std::move(samples);
  frames_ = samples_.size() / static_cast<std::size_t>(channels_);
  made_.store(frames_, std::memory_order_release);
}

const std::vector<int16_t>& AudioClip::Samples() const {
  SamplesFor(frames_);
  return samples_;
}

const int16_t* AudioClip::SamplesFor(std::size_t frames) const {
  // Clamped so that a request past the end means the whole clip; otherwise made_ could never reach
  // it and each call would take the lock.
  frames = std::min(frames, frames_);
  if (made_.load(std::memory_order_acquire) < frames) Make(frames);
  return samples_.data();
}

void AudioClip::Make(std::size_t frames) const {
  std::lock_guard lock(making_);
  // Tested again under the lock, since another thread may have made these frames while this one
  // waited.
  if (made_.load(std::memory_order_relaxed) >= frames) return;
  // Sized once, into the room reserved at load, before any frame is handed out: readers'
  // pointers stay valid.
  if (samples_.size() != frames_) samples_.resize(frames_);
  if (source_ == Source::SYNTH) {
    SynthesizeInto(synth, samples_.data());
  } else if (source_ == Source::SEQUENCE) {
    music_->RenderTo(frames, samples_.data());
    // Music stops as far as it was rendered and keeps its renderer and SEQUENCE source, so the
    // next call carries on from there. Once all frames are done the renderer is freed.
    if (music_->Rendered() < frames_) {
      made_.store(music_->Rendered(), std::memory_order_release);
      return;
    }
    music_.reset();
  }
  source_ = Source::READY;
  made_.store(frames_, std::memory_order_release);
}
