#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Reading and writing 32-bit integers as text, and conversion to another base by successive
// division. Texts are UTF-8; nothing here knows about windows.
namespace conversion {

// Bases 0, 1 and -1 have no positional notation: 0 divides by zero, and 1 and -1 never bring
// the dividend to 0.
constexpr bool HasPositionalNotation(std::int64_t base) {
    return base < -1 || base > 1;
}

// Beyond base 36, either way, the letters run out: a digit is written as its decimal value and
// may take several characters.
constexpr bool HasMultiCharacterDigits(std::int64_t base) {
    return base < -36 || base > 36;
}

// Raised by IntegerFromText; what() is the full message.
class EConvertError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Leading blanks, one sign, then decimal digits or a hexadecimal prefix ($, x, X, 0x, 0X) and
// hexadecimal digits, up to the end of the text; anything else, or a value beyond 32 bits, fails.
std::optional<std::int32_t> ParseIntegerText(std::string_view text) noexcept;

// As ParseIntegerText, but a failure raises EConvertError naming the text as given.
std::int32_t IntegerFromText(std::string_view text);

// Plain decimal: a minus sign for negatives, no plus, no grouping.
std::string IntegerToText(std::int32_t value);

// The text followed by spaces up to width characters; a longer text is returned whole.
std::string PadField(std::string_view text, std::size_t width);

struct TDivisionStep {
    std::int32_t dividend;
    std::int32_t quotient;
    std::string digit;

    friend bool operator==(const TDivisionStep&, const TDivisionStep&) = default;
};

struct TConversion {
    std::string digits;
    std::vector<TDivisionStep> steps;  // least significant digit first
};

// 10 to 35 as the letters A to Z; any other value as its decimal text.
std::string DigitText(std::int64_t value);

// Dividend, quotient and digit, each left-aligned in at least 6 characters, two spaces apart.
std::string FormatStepLine(const TDivisionStep& step);

// A view of WorkOut's rows; a base without positional notation gives no steps and no digits.
TConversion ConvertBySuccessiveDivision(std::int32_t number, std::int32_t base);

}  // namespace conversion
