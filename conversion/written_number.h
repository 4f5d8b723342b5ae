#pragma once

#include "conversion/learner_text.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A number as a learner writes it in some base, read back to its value: the start of every
// conversion that does not begin in decimal.
namespace conversion {

// A number as a learner writes it in a base: most significant digit first.
struct WrittenNumber {
    std::int32_t base = 0;
    bool minus = false;                // only in a positive base, never for zero
    std::vector<std::int64_t> digits;  // values, most significant first, leading zeros dropped
                                       // ({0} for zero)
    std::size_t droppedZeros = 0;      // leading zeros the learner wrote
    std::int32_t value = 0;

    friend bool operator==(const WrittenNumber&, const WrittenNumber&) = default;
};

struct WrittenNumberRead {
    std::optional<WrittenNumber> number;  // set when the text is a number in that base
    std::size_t position = 0;             // else: the first character at fault, from 0
    std::string message;                  // else: why, in Ukrainian, for the learner
};

// Any bytes; the base has a positional notation. Spaces around and between digits are
// ignored; beyond base 36 the digits are separated by spaces, each a decimal number or a
// single letter for 10-35.
WrittenNumberRead ReadWrittenNumber(std::string_view text, std::int32_t base);

// The digits of a text as the reading rules find them, before anything is said about their
// value or sign: the one reading that both a task and the self-check's answer go by.
struct DigitsScan {
    enum class Fault { None, NoDigit, NotADigit, CyrillicLetter, DigitTooLarge, NotAGroup };
    Fault fault = Fault::None;
    bool minus = false;
    std::size_t minusPosition = 0;     // in characters from 0, when there is a minus
    std::size_t firstDigit = 0;        // where the digits start (for NoDigit, where they should)
    std::vector<std::int64_t> digits;  // as written, leading zeros included
    std::string digitChars;            // |base| <= 36: the digit characters, nothing else
    // The fault: its first character, that character, and the text at fault (the character, or
    // beyond base 36 the whole group), a view into the text scanned.
    std::size_t position = 0;
    TextChar faultChar;
    std::string_view faulty;
    std::optional<std::int64_t> letter;  // DigitTooLarge: the value of a letter too large
};

// Any bytes; |base| >= 2. Stops at the first fault, from the left.
DigitsScan ScanDigits(std::string_view text, std::int64_t base);

// What the digits, most significant first, are worth in the base, with the minus; nothing
// beyond 64 bits.
std::optional<std::int64_t> DigitsValue(const std::vector<std::int64_t>& digits, std::int64_t base,
                                        bool minus);

// Beyond base 36 a digit may take several characters, so digits are written one space apart.
constexpr bool HasSpacedDigits(std::int64_t base) {
    return base < -36 || base > 36;
}

// The number as the result field writes it ("-377", "FF"); beyond base 36, where the result
// field runs the digits together, each digit's decimal value, one space apart ("1 23 45").
// The base has a positional notation.
std::string WrittenDigits(std::int32_t value, std::int32_t base);

}  // namespace conversion
