// The fast separation checks its own invariants in the builds that define ORV_VALIDATE: the
// library the tests and the fuzz targets link (orv_dynamics_internal). After every copy, build,
// gather and push, the row scan and the grid check that what their proofs rely on holds (the
// copies equal to the world, each box containing its bodies, the least minY onward right, each
// body in the cell its home says and within its margin, the candidates complete and in index
// order, the margins and bounds as the proofs need them), and a failed check stops the process
// with what failed. The shared library is compiled without them: none of their instructions is
// in it, and its speed is that of the unchecked code.
#ifndef PHYSICS_SEPARATION_VALIDATION_H
#define PHYSICS_SEPARATION_VALIDATION_H

#include <initializer_list>

#ifdef ORV_VALIDATE
// A statement run only in validating builds.
#define ORV_VALIDATED(statement) statement
#else
#define ORV_VALIDATED(statement) ((void)0)
#endif

// Stops the process when the condition is false, naming the condition, where it is, and the
// body (or other index) it failed for.
#define ORV_INVARIANT(condition, index) \
    ((condition) ? (void)0              \
                 : separationInvariantFailed(__FILE__, __LINE__, #condition, static_cast<long long>(index)))

// Writes "FILE:LINE: separation invariant failed: WHAT (at INDEX)" to standard error, and aborts.
[[noreturn]] void separationInvariantFailed(const char* file, int line, const char* what, long long index);

// The sign (-1, 0 or 1) of the exact sum of up to eight doubles, none of them infinite or NaN
// and the sum far from overflow: so that a check of a proof's inequality between sums of
// doubles is neither loosened nor tightened by rounding.
int signOfExactSum(std::initializer_list<double> terms);

// Whether two doubles have the same bits: a copy is equal to what it copies, NaN and -0 alike.
bool sameBits(double a, double b);

#endif
