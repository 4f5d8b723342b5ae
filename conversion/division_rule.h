#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

// The one rule of successive division and of writing its digits, shared by WorkOut and by the
// trace's view of it, ConvertBySuccessiveDivision, which keeps no more of a row than it shows.
namespace conversion::division_rule {

struct Division {
    std::int64_t dividend = 0;
    std::int64_t quotient = 0;
    std::int64_t remainder = 0;
    bool adjusted = false;
    std::int64_t truncatedQuotient = 0;
    std::int64_t truncatedRemainder = 0;
    std::int64_t digitValue = 0;
};

inline std::int64_t Magnitude(std::int64_t value) {
    return value < 0 ? -value : value;
}

// A 32-bit division where both fit, as they do for every conversion the window makes: a 64-bit
// division costs several times as much.
inline std::int64_t Truncated(std::int64_t dividend, std::int64_t divisor) {
    using Narrow = std::numeric_limits<std::int32_t>;
    const bool narrow = dividend >= Narrow::min() && dividend <= Narrow::max() &&
                        divisor >= Narrow::min() && divisor <= Narrow::max() && divisor != -1;
    return narrow ? static_cast<std::int32_t>(dividend) / static_cast<std::int32_t>(divisor)
                  : dividend / divisor;
}

// Truncating division leaves the remainder with the dividend's sign; a negative base writes
// every integer without a sign when each remainder is kept in 0 .. |base|-1, so a negative one
// gains |base| and the quotient 1. The digit is the remainder's magnitude.
inline Division Divide(std::int64_t dividend, std::int64_t base) {
    Division division;
    division.dividend = dividend;
    division.truncatedQuotient = Truncated(dividend, base);
    division.truncatedRemainder = dividend - division.truncatedQuotient * base;
    division.quotient = division.truncatedQuotient;
    division.remainder = division.truncatedRemainder;
    if (base < 0 && division.remainder < 0) {
        division.adjusted = true;
        division.remainder -= base;
        division.quotient += 1;
    }
    division.digitValue = Magnitude(division.remainder);
    return division;
}

// Each division from the number down to a quotient of 0, in the order made. The base has
// positional notation.
template <class EachDivision>
void DivideToZero(std::int64_t number, std::int64_t base, EachDivision each) {
    std::int64_t n = number;
    do {
        const Division division = Divide(n, base);
        each(division);
        n = division.quotient;
    } while (n != 0);
}

// Digits of 36 and more only come with bases beyond 36; kept out of line so that the common
// one-character digit inlines into the division loops.
void AppendLongDigit(std::string& out, std::int64_t value);

// 10 to 35 as the letters A to Z, any other value as its decimal text. Written straight into
// the caller's string: building a digit text apart and moving it in costs more than the division
// that produced it.
inline void AppendDigit(std::string& out, std::int64_t value) {
    constexpr std::string_view kDigits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    if (value >= 0 && value <= 35) [[likely]] {
        out.push_back(kDigits[static_cast<std::size_t>(value)]);
    } else {
        AppendLongDigit(out, value);
    }
}

// At most this many divisions, so that one allocation holds them all without every base asking
// for the 33 of base -2: each place takes at least floor(log2(radix * radix)) / 2 bits of the
// magnitude, and a negative base needs up to two places more. Only a capacity hint; a wrong
// guess would cost a reallocation, not a result.
inline std::size_t MostDivisionsFor(std::int64_t number, std::int64_t base) {
    const auto magnitude = static_cast<std::uint64_t>(Magnitude(number));
    const auto radix = static_cast<std::uint64_t>(Magnitude(base));
    const auto bits = static_cast<std::uint32_t>(std::bit_width(magnitude));
    const auto half_bits_per_place = static_cast<std::uint32_t>(std::bit_width(radix * radix) - 1);
    return (2 * bits + half_bits_per_place - 1) / half_bits_per_place + 2;
}

}  // namespace conversion::division_rule
