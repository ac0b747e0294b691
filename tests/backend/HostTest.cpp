// The machine's clock and program folder.
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

#include "BackendSupport.h"

namespace quorvane::sdl {
namespace {

TEST(SdlHost, ProgramFolderIsTheExecutablesFolder) {
  auto machine = testing::makeMachine();
  // Compared as text with the BACKEND_TESTS_FOLDER macro, so a trailing separator on either side
  // would fail the test.
  EXPECT_EQ(machine->programFolder(), BACKEND_TESTS_FOLDER);
}

TEST(SdlHost, SecondsSinceMidnightFollowTheLocalClock) {
  auto machine = testing::makeMachine();
  const std::time_t now = std::time(nullptr);
  const float seconds = machine->secondsSinceMidnight();
  std::tm local{};
  localtime_r(&now, &local);
  const double expected = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
  double difference = std::fabs(seconds - expected);
  // For example 86399.5 against an expected 0 gives 86399.5, and taking the shorter way round
  // turns it into 0.5.
  difference = std::fmin(difference, 86400.0 - difference);  // around midnight
  EXPECT_LT(difference, 2.0);
  EXPECT_GE(seconds, 0.0f);
  EXPECT_LT(seconds, 86400.0f);
}

TEST(SdlHost, SecondsSinceMidnightCarryFractions) {
  auto machine = testing::makeMachine();
  bool fraction = false;
  // A single read could fall on a whole second, so up to 20 reads 7 ms apart are taken and one
  // fractional value is enough.
  for (int i = 0; i < 20 && !fraction; ++i) {
    const float seconds = machine->secondsSinceMidnight();
    fraction = seconds != std::floor(seconds);
    machine->sleep(7);
  }
  EXPECT_TRUE(fraction);
}

TEST(SdlHost, EndProgramThrowsProgramEnded) {
  auto machine = testing::makeMachine();
  // Ending the program throws instead of exiting, so the test process lives on to check it.
  EXPECT_THROW(machine->endProgram(), ProgramEnded);
}

}  // namespace
}  // namespace quorvane::sdl
