#pragma once
// Music as designer data: tracks of notes on a step grid, each track one synthesised
// instrument. Rendered into a mono clip whose length is exactly the
// pattern's, with release tails wrapped round to the start, so the clip loops seamlessly.
//   "sequence": { "bpm": 100, "stepsPerBeat": 2, "sampleRate": 22050, "tracks": [
//     { "synth": { "waveform": "Triangle", "attack": 0.01, "release": 0.2, "volume": 0.3 },
//       "notes": "C3 - - - | G2 - . . | A2 - - - | F2 - . ." } ] }
// Notes, one token a step: a pitch ("C4", "F#3", "Bb2") starts a note, "-" holds the one
// before, "." is a rest, "x" strikes the instrument at its own frequency (drums); "|" is
// only for reading. A note lasts its steps less the instrument's release, which follows.
#include <string>
#include <vector>

#include "engine/audio/ClipSynth.h"
#include "engine/data/Reflector.h"

struct SequenceTrack {
  ClipSynthParams synth;  // frequency is the note's; sustain comes from the note length
  std::string notes;

  static void Reflect(Reflector<SequenceTrack>& r) {
    r.Field("synth", &SequenceTrack::synth).Field("notes", &SequenceTrack::notes);
  }
};

struct ClipSequence {
  float bpm = 120.0f;    // [Limit: > 0]
  int stepsPerBeat = 4;  // [Limit: >= 1]
  int sampleRate = 22050;
  std::vector<SequenceTrack> tracks;

  bool Empty() const { return tracks.empty(); }
  // Steps of the longest track.
  int Steps() const;

  static void Reflect(Reflector<ClipSequence>& r) {
    r.Field("bpm", &ClipSequence::bpm)
        .Field("stepsPerBeat", &ClipSequence::stepsPerBeat)
        .Field("sampleRate", &ClipSequence::sampleRate)
        .Field("tracks", &ClipSequence::tracks);
  }
};

// The note text's first fault ("track 2, step 5: \"H4\" is no note"), or empty.
std::string CheckSequence(const ClipSequence& sequence);
// Mono samples at the sequence's sample rate; unreadable tokens are rests.
std::vector<int16_t> RenderSequence(const ClipSequence& sequence);
// A track's note text as its steps, one token each ("|" dropped).
std::vector<std::string> SequenceTokens(const std::string& notes);
// Hz of a pitch such as "A4" (440) or "C#3"; 0 when it is none.
float NoteFrequency(std::string_view pitch);
