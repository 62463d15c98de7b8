/*
 * Plans a sequence once, then mixes it block by block on demand. The constructor turns tokens into
 * notes, each a start frame and an index into sounds_, where equal notes of a track share one
 * sound. RenderTo continues from rendered_ and writes only new blocks, so successive calls need
 * the same buffer of Length() samples.
 */
#include "engine/audio/SequenceRenderer.h"

#include <algorithm>
#include <cmath>

SequenceRenderer::SequenceRenderer(const ClipSequence& s) {
  const int rate = std::clamp(s.sampleRate, 8000, 96000);
  const double stepSeconds = 60.0 / std::max(1.0f, s.bpm) / std::max(1, s.stepsPerBeat);
  length_ = static_cast<std::size_t>(std::lround(s.Steps() * stepSeconds * rate));
  // Without steps there is nothing to plan, and the modulo below would divide by zero.
  if (length_ == 0) return;
  for (const SequenceTrack& track : s.tracks) {
    const std::size_t t = tracks_.size();
    std::vector<Note>& notes = tracks_.emplace_back();
    const auto tokens = SequenceTokens(track.notes);
    for (std::size_t k = 0; k < tokens.size(); ++k) {
      const std::string& token = tokens[k];
      if (token == "-" || token == ".") continue;
      const float frequency = token == "x" ? track.synth.frequency : NoteFrequency(token);
      if (frequency <= 0.0f) continue;
      std::size_t held = 1;
      while (k + held < tokens.size() && tokens[k + held] == "-") ++held;
      ClipSynthParams note = track.synth;
      note.frequency = frequency;
      note.sampleRate = rate;
      // Percussion keeps its own short shape; pitched notes fill their steps.
      if (token != "x") {
        // At 100 bpm and 2 steps a beat a step is 0.3 s, so "C3 - - -" lasts 1.2 s; attack 0.01
        // and release 0.2 leave a sustain of 0.99. A note shorter than its attack and release gets
        // sustain 0 and runs past its steps.
        note.sustain = std::max(0.0f, static_cast<float>(held * stepSeconds) - note.attack - note.release);
      }
      // Within a track only frequency and sustain vary between notes, so comparing these two is
      // enough.
      auto same = std::find_if(sounds_.begin(), sounds_.end(), [&](const Sound& d) {
        return d.track == t && d.params.frequency == note.frequency && d.params.sustain == note.sustain;
      });
      if (same == sounds_.end()) {
        const std::size_t frames = SynthFrames(note);
        same = sounds_.insert(sounds_.end(), Sound{t, note, frames, std::make_unique_for_overwrite<int16_t[]>(frames), {}});
      }
      const auto start = static_cast<std::size_t>(std::lround(k * stepSeconds * rate)) % length_;
      // An index stays good when later inserts move the sounds; an iterator might not.
      notes.push_back(Note{start, static_cast<std::size_t>(same - sounds_.begin())});
    }
  }
  mix_.reserve(BLOCK);
}

void SequenceRenderer::RenderTo(std::size_t frames, int16_t* out) {
  // Rounded up to whole blocks, so asking for one frame renders a full block, but never beyond the
  // pattern.
  const std::size_t end = std::min(length_, (frames + BLOCK - 1) / BLOCK * BLOCK);
  while (rendered_ < end) {
    const std::size_t from = rendered_;
    const std::size_t to = std::min(length_, from + BLOCK);
    mix_.assign(to - from, 0.0f);
    for (const auto& notes : tracks_) {
      for (const Note& note : notes) MixNote(note, from, to);
    }
    for (std::size_t i = from; i < to; ++i) out[i] = ToSample(mix_[i - from]);
    rendered_ = to;
  }
}

void SequenceRenderer::MixNote(const Note& note, std::size_t from, std::size_t to) {
  Sound& sound = sounds_[note.sound];
  // The note's sample i lands on frame (start + i) % length: release tails past the end wrap
  // round to the start, once per pass over the pattern.
  for (std::size_t pass = 0; pass * length_ + from < note.start + sound.frames; ++pass) {
    // With length 1000, a note of 250 samples from 900 and the block 0 to 100, pass 0 is skipped;
    // pass 1 has lo 1000 and hi 1100, so samples 100 to 200 are added from mix_[0].
    const std::size_t lo = pass * length_ + from;
    const std::size_t hi = pass * length_ + to;
    if (hi <= note.start) continue;
    const std::size_t first = lo > note.start ? lo - note.start : 0;
    const std::size_t last = std::min(sound.frames, hi - note.start);
    // Samples are made only as far as this block needs; another note sharing the sound may have
    // made them already.
    if (sound.made.made < last) SynthesizeUpTo(sound.params, sound.made, sound.samples.get(), last);
    float* mix = mix_.data() + (note.start + first - lo);
    for (std::size_t i = first; i < last; ++i) *mix++ += sound.samples[i] / 32767.0f;
  }
}
