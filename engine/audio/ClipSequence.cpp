/*
 * Splits note text into steps, checks it and renders it to samples. The step count and the check
 * share SequenceTokens, so both count steps alike, and NoteFrequency decides what is a pitch.
 * SequenceRenderer does the mixing.
 */
#include "engine/audio/ClipSequence.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/audio/SequenceRenderer.h"

std::vector<std::string> SequenceTokens(const std::string& notes) {
  std::vector<std::string> out;
  std::istringstream in(notes);
  for (std::string t; in >> t;) {
    if (t != "|") out.push_back(t);
  }
  return out;
}

namespace {

bool IsHoldOrRest(const std::string& t) { return t == "-" || t == "." || t == "x"; }

}  // namespace

float NoteFrequency(std::string_view p) {
  static constexpr int SEMITONES[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (p.size() < 2 || p[0] < 'A' || p[0] > 'G') return 0.0f;
  int semitone = SEMITONES[p[0] - 'A'];
  std::size_t at = 1;
  if (p[at] == '#') {
    ++semitone;
    ++at;
  } else if (p[at] == 'b') {
    --semitone;
    ++at;
  }
  // A letter and accidental with no octave, such as "C#", is not a pitch.
  if (at >= p.size()) return 0.0f;
  int octave = 0;
  for (; at < p.size(); ++at) {
    if (p[at] < '0' || p[at] > '9') return 0.0f;
    octave = octave * 10 + (p[at] - '0');
  }
  if (octave > 9) return 0.0f;
  // Octaves begin at C. For F#3 the semitone is 5 + 1 = 6, so midi is 12 * 4 + 6 = 54, 15 below
  // A4, which gives about 185 Hz.
  const int midi = 12 * (octave + 1) + semitone;
  return 440.0f * std::exp2(static_cast<float>(midi - 69) / 12.0f);
}

int ClipSequence::Steps() const {
  std::size_t steps = 0;
  for (const SequenceTrack& t : tracks) steps = std::max(steps, SequenceTokens(t.notes).size());
  return static_cast<int>(steps);
}

// Tracks and steps count from 0 and bar marks do not count: in "C4 | H4" the fault is at step 1.
std::string CheckSequence(const ClipSequence& s) {
  for (std::size_t i = 0; i < s.tracks.size(); ++i) {
    const auto tokens = SequenceTokens(s.tracks[i].notes);
    for (std::size_t k = 0; k < tokens.size(); ++k) {
      if (IsHoldOrRest(tokens[k]) || NoteFrequency(tokens[k]) > 0.0f) continue;
      return "track " + std::to_string(i) + ", step " + std::to_string(k) + ": \"" + tokens[k] +
             "\" is no note (expected a pitch such as C4 or F#3, \"-\", \".\" or \"x\")";
    }
  }
  return {};
}

std::vector<int16_t> RenderSequence(const ClipSequence& s) {
  SequenceRenderer renderer(s);
  // Length() samples are enough, as RenderTo never writes past them. A sequence without steps
  // gives an empty vector.
  std::vector<int16_t> out(renderer.Length());
  renderer.RenderTo(out.size(), out.data());
  return out;
}
