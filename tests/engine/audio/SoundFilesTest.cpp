// Clips from files and note sequences, and recording the mix to a WAV file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/RegisterAudioTypes.h"
#include "engine/audio/VoiceMixer.h"
#include "engine/audio/WavReader.h"
#include "engine/audio/WavRecorder.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/RegisterDataTypes.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

// Reads a whole file as bytes. Binary mode keeps line-ending translation from altering WAV data; a
// file that cannot be opened gives an empty string.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Gives each test an empty asset folder and a log capture, and registers the types that the asset
// loader looks up by "$type".
class SoundFiles : public ::testing::Test {
 protected:
  SoundFiles() {
    RegisterDataTypes();
    RegisterAudioTypes();
  }
  void WriteAsset(const std::string& path, const std::string& text) {
    // An output stream does not create folders, so the parents are made first.
    std::filesystem::create_directories(std::filesystem::path(dir.Path() + "/" + path).parent_path());
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // loader looks for it.
    std::ofstream(dir.Path() + "/" + path) << text;
  }
  TempDir dir;
  LogCapture log;
};

TEST_F(SoundFiles, TheRecorderWritesWhatWasMixedAsAReadableWav) {
  const std::string path = dir.Path() + "/mix.wav";
  WavRecorder rec;
  std::string error;
  ASSERT_TRUE(rec.Open(path, 22050, error)) << error;
  std::vector<float> frames;
  for (int i = 0; i < 3000; ++i) frames.insert(frames.end(), {0.5f, -0.25f});
  rec.OnMixed(frames.data(), 3000);  // more than one internal buffer
  EXPECT_NEAR(rec.Peak(), 0.5f, 1e-6f);
  ASSERT_TRUE(rec.Close());

  PcmData pcm;
  ASSERT_TRUE(ParseWav(Slurp(path), pcm, error)) << error;
  EXPECT_EQ(pcm.channels, 2);
  EXPECT_EQ(pcm.sampleRate, 22050);
  ASSERT_EQ(pcm.samples.size(), 6000u);
  // 0.5 and -0.25 of full scale. The last index is odd, so it is the right side of the last frame.
  EXPECT_EQ(pcm.samples[0], 16384);
  EXPECT_EQ(pcm.samples[5999], -8192);

  // A failed Open returns false and leaves the path in the error text.
  EXPECT_FALSE(rec.Open(dir.Path() + "/no/such/folder/x.wav", 22050, error));
  EXPECT_NE(error.find("no/such/folder/x.wav"), std::string::npos) << error;
}

TEST_F(SoundFiles, AClipReadsItsWavAndAMissingOneIsASilentWarning) {
  std::filesystem::create_directories(dir.Path() + "/audio");
  {
    // Close is not called here. The recorder finishes the file when it goes out of scope, which is
    // why this block ends before the assets are loaded.
    WavRecorder rec;
    std::string error;
    ASSERT_TRUE(rec.Open(dir.Path() + "/audio/Cheer.wav", 11025, error)) << error;
    // 200 floats, which is 100 stereo frames.
    std::vector<float> frames(2 * 100, 0.25f);
    rec.OnMixed(frames.data(), 100);
  }
  WriteAsset("audio/Cheer.json", R"({"$type": "AudioClip", "file": "audio/Cheer.wav"})");
  WriteAsset("audio/Gone.json", R"({"$type": "AudioClip", "file": "audio/Gone.wav"})");
  AssetDatabase db;
  // Loading succeeds although Gone.wav does not exist: a missing sound file costs a warning and
  // leaves an empty clip, so the game can still run.
  ASSERT_TRUE(db.LoadAll(dir.Path())) << db.Errors().front();
  const auto* cheer = db.Get<AudioClip>("audio/Cheer");
  EXPECT_EQ(cheer->Channels(), 2);
  EXPECT_EQ(cheer->Frequency(), 11025);
  EXPECT_EQ(cheer->Frames(), 100u);
  EXPECT_EQ(db.Get<AudioClip>("audio/Gone")->Frames(), 0u);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].rfind("[warning] Audio: sound audio/Gone plays silent: ", 0), 0u) << log.Lines()[0];
  EXPECT_NE(log.Lines()[0].find("Gone.wav"), std::string::npos);
}

TEST_F(SoundFiles, AFileOutsideTheAssetsOrABadNoteIsAnErrorWithFileAndPath) {
  AssetDatabase db;
  EXPECT_FALSE(db.LoadTexts({
      {"audio/Up", R"({"$type": "AudioClip", "file": "../secret.wav"})"},
      {"audio/Tune", R"({"$type": "AudioClip", "sequence": {"tracks": [{"notes": "C4 - H4"}]}})"},
  }));
  // Loading goes on after the first bad asset, so both problems are reported in one pass.
  ASSERT_EQ(db.Errors().size(), 2u);
  EXPECT_EQ(db.Errors()[0], "audio/Up.json: $.file: expected a path inside the assets folder, got \"../secret.wav\"");
  // Finding the text at position 0 makes this a prefix check. Steps count from 0 and a held "-"
  // takes one, so H4 is step 2.
  EXPECT_EQ(db.Errors()[1].rfind("audio/Tune.json: $.sequence: track 0, step 2: \"H4\" is no note", 0), 0u)
      << db.Errors()[1];
}

TEST_F(SoundFiles, ASequenceLastsItsStepsAndPlaysItsNotes) {
  EXPECT_FLOAT_EQ(NoteFrequency("A4"), 440.0f);
  // C4 lies nine semitones below A4: 440 x 2^(-9/12) is about 261.63.
  EXPECT_NEAR(NoteFrequency("C4"), 261.63f, 0.01f);
  EXPECT_NEAR(NoteFrequency("F#3"), NoteFrequency("Gb3"), 1e-3f);
  // Zero means "no note". "H" is not a note letter here, and the bare "C" below lacks its octave.
  EXPECT_EQ(NoteFrequency("H2"), 0.0f);
  EXPECT_EQ(NoteFrequency("C"), 0.0f);

  ClipSequence s;
  s.bpm = 120;
  s.stepsPerBeat = 2;  // a step is 0.25 s
  s.sampleRate = 8000;
  SequenceTrack t;
  t.synth.waveform = Waveform::SQUARE;
  t.synth.attack = 0;
  t.synth.release = 0.1f;  // rings past the end, into the start
  t.synth.volume = 0.5f;
  t.notes = "A4 - | . C5";
  s.tracks = {t};
  const std::vector<int16_t> out = RenderSequence(s);
  // The bar line takes no time, so "A4 - | . C5" has four steps of 0.25 s, one second at 8000 Hz.
  ASSERT_EQ(out.size(), 8000u);  // 4 steps
  // Largest absolute sample between two times in seconds; the end is not included.
  auto level = [&](double from, double to) {
    int peak = 0;
    for (auto i = static_cast<std::size_t>(from * 8000); i < static_cast<std::size_t>(to * 8000); ++i) {
      peak = std::max(peak, std::abs(static_cast<int>(out[i])));
    }
    return peak;
  };
  // Volume 0.5 peaks near 16384. The window ends before the note's release begins, 0.1 s ahead of
  // the end of its two steps.
  EXPECT_GT(level(0.05, 0.35), 15000);  // A4 held two steps
  EXPECT_EQ(level(0.55, 0.74), 0);      // the rest, after A4's release
  EXPECT_GT(level(0.76, 0.95), 15000);  // C5
  EXPECT_GT(level(0.0, 0.02), 0);       // C5's tail wrapped round to the start
}

// Music is made as far as it plays; the pieces must add up to the notes' plain sum, in the
// order the notes come (track by track), release tails wrapped round and repeats included.
TEST_F(SoundFiles, MusicMadeAsItPlaysEqualsEveryNoteSummed) {
  AssetDatabase db;
  ASSERT_TRUE(db.LoadTexts({{"audio/Tune", R"({"$type": "AudioClip", "sequence": {"bpm": 150, "stepsPerBeat": 2,
      "sampleRate": 11025, "tracks": [
        {"synth": {"waveform": "Sine", "attack": 0.01, "release": 1.5, "volume": 0.6}, "notes": "C4 - E4 C4 | . C4 - x"},
        {"synth": {"waveform": "Noise", "frequency": 900, "sustain": 0.05, "release": 0.1, "volume": 0.7},
         "notes": "x . x x | E4 - - ."}]}})"}}))
      << db.Errors().front();
  const AudioClip* clip = db.Get<AudioClip>("audio/Tune");
  ASSERT_TRUE(clip);
  const ClipSequence& s = clip->sequence;
  // 60 / 150 / 2 = 0.2 s a step, so the eight steps last 1.6 s, or 17640 frames at 11025 Hz.
  const double step = 60.0 / 150 / 2;
  const std::size_t length = static_cast<std::size_t>(std::lround(8 * step * 11025));
  ASSERT_EQ(clip->Frames(), length);  // known before anything is made

  // Summed in float and turned into samples once at the end, so overlapping notes are not rounded
  // or cut one by one. Float addition depends on order, so an exact match needs the notes added in
  // the same order as the engine adds them.
  std::vector<float> mix(length, 0.0f);
  for (const SequenceTrack& track : s.tracks) {
    const std::vector<std::string> tokens = SequenceTokens(track.notes);
    for (std::size_t k = 0; k < tokens.size(); ++k) {
      // Holds and rests start no note; a hold is counted by the note before it.
      if (tokens[k] == "-" || tokens[k] == ".") continue;
      std::size_t held = 1;
      while (k + held < tokens.size() && tokens[k + held] == "-") ++held;
      ClipSynthParams note = track.synth;
      note.sampleRate = 11025;
      // An "x" plays the track's sound as designed, keeping its own frequency and sustain.
      if (tokens[k] != "x") {
        note.frequency = NoteFrequency(tokens[k]);
        // The note fills its held steps, release included. C4 held for two steps has 0.4 s, less
        // than its 1.5 s release, so the sustain becomes 0 and the tail rings over the notes after
        // it.
        note.sustain = std::max(0.0f, static_cast<float>(held * step) - note.attack - note.release);
      }
      const std::vector<int16_t> samples = SynthesizeClip(note);
      // Computed from the step number and not added up note by note, so rounding does not drift.
      // Step 7 starts at frame 15435.
      const auto start = static_cast<std::size_t>(std::lround(k * step * 11025));
      // The modulo carries a tail past the end back to the start, so the clip loops without a gap.
      for (std::size_t i = 0; i < samples.size(); ++i) mix[(start + i) % length] += samples[i] / 32767.0f;
    }
  }
  std::vector<int16_t> expected(length);
  for (std::size_t i = 0; i < length; ++i) expected[i] = ToSample(mix[i]);

  // The requests grow, so each one continues from what earlier ones made. The last asks for more
  // than the clip has, and only the real length is compared.
  for (std::size_t frames : {std::size_t{1}, std::size_t{367}, std::size_t{5000}, length / 2, length + 10}) {
    const int16_t* made = clip->SamplesFor(frames);
    const std::size_t n = std::min(frames, length);
    ASSERT_TRUE(std::equal(made, made + n, expected.begin())) << "the first " << n << " frames differ";
  }
  EXPECT_EQ(clip->Samples(), expected);
  EXPECT_EQ(RenderSequence(s), expected);
}

}  // namespace
