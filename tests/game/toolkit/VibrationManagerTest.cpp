/*
 * Follows a vibration request from VibrationManager, through its throttle and the Android bridge,
 * to a scripted platform that records each call as text. The manager remembers the time and type
 * of the last pulse sent, and the bridge caches the SDK level and the platform's answers. All of
 * that is static, so the fixture resets it before and after each test. The clock is set by hand,
 * which makes the gaps between requests exact without stepping frames.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/platform/ScriptedHaptics.h"
#include "game/toolkit/AndroidVibrationManager.h"
#include "game/toolkit/IosTapticManager.h"
#include "game/toolkit/VibrationManager.h"
#include "tests/support/SceneFixture.h"

namespace {

using Toolkit::AndroidVibrationManager;
using Toolkit::VibrationManager;
using Type = VibrationManager::VibrationType;

class VibrationTest : public SceneFixture {
 protected:
  VibrationTest() { ResetAll(); }
  ~VibrationTest() override { ResetAll(); }
  static void ResetAll() {
    VibrationManager::Reset();
    // A null reader brings back the default one and also drops the cached SDK level.
    AndroidVibrationManager::SetSdkIntReader(nullptr);
  }
  void VibrateAt(float time, Type type) {
    Time::time = time;
    VibrationManager::Vibrate(type);
  }
  const std::vector<std::string>& Calls() { return platform.haptics.Calls(); }
};

TEST_F(VibrationTest, ThrottleLetsStrongerPulsesThroughAndDropsEqualOrWeakerOnesInTheWindow) {
  struct Request {
    float time;
    Type type;
    const char* sent;  // the platform call, or null when dropped
  };
  struct Case {
    const char* name;
    std::vector<Request> requests;
  };
  // The window is 0.1 s, counted from the last pulse sent, and a gap of exactly 0.1 s is enough.
  // In the MEDIUM case, SMALL at 0.1 comes only 0.08 s after MEDIUM and is dropped, while at 0.2
  // the gap is 0.18 s. In the last case, SMALL at 0.12 passes because the gap is measured from
  // 0.0; measured from the dropped request at 0.06 it would be too short.
  const Case cases[] = {
      {"first request is sent", {{0.0f, Type::SMALL, "vibrate 25 64"}}},
      {"two SMALL 0.05 s apart", {{0.0f, Type::SMALL, "vibrate 25 64"}, {0.05f, Type::SMALL, nullptr}}},
      {"BIG 0.05 s after SMALL", {{0.0f, Type::SMALL, "vibrate 25 64"}, {0.05f, Type::BIG, "vibrate 300 -1"}}},
      {"SMALL 0.1 s after BIG", {{0.0f, Type::BIG, "vibrate 300 -1"}, {0.1f, Type::SMALL, "vibrate 25 64"}}},
      {"SMALL inside the window of BIG", {{0.0f, Type::BIG, "vibrate 300 -1"}, {0.09f, Type::SMALL, nullptr}}},
      {"MEDIUM climbs over SMALL, then SMALL waits",
       {{0.0f, Type::SMALL, "vibrate 25 64"},
        {0.02f, Type::MEDIUM, "vibrate 100 128"},
        {0.1f, Type::SMALL, nullptr},
        {0.2f, Type::SMALL, "vibrate 25 64"}}},
      {"a dropped request does not restart the window",
       {{0.0f, Type::SMALL, "vibrate 25 64"}, {0.06f, Type::SMALL, nullptr}, {0.12f, Type::SMALL, "vibrate 25 64"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts its clock at 0 again, so the last pulse of the case before must be
    // forgotten or it would throttle the first request.
    VibrationManager::Reset();
    platform.haptics.Clear();
    std::vector<std::string> expected;
    for (const Request& r : c.requests) {
      VibrateAt(r.time, r.type);
      if (r.sent) expected.push_back(r.sent);
    }
    EXPECT_EQ(Calls(), expected);
  }
}

TEST_F(VibrationTest, EveryDecisionIsLoggedWithItsFixedText) {
  VibrateAt(0.0f, Type::SMALL);
  VibrateAt(0.05f, Type::SMALL);
  VibrationManager::Enabled = false;
  VibrateAt(1.0f, Type::BIG);
  // The dropped request is logged with both types and the time since the last pulse. While
  // disabled, the request gets its own line and no "Vibrate" line.
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                             "[info] Vibrate SMALL",
                             "[info] Vibration ignored (lower or equal type SMALL / SMALL and delay not done 0.05) ",
                             "[info] Vibration disabled",
                         }));

  log.Clear();
  VibrationManager::LogEnabled = false;
  VibrationManager::Enabled = true;
  VibrateAt(2.0f, Type::BIG);
  VibrateAt(2.01f, Type::BIG);
  EXPECT_TRUE(log.Lines().empty());
  // The calls are SMALL at 0.0 and BIG at 2.0. The request at 2.01 is dropped as an equal type
  // inside the window, so switching the log off does not switch the throttle off.
  EXPECT_EQ(Calls().size(), 2u);
}

TEST_F(VibrationTest, SwitchedOffNothingReachesThePlatformAndTheThrottleStaysAsItWas) {
  VibrateAt(0.0f, Type::MEDIUM);
  platform.haptics.Clear();
  VibrationManager::Enabled = false;
  VibrateAt(0.5f, Type::BIG);
  EXPECT_TRUE(Calls().empty());
  // Time and type still describe the MEDIUM pulse, so a request made while disabled neither opens
  // a new window nor raises the type to beat.
  EXPECT_EQ(VibrationManager::lastVibrationFrameTime, 0.0f);
  EXPECT_EQ(VibrationManager::lastVibrationType, Type::MEDIUM);
}

TEST_F(VibrationTest, TheFirstRequestIsSentEvenWithAWindowLongerThanTheClock) {
  // The window is longer than the time on the clock. Treating "nothing sent yet" as a pulse at
  // time 0 would drop the first request, 0.5 s in; the second is rightly dropped 0.5 s after the
  // first.
  VibrationManager::MinDelay = 10.0f;
  VibrateAt(0.5f, Type::SMALL);
  VibrateAt(1.0f, Type::SMALL);
  EXPECT_EQ(Calls(), std::vector<std::string>{"vibrate 25 64"});
}

TEST_F(VibrationTest, TypeNamesFallBackToTheNumber) {
  EXPECT_EQ(VibrationManager::VibrationTypeName(Type::MEDIUM), "MEDIUM");
  EXPECT_EQ(VibrationManager::VibrationTypeName(static_cast<Type>(7)), "7");
  VibrateAt(0.0f, static_cast<Type>(7));
  // An unknown type is still sent, with a duration of 0 and -1 for the default amplitude.
  EXPECT_EQ(Calls(), std::vector<std::string>{"vibrate 0 -1"});
}

TEST_F(VibrationTest, SdkLevelChoosesBetweenEffectsAndTheLegacyCall) {
  struct Case {
    std::optional<int> sdk;
    int cachedSdk;
    const char* pulse;
    bool amplitudeControl;
  };
  // From level 26 on, the pulse carries its own amplitude of 64. Below that, or when the level
  // cannot be read, the call goes out with -1 and amplitude control is reported as absent.
  const Case cases[] = {
      {26, 26, "vibrate 25 64", true},
      {33, 33, "vibrate 25 64", true},
      {25, 25, "vibrate 25 -1", false},
      {std::nullopt, -1, "vibrate 25 -1", false},  // reading failed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cachedSdk);
    int reads = 0;
    // The reader refers to a counter that lives for one round of the loop, so it has to be
    // replaced before it is used again: by the next round, or by the null reader after the loop.
    AndroidVibrationManager::SetSdkIntReader([&reads, sdk = c.sdk] {
      ++reads;
      return sdk;
    });
    platform.haptics.Clear();
    VibrationManager::Reset();
    VibrateAt(0.0f, Type::SMALL);
    EXPECT_EQ(Calls(), std::vector<std::string>{c.pulse});
    EXPECT_EQ(AndroidVibrationManager::getSDKInt(), c.cachedSdk);
    EXPECT_EQ(AndroidVibrationManager::HasAmplituideControl(), c.amplitudeControl);
    // The pulse and both questions need the level, yet it is read once. A failed reading is cached
    // as -1 too and is not tried again.
    EXPECT_EQ(reads, 1);
  }
  AndroidVibrationManager::SetSdkIntReader(nullptr);
  EXPECT_EQ(AndroidVibrationManager::getSDKInt(), AndroidVibrationManager::EFFECTS_SDK_INT);
}

TEST_F(VibrationTest, PlatformAnswersAreAskedOnceAndCached) {
  EXPECT_TRUE(AndroidVibrationManager::HasVibrator());
  EXPECT_TRUE(AndroidVibrationManager::HasAmplituideControl());
  // The answers change after they were cached, so the bridge keeps giving the old ones until it is
  // told to forget them.
  platform.haptics.hasVibrator = false;
  platform.haptics.hasAmplitudeControl = false;
  EXPECT_TRUE(AndroidVibrationManager::HasVibrator());
  EXPECT_TRUE(AndroidVibrationManager::HasAmplituideControl());
  AndroidVibrationManager::ForgetCachedAnswers();
  EXPECT_FALSE(AndroidVibrationManager::HasVibrator());
  EXPECT_FALSE(AndroidVibrationManager::HasAmplituideControl());
  EXPECT_EQ(AndroidVibrationManager::GetDefaultAmplitude(), -1);
}

TEST_F(VibrationTest, BridgeCallsReachThePlatform) {
  const int64_t timings[] = {0, 20, 40, 20};
  const int amplitudes[] = {0, 255, 0, 128};
  AndroidVibrationManager::CreateOneShot(40);
  AndroidVibrationManager::CreateWaveform(timings, 1);
  AndroidVibrationManager::CreateWaveform(timings, amplitudes, -1);
  AndroidVibrationManager::Cancel();
  // A waveform is recorded as its number of timings and its repeat index: four entries repeating
  // from index 1, then four with -1 for no repeat. The amplitudes do not appear in the text.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"vibrate 40 -1", "waveform 4 1", "waveform 4 -1", "cancel"}));
  EXPECT_TRUE(AndroidVibrationManager::IsSupport());
  EXPECT_FALSE(Toolkit::IosTapticManager::IsSupport());
}

}  // namespace
