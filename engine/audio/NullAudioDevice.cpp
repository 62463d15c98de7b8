/*
 * Turns elapsed time into stereo frames, renders them in chunks and keeps only their count and
 * peak.
 */
#include "engine/audio/NullAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/VoiceMixer.h"

bool NullAudioDevice::Start(VoiceMixer& mixer, std::string& /*error*/) {
  mixer_ = &mixer;
  mixer.SetSampleRate(sampleRate_);
  return true;
}

void NullAudioDevice::Advance(float seconds) {
  if (!mixer_ || seconds <= 0.0f) return;
  // The fraction of a frame carries over, so the pace does not drift: 1/60 s at 22050 Hz is 367.5
  // frames, rendered as 367, then 368.
  pendingFrames_ += static_cast<double>(seconds) * sampleRate_;
  auto frames = static_cast<int64_t>(pendingFrames_);
  pendingFrames_ -= static_cast<double>(frames);
  lastPeak_ = 0.0f;
  while (frames > 0) {
    int n = static_cast<int>(std::min<int64_t>(frames, CHUNK_FRAMES));
    mixer_->Render(scratch_.data(), n);
    for (int i = 0; i < 2 * n; ++i) lastPeak_ = std::max(lastPeak_, std::fabs(scratch_[static_cast<std::size_t>(i)]));
    frames -= n;
    framesRendered_ += n;
  }
}
