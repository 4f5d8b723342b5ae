#include "conversion/conversion.h"

#include <array>

namespace conversion {
namespace {

constexpr std::size_t kFieldWidth = 6;
constexpr std::size_t kMostSteps = 33;  // 32 places in base -2, plus slack

constexpr std::array<char, 26> kLetters = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I',
                                           'J', 'K', 'L', 'M', 'N', 'O', 'P', 'Q', 'R',
                                           'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z'};

// Integer division truncates toward zero, so for a negative dividend the remainder is negative
// or zero and its magnitude is the digit.
void DivideWithPositiveBase(std::int32_t number, std::int32_t base, TConversion& out) {
    std::int32_t n = number;
    do {
        const std::int32_t q = n / base;
        const std::int32_t r = n - q * base;
        out.steps.push_back({n, q, DigitText(r < 0 ? -r : r)});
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
        out.steps.push_back({static_cast<std::int32_t>(n), static_cast<std::int32_t>(q),
                             DigitText(static_cast<std::int32_t>(r))});
        n = q;
    } while (n != 0);
}

std::string JoinMostSignificantFirst(const std::vector<TDivisionStep>& steps) {
    std::string digits;
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        digits += step->digit;
    }
    return digits;
}

}  // namespace

std::string DigitText(std::int32_t remainder) {
    if (remainder >= 10 && remainder <= 35) {
        return std::string(1, kLetters[static_cast<std::size_t>(remainder - 10)]);
    }
    return IntegerToText(remainder);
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
    if (base >= -1 && base <= 1) {
        return result;
    }
    result.steps.reserve(kMostSteps);
    if (base > 0) {
        DivideWithPositiveBase(number, base, result);
    } else {
        DivideWithNegativeBase(number, base, result);
    }
    result.digits = JoinMostSignificantFirst(result.steps);
    if (base > 0 && number < 0) {
        result.digits.insert(0, 1, '-');
    }
    return result;
}

}  // namespace conversion
