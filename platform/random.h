#pragma once

#include <cstdint>

// The program's one pseudo-random generator.
void Randomize(); // seeds it from the clock
void RandSeed(std::uint32_t seed);

// A uniform integer in 0..range-1, without modulo bias; 0 when range is below 1.
int Random(int range);
