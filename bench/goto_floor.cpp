// What every GOTO costs however lean the rest: the positioned read of the
// record's bytes from the page cache, and parsing them into a room. For the
// 1,000 random records of goto_bench.py (same seed is not needed: the
// records are alike), the medians of several rounds, in microseconds.
// Usage: goto_floor WORLD.WLD [jumps]
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "formats/index_scanner.h"
#include "formats/room_reader.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: goto_floor WORLD.WLD [jumps]\n");
    return 2;
  }
  const int jumps = argc > 2 ? std::atoi(argv[2]) : 1000;
  const int fd = ::open(argv[1], O_RDONLY);
  if (fd < 0) {
    std::perror(argv[1]);
    return 2;
  }
  rk::IndexScanner scan(false);
  std::string chunk(1 << 16, '\0');
  for (ssize_t n; (n = ::read(fd, chunk.data(), chunk.size())) > 0;)
    scan.Feed(std::string_view(chunk.data(), static_cast<size_t>(n)));
  scan.Finish();
  const std::vector<rk::IndexEntry>& e = scan.entries;
  if (e.size() < 3) {
    std::fprintf(stderr, "goto_floor: no records\n");
    return 2;
  }
  std::mt19937 rng(7);
  std::vector<size_t> picks(static_cast<size_t>(jumps));
  for (size_t& p : picks) p = 1 + rng() % (e.size() - 2);

  using Clock = std::chrono::steady_clock;
  std::vector<double> reads, parses;
  rk::Room room;
  std::string bytes;
  for (int round = 0; round < 11; ++round) {
    double readUs = 0, parseUs = 0;
    for (size_t p : picks) {
      const auto t0 = Clock::now();
      bytes.resize(static_cast<size_t>(e[p + 1].filePos - e[p].filePos));
      if (::pread(fd, bytes.data(), bytes.size(), static_cast<off_t>(e[p].filePos)) < 0) return 2;
      const auto t1 = Clock::now();
      rk::ParseRoom(std::string_view(bytes), room);
      const auto t2 = Clock::now();
      readUs += std::chrono::duration<double, std::micro>(t1 - t0).count();
      parseUs += std::chrono::duration<double, std::micro>(t2 - t1).count();
    }
    reads.push_back(readUs / jumps);
    parses.push_back(parseUs / jumps);
  }
  std::sort(reads.begin(), reads.end());
  std::sort(parses.begin(), parses.end());
  std::printf("read %.3f parse %.3f\n", reads[reads.size() / 2], parses[parses.size() / 2]);
  return 0;
}
