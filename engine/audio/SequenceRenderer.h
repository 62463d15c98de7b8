#pragma once
// Renders a ClipSequence front to back a block at a time, so that music starts playing
// before the rest of it is made. The samples are exactly RenderSequence's: each sample sums
// its notes in the same order (track by track, note by note), and a note repeated with the
// same pitch and length is synthesised once. Everything it needs is allocated when it is
// made, so rendering while the music plays allocates nothing. Not thread-safe: the clip that
// owns one locks.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/ClipSequence.h"

class SequenceRenderer {
 public:
  explicit SequenceRenderer(const ClipSequence& sequence);

  // Mono frames of the whole pattern, at the sequence's (clamped) sample rate.
  std::size_t Length() const { return length_; }
  // Frames made so far, from the start.
  std::size_t Rendered() const { return rendered_; }
  // Makes frames up to at least `frames` (whole blocks, at most Length()) into `out`, which
  // holds Length() samples; earlier frames are left as they are.
  void RenderTo(std::size_t frames, int16_t* out);

 private:
  static constexpr std::size_t BLOCK = 4096;

  struct Sound {
    std::size_t track;
    ClipSynthParams params;
    std::size_t frames;
    std::unique_ptr<int16_t[]> samples;  // synthesised as far as the blocks so far need them
    SynthCursor made;
  };
  struct Note {
    std::size_t start;  // first frame, within the pattern
    std::size_t sound;
  };

  void MixNote(const Note& note, std::size_t from, std::size_t to);

  std::size_t length_ = 0;
  std::size_t rendered_ = 0;
  std::vector<std::vector<Note>> tracks_;
  std::vector<Sound> sounds_;
  std::vector<float> mix_;  // the block being made
};
