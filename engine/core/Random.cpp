/*
 * Steps a 64-bit state in Next32 and builds the integer and floating draws on it. FromClock takes
 * a new counter value for each generator, so two made in the same clock tick, or under one fixed
 * seed, still differ in seed and stream.
 */
#include "engine/core/Random.h"

#include <chrono>

#include "engine/core/Application.h"

namespace {
uint64_t seedCounter = 0;

uint64_t SplitMix(uint64_t x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}
}  // namespace

Random::Random(uint64_t seed, uint64_t stream) {
  // The low bit is forced on because the generator needs an odd increment: stream 3 gives 7.
  inc_ = (stream << 1u) | 1u;
  state_ = 0;
  Next32();
  state_ += seed;
  Next32();
}

Random Random::FromClock() {
  const uint64_t n = seedCounter++;
  if (Application::fixedSeed) return Random(SplitMix(*Application::fixedSeed + n), n);
  const auto ticks = static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
  return Random(SplitMix(ticks ^ (n << 32)), n);
}

Random& Random::Shared() {
  static Random shared = FromClock();
  return shared;
}

void Random::ResetSeedCounter() { seedCounter = 0; }

uint32_t Random::Next32() {
  const uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<uint32_t>(old >> 59u);
  // Rotates right by rot. The mask keeps the left shift within 0 to 31: rot 5 gives 27, rot 0
  // gives 0.
  return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

int32_t Random::NextInt() {
  // 31 bits, rejecting the single value 2^31 - 1 so the range is exactly 0 ... 2^31 - 2.
  while (true) {
    const uint32_t v = Next32() >> 1;
    if (v != 0x7fffffffu) return static_cast<int32_t>(v);
  }
}

int32_t Random::NextInt(int32_t lo, int32_t hi) {
  if (hi <= lo) return lo;
  const uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
  // Rejection keeps every value equally likely.
  const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % range);
  while (true) {
    const uint64_t v = Next32();
    if (v < limit) return static_cast<int32_t>(lo + static_cast<int64_t>(v % range));
  }
}

double Random::NextDouble() {
  const uint64_t hi = Next32() >> 5;  // 27 bits
  const uint64_t lo = Next32() >> 6;  // 26 bits
  // 53 bits over 2^53 fit a double exactly, so rounding cannot produce 1.
  return static_cast<double>((hi << 26) | lo) / 9007199254740992.0;
}

std::vector<uint8_t> Random::Save() const {
  std::vector<uint8_t> bytes(16);
  for (int i = 0; i < 8; ++i) {
    bytes[static_cast<std::size_t>(i)] = static_cast<uint8_t>(state_ >> (8 * i));
    bytes[static_cast<std::size_t>(8 + i)] = static_cast<uint8_t>(inc_ >> (8 * i));
  }
  return bytes;
}

bool Random::Restore(const std::vector<uint8_t>& bytes) {
  // Byte 8 is the low byte of inc_, which the constructor makes odd, so an even one cannot come
  // from Save.
  if (bytes.size() != 16 || (bytes[8] & 1u) == 0) return false;
  uint64_t s = 0, inc = 0;
  for (int i = 0; i < 8; ++i) {
    s |= static_cast<uint64_t>(bytes[static_cast<std::size_t>(i)]) << (8 * i);
    inc |= static_cast<uint64_t>(bytes[static_cast<std::size_t>(8 + i)]) << (8 * i);
  }
  state_ = s;
  inc_ = inc;
  return true;
}
