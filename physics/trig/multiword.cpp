// Word 0 is the most significant. Products and quotients are formed exactly in 64-bit
// integers and truncated once, so each operation's error is below one unit in the last place.
#include "../exact_arithmetic.h"

#include "multiword.h"

#include <cstring>

#include "trig_tables.h"

namespace multiword {

void setZero(Fixed& a, int n) {
    for (int i = 0; i < n; ++i) {
        a.w[i] = 0;
    }
}

void setInteger(Fixed& a, std::uint32_t value, int n) {
    setZero(a, n);
    a.w[0] = value;
}

bool isZero(const Fixed& a, int n) {
    for (int i = 0; i < n; ++i) {
        if (a.w[i] != 0) {
            return false;
        }
    }
    return true;
}

void add(Fixed& a, const Fixed& b, int n) {
    std::uint64_t carry = 0;
    for (int i = n - 1; i >= 0; --i) {
        const std::uint64_t sum = std::uint64_t(a.w[i]) + b.w[i] + carry;
        a.w[i] = std::uint32_t(sum);
        carry = sum >> 32;
    }
}

void subtract(Fixed& a, const Fixed& b, int n) {
    std::uint64_t borrow = 0;
    for (int i = n - 1; i >= 0; --i) {
        const std::uint64_t difference = std::uint64_t(a.w[i]) - b.w[i] - borrow;
        a.w[i] = std::uint32_t(difference);
        borrow = (difference >> 32) & 1;
    }
}

void addUlps(Fixed& a, std::uint32_t ulps, int n) {
    std::uint64_t carry = ulps;
    for (int i = n - 1; i >= 0 && carry != 0; --i) {
        const std::uint64_t sum = std::uint64_t(a.w[i]) + carry;
        a.w[i] = std::uint32_t(sum);
        carry = sum >> 32;
    }
}

bool subtractUlps(Fixed& a, std::uint32_t ulps, int n) {
    Fixed b;
    setZero(b, n);
    b.w[n - 1] = ulps;
    for (int i = 0; i < n; ++i) {
        if (a.w[i] != b.w[i]) {
            if (a.w[i] < b.w[i]) {
                return false;
            }
            subtract(a, b, n);
            return true;
        }
    }
    return false;  // equal
}

void multiply(Fixed& out, const Fixed& a, const Fixed& b, int n) {
    // The full product has 2n words; word k of it weighs 2^(-32 (k - 1)).
    std::uint32_t product[2 * maxWords];
    for (int k = 0; k < 2 * n; ++k) {
        product[k] = 0;
    }
    for (int i = n - 1; i >= 0; --i) {
        std::uint64_t carry = 0;
        for (int j = n - 1; j >= 0; --j) {
            const std::uint64_t t = std::uint64_t(a.w[i]) * b.w[j] + product[i + j + 1] + carry;
            product[i + j + 1] = std::uint32_t(t);
            carry = t >> 32;
        }
        product[i] = std::uint32_t(carry);
    }
    for (int m = 0; m < n; ++m) {
        out.w[m] = product[m + 1];
    }
}

void divide(Fixed& a, std::uint32_t divisor, int n) {
    std::uint64_t remainder = 0;
    for (int i = 0; i < n; ++i) {
        const std::uint64_t current = (remainder << 32) | a.w[i];
        a.w[i] = std::uint32_t(current / divisor);
        remainder = current % divisor;
    }
}

void shiftRight(Fixed& a, int bits, int n) {
    const int words = bits / 32;
    const int rest = bits % 32;
    for (int i = n - 1; i >= 0; --i) {
        const int from = i - words;
        const std::uint32_t high = from >= 0 ? a.w[from] : 0;
        const std::uint32_t higher = from >= 1 ? a.w[from - 1] : 0;
        a.w[i] = rest == 0 ? high : (high >> rest) | (higher << (32 - rest));
    }
}

void quotient(Fixed& out, std::uint64_t numerator, std::uint64_t denominator, int n) {
    out.w[0] = std::uint32_t(numerator / denominator);
    std::uint64_t remainder = numerator % denominator;
    for (int i = 1; i < n; ++i) {
        std::uint32_t word = 0;
        for (int bit = 0; bit < 32; ++bit) {
            remainder <<= 1;
            word <<= 1;
            if (remainder >= denominator) {
                remainder -= denominator;
                word |= 1;
            }
        }
        out.w[i] = word;
    }
}

namespace {

// Bit k of a counted from the top: bit k weighs 2^(31 - k); 0 outside the words.
unsigned bitAt(const Fixed& a, int k, int n) {
    if (k < 0 || k >= 32 * n) {
        return 0;
    }
    return (a.w[k / 32] >> (31 - k % 32)) & 1u;
}

// Whether any bit from k on is set.
bool anyBitFrom(const Fixed& a, int k, int n) {
    if (k < 0) {
        k = 0;
    }
    if (k >= 32 * n) {
        return false;
    }
    if ((a.w[k / 32] & (0xffffffffu >> (k % 32))) != 0) {
        return true;
    }
    for (int i = k / 32 + 1; i < n; ++i) {
        if (a.w[i] != 0) {
            return true;
        }
    }
    return false;
}

// 2^e for -1074 <= e <= 1023, from its bits.
double powerOfTwo(int e) {
    const std::uint64_t bits = e >= -1022 ? std::uint64_t(e + 1023) << 52 : std::uint64_t(1) << (e + 1074);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace

double roundToDouble(const Fixed& a, int scale, int n) {
    int first = 0;
    while (bitAt(a, first, n) == 0) {
        ++first;
    }
    // The result's leading bit weighs 2^lead; its last kept bit 2^last, 53 bits down or the
    // smallest subnormal's.
    const int lead = 31 - first + scale;
    const int last = lead - 52 > -1074 ? lead - 52 : -1074;
    const int lastBit = 31 + scale - last;  // index of the last kept bit in a
    std::uint64_t kept = 0;
    for (int k = first; k <= lastBit; ++k) {
        kept = (kept << 1) | bitAt(a, k, n);
    }
    const unsigned roundBit = bitAt(a, lastBit + 1, n);
    if (roundBit != 0 && (anyBitFrom(a, lastBit + 2, n) || (kept & 1) != 0)) {
        ++kept;
    }
    // kept is at most 2^53 and kept * 2^last representable, so both steps are exact.
    return static_cast<double>(kept) * powerOfTwo(last);
}

void setPi(Fixed& a, int halvings, int n) {
    for (int i = 0; i < n; ++i) {
        a.w[i] = trig_tables::piWords[i];
    }
    shiftRight(a, halvings, n);
}

}  // namespace multiword
