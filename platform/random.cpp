#include "random.h"

#include <chrono>
#include <random>

namespace {

std::mt19937& generator()
{
    static std::mt19937 instance;
    return instance;
}

} // namespace

void Randomize()
{
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    RandSeed(static_cast<std::uint32_t>(ticks ^ (ticks >> 32)));
}

void RandSeed(std::uint32_t seed)
{
    generator().seed(seed);
}

int Random(int range)
{
    if (range < 1)
        return 0;
    return std::uniform_int_distribution<int>(0, range - 1)(generator());
}
