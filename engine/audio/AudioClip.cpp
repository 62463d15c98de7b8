#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <filesystem>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavReader.h"
#include "engine/core/Log.h"
#include "engine/data/LoadContext.h"

AudioClip::~AudioClip() {
  if (AudioSystem* audio = AudioSystem::Current()) audio->StopClip(*this);
}

std::unique_ptr<AudioClip> AudioClip::FromSamples(std::string name, int channels, int sampleRate,
                                                  std::vector<int16_t> samples) {
  auto clip = std::make_unique<AudioClip>();
  clip->SetIdentity(name, name);
  clip->channels_ = std::clamp(channels, 1, 2);
  clip->sampleRate_ = std::max(1, sampleRate);
  clip->samples_ = std::move(samples);
  clip->samples_.resize(clip->samples_.size() - clip->samples_.size() % static_cast<std::size_t>(clip->channels_));
  return clip;
}

std::unique_ptr<AudioClip> AudioClip::Synthesize(std::string name, const ClipSynthParams& params) {
  auto clip = FromSamples(std::move(name), 1, std::clamp(params.sampleRate, 8000, 192000), SynthesizeClip(params));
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
    if (ReadWavFile(filePath_.empty() ? file : filePath_, pcm, error)) {
      channels_ = pcm.channels;
      sampleRate_ = pcm.sampleRate;
      samples_ = std::move(pcm.samples);
    } else {
      Log::Warning("Audio: sound {} plays silent: {}", AssetPath(), error);
      samples_.clear();
    }
    return;
  }
  if (!sequence.Empty()) {
    sampleRate_ = std::clamp(sequence.sampleRate, 8000, 96000);
    samples_ = RenderSequence(sequence);
    return;
  }
  sampleRate_ = std::clamp(synth.sampleRate, 8000, 192000);
  samples_ = SynthesizeClip(synth);
}
