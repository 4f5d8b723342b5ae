#include "conversion/conversion.h"

#include <bit>
#include <string_view>

namespace conversion {
namespace {

constexpr std::size_t kFieldWidth = 6;
constexpr std::string_view kDigits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Remainders of 36 and more only come with bases above 36; kept out of line so that the common
// one-character digit below inlines into the division loops.
void AppendLongDigit(std::string& out, std::int32_t remainder) {
    out += IntegerToText(remainder);
}

// Written straight into the step's own string: building a digit text apart and moving it in
// costs more than the division that produced it.
inline void AppendDigitText(std::string& out, std::int32_t remainder) {
    if (remainder >= 0 && remainder <= 35) [[likely]] {
        out.push_back(kDigits[static_cast<std::size_t>(remainder)]);
    } else {
        AppendLongDigit(out, remainder);
    }
}

void AddStep(TConversion& out, std::int32_t dividend, std::int32_t quotient,
             std::int32_t remainder) {
    auto& step = out.steps.emplace_back();
    step.dividend = dividend;
    step.quotient = quotient;
    AppendDigitText(step.digit, remainder);
}

// Integer division truncates toward zero, so for a negative dividend the remainder is negative
// or zero and its magnitude is the digit.
void DivideWithPositiveBase(std::int32_t number, std::int32_t base, TConversion& out) {
    std::int32_t n = number;
    do {
        const std::int32_t q = n / base;
        const std::int32_t r = n - q * base;
        AddStep(out, n, q, r < 0 ? -r : r);
        n = q;
    } while (n != 0);
}

// A negative base writes every integer without a sign when each remainder is kept in
// 0 .. |base|-1. 64 bits keep |base| exact for a base of -2147483648.
void DivideWithNegativeBase(std::int32_t number, std::int32_t base, TConversion& out) {
    const std::int64_t b = base;
    std::int64_t n = number;
    do {
        std::int64_t q = n / b;
        std::int64_t r = n - q * b;
        if (r < 0) {
            r -= b;
            q += 1;
        }
        AddStep(out, static_cast<std::int32_t>(n), static_cast<std::int32_t>(q),
                static_cast<std::int32_t>(r));
        n = q;
    } while (n != 0);
}

// At most this many steps, so that one allocation holds them all without every base asking for
// the 33 of base -2 (beyond the small-block cache of malloc): each place takes at least
// floor(log2(radix * radix)) / 2 bits of the magnitude, and a negative base needs up to two
// places more. Only a capacity hint; a wrong guess would cost a reallocation, not a result.
std::size_t MostStepsFor(std::int32_t number, std::int32_t base) {
    const std::int64_t n = number;
    const std::int64_t b = base;
    const auto magnitude = static_cast<std::uint64_t>(n < 0 ? -n : n);
    const auto radix = static_cast<std::uint64_t>(b < 0 ? -b : b);
    const auto bits = static_cast<std::uint32_t>(std::bit_width(magnitude));
    const auto half_bits_per_place = static_cast<std::uint32_t>(std::bit_width(radix * radix) - 1);
    return (2 * bits + half_bits_per_place - 1) / half_bits_per_place + 2;
}

void AppendMostSignificantFirst(const std::vector<TDivisionStep>& steps, std::string& digits) {
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        if (step->digit.size() == 1) {
            digits.push_back(step->digit[0]);
        } else {
            digits += step->digit;
        }
    }
}

}  // namespace

std::string DigitText(std::int32_t remainder) {
    std::string text;
    AppendDigitText(text, remainder);
    return text;
}

std::string FormatStepLine(const TDivisionStep& step) {
    std::string line = PadField(IntegerToText(step.dividend), kFieldWidth);
    line += "  ";
    line += PadField(IntegerToText(step.quotient), kFieldWidth);
    line += "  ";
    line += PadField(step.digit, kFieldWidth);
    return line;
}

TConversion ConvertBySuccessiveDivision(std::int32_t number, std::int32_t base) {
    TConversion result;
    if (!HasPositionalNotation(base)) {
        return result;
    }
    result.steps.reserve(MostStepsFor(number, base));
    if (base > 0) {
        DivideWithPositiveBase(number, base, result);
    } else {
        DivideWithNegativeBase(number, base, result);
    }
    const bool minus = base > 0 && number < 0;
    result.digits.reserve(result.steps.size() + (minus ? 1 : 0));
    if (minus) {
        result.digits.push_back('-');
    }
    AppendMostSignificantFirst(result.steps, result.digits);
    return result;
}

}  // namespace conversion
