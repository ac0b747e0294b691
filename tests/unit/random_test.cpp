// The seeded random generator: repeatable, uniform in [0, 1), and seeding mixes.
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace quorvane {
namespace {

// Takes n values from r one after another, so two such vectors compare equal only when every draw
// matches in order.
std::vector<float> draws(Random& r, int n) {
  std::vector<float> out;
  for (int i = 0; i < n; ++i) out.push_back(r.rnd());
  return out;
}

TEST(Random, TheSameSeedsGiveTheSameNumbers) {
  Random a, b;
  a.randomize(0.0f);
  b.randomize(0.0f);
  EXPECT_EQ(draws(a, 200), draws(b, 200));
  // Reseeding after 200 draws with a fractional seed must again put both generators on one
  // identical sequence.
  a.randomize(43210.57f);
  b.randomize(43210.57f);
  EXPECT_EQ(draws(a, 50), draws(b, 50));
}

TEST(Random, DrawsAreUniformInTheHalfOpenUnitInterval) {
  Random r;
  r.randomize(0.0f);
  std::array<int, 10> buckets{};
  constexpr int kDraws = 100000;
  for (int i = 0; i < kDraws; ++i) {
    const float v = r.rnd();
    ASSERT_GE(v, 0.0f);
    ASSERT_LT(v, 1.0f);
    // Multiplying by 10 maps [0, 1) onto buckets 0 to 9, and at() would throw if a value reached
    // 1.
    ++buckets.at(static_cast<std::size_t>(v * 10));
  }
  for (int count : buckets) {
    // Each bucket expects 10000 draws and may be off by at most 1000, so ten percent either way.
    EXPECT_NEAR(count, kDraws / 10, kDraws / 100);
  }
  EXPECT_EQ(r.draws(), static_cast<std::uint64_t>(kDraws));
}

TEST(Random, SeedingAgainWithTheSameValueStillMovesOn) {
  // Several blocks replaced in one tick seed with the same clock reading.
  Random r;
  r.randomize(1234.5f);
  const auto first = draws(r, 4);
  // The second randomize with the very same seed must not restart the sequence, so the next four
  // draws differ from the first four.
  r.randomize(1234.5f);
  const auto second = draws(r, 4);
  EXPECT_NE(first, second);
}

TEST(Random, DifferentSeedsLeadToDifferentNumbers) {
  Random a, b;
  a.randomize(100.0f);
  // Seeds only 0.01 apart must already give different first draws.
  b.randomize(100.01f);
  EXPECT_NE(draws(a, 4), draws(b, 4));
}

}  // namespace
}  // namespace quorvane
