// The application's one seedable random source. Spin wheels, prize bags and
// anything else that draws at random take their numbers from here, so a test
// or the headless driver that fixes the seed gets the same draws every run.
#pragma once

#include <cstdint>
#include <random>

namespace rt {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0) : engine_(seed) {}
  void seed(std::uint64_t s) { engine_.seed(s); }
  // A real number in [0, 1), as the game's Math.random() gives.
  double next() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }
  // A whole number in [lo, hi].
  std::int64_t between(std::int64_t lo, std::int64_t hi) {
    return std::uniform_int_distribution<std::int64_t>(lo, hi)(engine_);
  }

  // The random source of the running application.
  static Random& global() {
    static Random instance;
    return instance;
  }

 private:
  std::mt19937_64 engine_;
};

}  // namespace rt
