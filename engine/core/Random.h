#pragma once
// The platform's seedable generator (PCG32: 64-bit state, 32-bit output). Small, fast and
// with a byte form of its state, so a saved generator can be restored mid-sequence.
//
// Owners seed theirs from the clock (FromClock); with --seed every FromClock generator is
// seeded from that number instead, each one differently but the same on every run.
#include <cstdint>
#include <vector>

class Random {
 public:
  explicit Random(uint64_t seed, uint64_t stream = 0x14057b7ef767814fULL);
  // Seeded from the clock, or from Application::fixedSeed and a creation counter.
  static Random FromClock();
  // The engine's shared generator for visual variations.
  static Random& Shared();
  // Restarts the creation counter (a new run with a fixed seed replays from the start).
  static void ResetSeedCounter();

  // Uniform in 0 ... 2^31 - 2.
  int32_t NextInt();
  // Uniform in [lo, hi); lo when hi <= lo.
  int32_t NextInt(int32_t lo, int32_t hi);
  // Uniform in [0, 1).
  double NextDouble();

  std::vector<uint8_t> Save() const;
  // False (and the generator unchanged) when the bytes are not a saved state.
  bool Restore(const std::vector<uint8_t>& bytes);

 private:
  uint32_t Next32();
  uint64_t state_ = 0;
  uint64_t inc_ = 1;
};
