// Time of day and the program's one pseudo-random generator.
#pragma once

#include <cstdint>
#include <functional>

namespace rk {

struct ClockTime {
  int hours = 0, minutes = 0, seconds = 0;
};
ClockTime TimeOfDay();
void Randomize();            // seeds the generator from the clock
int Random(int n);           // uniform in 0..n-1 (0 when n <= 0)
// Tests replace the clock and the seed source.
void SetClockForTests(std::function<ClockTime()> clock, std::function<uint64_t()> seed);

}  // namespace rk
