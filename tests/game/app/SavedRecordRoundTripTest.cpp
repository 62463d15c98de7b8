/*
 * Writes 300 generated records to text, reads them back and compares, then pins what happens to
 * ill-formed strings byte by byte. RecordMaker turns a seed into a record full of extreme numbers,
 * escapes and stray bytes. WellFormed decides how strict the comparison of a string can be:
 * well-formed text must return unchanged, anything else only has to return as well-formed text.
 * The table in the last test states the exact replacement for the second kind.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/ui/Utf8.h"
#include "game/toolkit/PersitantDataUtils.h"
#include "game/app/SavedData.h"

namespace {

// Steps through the text with Utf8::Next and looks at how far each step went. A character outside
// ASCII takes at least two bytes, so a byte of 0x80 or more passed on its own is malformed: in
// "caf\xC3" the last step goes from 3 to 4 and the answer is false. An empty string is
// well-formed.
bool WellFormed(const std::string& s) {
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t start = i;
    Utf8::Next(s, i);
    if (i - start == 1 && static_cast<unsigned char>(s[start]) >= 0x80) return false;
  }
  return true;
}

// Draws everything from one generator, so the order of the draws decides the record. Adding or
// moving a draw changes what the later members get for every seed.
class RecordMaker {
 public:
  explicit RecordMaker(uint64_t seed) : rng_(seed) {}

  // Printable text, escapes, well-formed multi-byte characters and stray bytes mixed.
  std::string String(bool wellFormed) {
    // The zero byte needs the counted constructor, because the literal "\0" would convert to an
    // empty string. The last piece is U+FFFD itself, which must survive as ordinary text.
    static const std::vector<std::string> pieces = {"a", "Z", " ", "\"", "\\", "/", "\n", "\t", std::string(1, '\0'),
                                                    "\x01", "\x1f", "\x7f", "\xC3\xA9", "\xE2\x82\xAC",
                                                    "\xF0\x9F\x98\x80", "\xEF\xBF\xBD"};
    std::string s;
    // The upper bound of NextInt is exclusive, here and below: this gives 0 to 11 pieces.
    const int n = rng_.NextInt(0, 12);
    for (int i = 0; i < n; ++i) {
      // One piece in five is a stray byte when ill-formed text is allowed. Neighbouring strays can
      // still form a valid character, such as 0xC3 followed by 0xA9, so callers must test the
      // finished string instead of assuming it is broken.
      if (!wellFormed && rng_.NextInt(0, 4) == 0) {
        s += static_cast<char>(rng_.NextInt(0x80, 0x100));  // a lone lead, continuation or invalid byte
      } else {
        s += pieces[static_cast<std::size_t>(rng_.NextInt(0, static_cast<int32_t>(pieces.size())))];
      }
    }
    return s;
  }
  int64_t Int64() {
    // Each limit and the small numbers around zero get one draw in five; the remaining two in five
    // are wide bit patterns.
    switch (rng_.NextInt(0, 5)) {
      case 0: return std::numeric_limits<int64_t>::min();
      case 1: return std::numeric_limits<int64_t>::max();
      case 2: return rng_.NextInt(-3, 4);
      default: {
        // The shifts by 33 and 2 leave bits 0 and 1 empty, and the last draw of 0 to 3 fills them.
        const uint64_t bits = (static_cast<uint64_t>(rng_.NextInt()) << 33) ^ (static_cast<uint64_t>(rng_.NextInt()) << 2) ^
                              static_cast<uint64_t>(rng_.NextInt(0, 4));
        return static_cast<int64_t>(bits);
      }
    }
  }
  int32_t Int32() {
    switch (rng_.NextInt(0, 4)) {
      case 0: return std::numeric_limits<int32_t>::min();
      case 1: return std::numeric_limits<int32_t>::max();
      // Keeps the low 32 bits, so the 64-bit minimum turns into 0 and the maximum into -1.
      default: return static_cast<int32_t>(static_cast<uint32_t>(Int64()));
    }
  }
  bool Bool() { return rng_.NextInt(0, 2) == 1; }

  // Serves any list type whose items have an id and an unlocked flag; yields 0 to 3 items.
  template <class Item>
  std::vector<Item> Items() {
    std::vector<Item> items(static_cast<std::size_t>(rng_.NextInt(0, 4)));
    for (Item& item : items) {
      item.id = String(false);
      item.unlocked = Bool();
    }
    return items;
  }

  SavedData Record() {
    SavedData r;
    static const SavedDataTUCategory categories[] = {SavedDataTUCategory::CURRENCY, SavedDataTUCategory::PLAYER_LEVEL,
                                                     SavedDataTUCategory::INCREMENTAL_OFFLINE_EARNING};
    // The count is drawn once, when the loop starts. Ids must be well-formed here because
    // ill-formed ones could collide: "\x80" and "\xFF" would both be written as U+FFFD, and the
    // read refuses repeated keys.
    for (int i = rng_.NextInt(0, 5); i > 0; --i) {
      // Inventory ids are item ids: names of designer files, read as well-formed text.
      r.inventory.Set(SavedDataTUType(categories[rng_.NextInt(0, 3)], String(true)), Int64());
    }
    r.currentSkin = String(false);
    r.playerSkinData = Items<PlayerSkinData>();
    r.currentWeapon = String(false);
    r.weaponsData = Items<WeaponsSavedData>();
    r.currentVictoryDance = String(false);
    r.playerVictoryDanceData = Items<PlayerVictoryDanceData>();
    r.currentPet = String(false);
    r.petData = Items<PetData>();
    r.spinWheelLeft = Int32();
    r.lastIdleGetTime = Int64();
    r.currentMissions.missionBatchStartDate = Int64();
    for (int i = rng_.NextInt(0, 4); i > 0; --i) {
      r.currentMissions.currentMissionBatch.push_back({String(false), Int32(), Bool(), Bool()});
    }
    r.currentMissions.batchSeen = Bool();
    r.vibrationEnabled = Bool();
    r.soundsEnabled = Bool();
    r.joystickEnabled = Bool();
    return r;
  }

 private:
  Random rng_;
};

// A string read back is the one written when it was well-formed UTF-8; otherwise it is the
// well-formed text the writer made of it.
void ExpectSameText(const std::string& written, const std::string& read, const char* what) {
  EXPECT_TRUE(WellFormed(read)) << what;
  if (WellFormed(written)) {
    EXPECT_EQ(read, written) << what;
  }
}

TEST(SavedRecordRoundTripTest, EveryRecordWrittenReadsBackAndWritesTheSameText) {
  // The seed is part of the failure message, so a failing record can be made again from that
  // number alone.
  for (uint64_t seed = 1; seed <= 300; ++seed) {
    RecordMaker make(seed);
    SavedData record = make.Record();
    const std::string text = PersitantDataUtils::ToText(record);
    SavedData back;
    std::string error;
    ASSERT_TRUE(PersitantDataUtils::FromText(text, back, error)) << "seed " << seed << ": " << error << "\n" << text;
    // Holds for ill-formed strings too: the first write already replaced their bad bytes, and the
    // second finds nothing left to replace.
    EXPECT_EQ(PersitantDataUtils::ToText(back), text) << "seed " << seed;

    // Sizes come first, since the loop over the written entries would not notice an extra one read
    // back.
    ASSERT_EQ(back.inventory.Count(), record.inventory.Count());
    for (const auto& [type, count] : record.inventory.Entries()) EXPECT_EQ(back.inventory.GetCount(type), count);
    EXPECT_EQ(back.spinWheelLeft, record.spinWheelLeft);
    EXPECT_EQ(back.lastIdleGetTime, record.lastIdleGetTime);
    EXPECT_EQ(back.currentMissions.missionBatchStartDate, record.currentMissions.missionBatchStartDate);
    EXPECT_EQ(back.currentMissions.batchSeen, record.currentMissions.batchSeen);
    EXPECT_EQ(back.vibrationEnabled, record.vibrationEnabled);
    EXPECT_EQ(back.soundsEnabled, record.soundsEnabled);
    EXPECT_EQ(back.joystickEnabled, record.joystickEnabled);
    ExpectSameText(record.currentSkin, back.currentSkin, "currentSkin");
    ExpectSameText(record.currentWeapon, back.currentWeapon, "currentWeapon");
    ExpectSameText(record.currentVictoryDance, back.currentVictoryDance, "currentVictoryDance");
    ExpectSameText(record.currentPet, back.currentPet, "currentPet");
    // Must stop the test on a mismatch, because the loop indexes both lists by the written size.
    ASSERT_EQ(back.weaponsData.size(), record.weaponsData.size());
    for (std::size_t i = 0; i < record.weaponsData.size(); ++i) {
      ExpectSameText(record.weaponsData[i].id, back.weaponsData[i].id, "weaponsData id");
      EXPECT_EQ(back.weaponsData[i].unlocked, record.weaponsData[i].unlocked);
    }
    const auto& missions = record.currentMissions.currentMissionBatch;
    ASSERT_EQ(back.currentMissions.currentMissionBatch.size(), missions.size());
    for (std::size_t i = 0; i < missions.size(); ++i) {
      const MissionSavedData& m = back.currentMissions.currentMissionBatch[i];
      ExpectSameText(missions[i].missionId, m.missionId, "missionId");
      EXPECT_EQ(m.progress, missions[i].progress);
      EXPECT_EQ(m.complete, missions[i].complete);
      EXPECT_EQ(m.rewardsTaken, missions[i].rewardsTaken);
    }
  }
}

TEST(SavedRecordRoundTripTest, EachByteOfAnIllFormedSequenceIsWrittenAsTheReplacementCharacter) {
  const std::string fffd = "\xEF\xBF\xBD";
  struct Case {
    std::string written;
    std::string read;
  };
  // The replacement is per byte, not per sequence: the three bytes of the surrogate give three
  // U+FFFD, and in "\xC3(" the bracket after the broken lead is kept.
  const Case cases[] = {
      {"caf\xC3", "caf" + fffd},                         // cut short at the end
      {"\xC3(", fffd + "("},                             // a lead without its continuation
      {"\x80\xBF", fffd + fffd},                         // continuations alone
      {"\xC0\xAF", fffd + fffd},                         // overlong "/"
      {"\xED\xA0\x80", fffd + fffd + fffd},              // a surrogate
      {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},   // past U+10FFFF
      {"\xFF", fffd},
      {"ok \xE2\x82\xAC \xF0\x9F\x98\x80", "ok \xE2\x82\xAC \xF0\x9F\x98\x80"},  // well-formed passes as it is
  };
  for (const Case& c : cases) {
    SavedData record;
    record.currentSkin = c.written;
    SavedData back;
    std::string error;
    // The reader rejects ill-formed UTF-8, so a successful read shows that the replacing was done
    // while writing.
    ASSERT_TRUE(PersitantDataUtils::FromText(PersitantDataUtils::ToText(record), back, error)) << error;
    EXPECT_EQ(back.currentSkin, c.read);
  }
}

}  // namespace
