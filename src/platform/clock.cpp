/*
 * Reads the local time of day and draws numbers from one shared generator; a replacement clock or
 * seed source, once set, is asked instead of the system.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>
#include <random>

namespace rk {

namespace {
// The fixed starting seed makes each run draw the same sequence until Randomize is called.
std::mt19937_64 gRandom{12345};
std::function<ClockTime()> gClock;
std::function<uint64_t()> gSeed;
}  // namespace

ClockTime TimeOfDay() {
  if (gClock) return gClock();
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return ClockTime{tm.tm_hour, tm.tm_min, tm.tm_sec};
}

void Randomize() {
  uint64_t seed = gSeed ? gSeed()
                        : static_cast<uint64_t>(
                              std::chrono::high_resolution_clock::now().time_since_epoch().count());
  gRandom.seed(seed);
}

int Random(int n) {
  if (n <= 0) return 0;
  return static_cast<int>(std::uniform_int_distribution<int>(0, n - 1)(gRandom));
}

void SetClockForTests(std::function<ClockTime()> clock, std::function<uint64_t()> seed) {
  gClock = std::move(clock);
  gSeed = std::move(seed);
}

}  // namespace rk
