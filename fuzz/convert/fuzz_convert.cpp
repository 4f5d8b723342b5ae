// Converts an arbitrary number in an arbitrary base and checks the steps by arithmetic that the
// 32-bit results cannot wrap: every product and sum here is formed in 64 bits.
#include "conversion/conversion.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

// 32 places in base -2 for the widest numbers, and one more for the sign change of base -2.
constexpr std::size_t kMostSteps = 33;
constexpr std::size_t kFieldWidth = 6;

[[noreturn]] void Mismatch(const char* what, std::int32_t number, std::int32_t base,
                           std::size_t step = SIZE_MAX) {
    std::fprintf(stderr, "MISMATCH: %s converting %ld in base %ld", what, static_cast<long>(number),
                 static_cast<long>(base));
    if (step != SIZE_MAX) {
        std::fprintf(stderr, " at step %zu", step);
    }
    std::fputc('\n', stderr);
    std::abort();
}

std::string SlowDecimal(std::int64_t value) {
    const bool negative = value < 0;
    std::int64_t rest = negative ? -value : value;
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + rest % 10));
        rest /= 10;
    } while (rest != 0);
    return negative ? "-" + digits : digits;
}

// A digit text is one character for 0 to 35 (0-9 then A-Z) and plain decimal from 36 up; any
// other spelling, such as "10" or "07", is not one the conversion should produce.
std::optional<std::int64_t> DigitValue(const std::string& digit) {
    if (digit.size() == 1) {
        const char c = digit[0];
        if (c >= '0' && c <= '9') {
            return c - '0';
        }
        if (c >= 'A' && c <= 'Z') {
            return c - 'A' + 10;
        }
        return std::nullopt;
    }
    if (digit.empty() || digit.size() > 10 || digit[0] == '0') {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (const char c : digit) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    if (value < 36) {
        return std::nullopt;
    }
    return value;
}

std::string Padded(std::string text) {
    if (text.size() < kFieldWidth) {
        text.append(kFieldWidth - text.size(), ' ');
    }
    return text;
}

void CheckSteps(std::int32_t number, std::int32_t base, const conversion::TConversion& result) {
    const auto& steps = result.steps;
    if (steps.empty()) {
        Mismatch("no steps", number, base);
    }
    if (steps.size() > kMostSteps) {
        Mismatch("more steps than 32 bits need", number, base);
    }
    if (steps.front().dividend != number) {
        Mismatch("first dividend is not the number", number, base);
    }
    const std::int64_t b = base;
    const std::int64_t magnitude = b < 0 ? -b : b;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const auto& step = steps[i];
        const bool last = i + 1 == steps.size();
        if (last ? step.quotient != 0 : step.quotient == 0) {
            Mismatch("only the last quotient may be 0, and it must be", number, base, i);
        }
        if (!last && steps[i + 1].dividend != step.quotient) {
            Mismatch("quotient is not the next dividend", number, base, i);
        }
        const auto digit = DigitValue(step.digit);
        if (!digit || *digit >= magnitude) {
            Mismatch("digit is not a digit of the base", number, base, i);
        }
        // Truncating division leaves a remainder with the dividend's sign, and the digit is its
        // size; a negative base keeps every remainder at or above zero instead.
        const std::int64_t remainder = base > 0 && step.dividend < 0 ? -*digit : *digit;
        if (std::int64_t{step.quotient} * b + remainder != step.dividend) {
            Mismatch("dividend is not quotient times base plus remainder", number, base, i);
        }
        const std::string line = Padded(SlowDecimal(step.dividend)) + "  " +
                                 Padded(SlowDecimal(step.quotient)) + "  " + Padded(step.digit);
        if (conversion::FormatStepLine(step) != line) {
            Mismatch("step line is not three padded columns", number, base, i);
        }
    }
}

void CheckDigits(std::int32_t number, std::int32_t base, const conversion::TConversion& result) {
    std::string joined = base > 0 && number < 0 ? "-" : "";
    for (auto step = result.steps.rbegin(); step != result.steps.rend(); ++step) {
        joined += step->digit;
    }
    if (result.digits != joined) {
        Mismatch("digits are not the step digits, most significant first", number, base);
    }
    const std::int64_t b = base;
    if (b < -36 || b > 36) {
        return;
    }
    for (const auto& step : result.steps) {
        if (step.digit.size() != 1) {
            Mismatch("a base up to 36 gave a digit of more than one character", number, base);
        }
    }
    // Read back place by place, as a person checking the answer would.
    std::size_t pos = 0;
    bool negative = false;
    if (base > 0 && number < 0) {
        if (result.digits.empty() || result.digits[0] != '-') {
            Mismatch("negative number without a minus sign", number, base);
        }
        negative = true;
        pos = 1;
    }
    std::int64_t value = 0;
    for (; pos < result.digits.size(); ++pos) {
        const auto digit = DigitValue(std::string(1, result.digits[pos]));
        if (!digit) {
            Mismatch("digits hold a character that is no digit", number, base);
        }
        value = value * b + *digit;
        // Each prefix of a correct answer is one of the dividends, so far less than this.
        if (value > (std::int64_t{1} << 40) || value < -(std::int64_t{1} << 40)) {
            Mismatch("digits read back far beyond 32 bits", number, base);
        }
    }
    if ((negative ? -value : value) != number) {
        Mismatch("digits do not read back to the number", number, base);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    unsigned char bytes[9] = {};
    std::memcpy(bytes, data, std::min(size, sizeof bytes));
    std::int32_t number = 0;
    std::int32_t raw_base = 0;
    std::memcpy(&number, bytes + 1, sizeof number);
    std::memcpy(&raw_base, bytes + 5, sizeof raw_base);
    // Random 32-bit bases are nearly all huge and give one or two steps, so half the inputs fold
    // the base into -40 .. 40, across both the one-character and the decimal digit texts.
    const std::int32_t base = (bytes[0] & 1) != 0 ? raw_base : raw_base % 41;

    const auto result = conversion::ConvertBySuccessiveDivision(number, base);
    if (base >= -1 && base <= 1) {
        if (!result.steps.empty() || !result.digits.empty()) {
            Mismatch("a base without positional notation gave output", number, base);
        }
        return 0;
    }
    CheckSteps(number, base, result);
    CheckDigits(number, base, result);
    return 0;
}
