// The project's own 15-bit pseudo-random generator, so that results do not depend on the C library.
#pragma once

#include <cstdint>

// The classic linear congruential generator: seed * 214013 + 2531011, bits 16-30 of the seed.
class Random15 {
 public:
  // Numbers run from 0 to kMax.
  static constexpr int kMax = 0x7FFF;

  Random15() = default;
  explicit Random15(std::uint32_t seed) : m_seed(seed) {}
  // Starts the sequence again from the seed.
  void Seed(std::uint32_t seed) { m_seed = seed; }
  // The next number, 0 to kMax.
  int Next() {
    m_seed = m_seed * 214013u + 2531011u;
    return static_cast<int>((m_seed >> 16) & kMax);
  }

 private:
  std::uint32_t m_seed = 1;
};
