// Constants of the library's own atan2, cos and sin, generated offline with MPFR by
// physics/trig/tools/trig_table_generator.cpp into trig_tables.cpp (a test checks that the two
// agree). Nothing here is computed at run time.
#ifndef PHYSICS_TRIG_TABLES_H
#define PHYSICS_TRIG_TABLES_H

#include <cstdint>

namespace trig_tables {

// A value as hi + lo, hi rounded to nearest and lo the rest rounded to nearest: 107 bits.
struct DoubleDouble {
    double hi;
    double lo;
};

struct SinCosPoint {
    DoubleDouble sine;
    DoubleDouble cosine;
};

constexpr int sinCosSteps = 256;  // points per unit: point j is j / 256
constexpr int sinCosEntries = 203;
constexpr int atanSteps = 128;  // points per unit: point j is j / 128
constexpr int atanEntries = 129;
constexpr int twoOverPiWordCount = 100;
constexpr int piWordCount = 72;

extern const SinCosPoint sinCosPoints[sinCosEntries];  // sin and cos of j / 256
extern const DoubleDouble atanPoints[atanEntries];     // atan of j / 128
// 2/pi in binary, 32 bits a word, the first word the bits just below the binary point
// (3200 bits, truncated): enough for the reduction of every double argument at the exact
// path's highest precision.
extern const std::uint32_t twoOverPiWords[twoOverPiWordCount];
// pi in binary, truncated: the first word holds the whole number 3, then 71 words of fraction.
extern const std::uint32_t piWords[piWordCount];
// pi/2 as a sum of pieces of 33, 33, 33 and 53 significant bits, so that k times each of the
// first three is exact for |k| < 2^20; their sum is within 2^-152 of pi/2.
extern const double halfPiPieces[4];
extern const DoubleDouble pi;
extern const DoubleDouble halfPi;
extern const double quarterPi;       // pi/4 rounded to nearest
extern const double threeQuarterPi;  // 3pi/4 rounded to nearest
extern const double twoOverPi;       // 2/pi rounded to nearest

}  // namespace trig_tables

#endif
