/*
 * Turns text typed as a decimal or hexadecimal integer into a signed 32-bit value, and such a
 * value back into text. Parsing takes leading spaces, then one optional sign, then a hexadecimal
 * or a decimal reader, both of which collect an unsigned magnitude and give nothing for an empty
 * or bad run of digits. The throwing reader is a thin layer over the one that returns an optional,
 * so both accept the same texts.
 */
#include "conversion/conversion.h"

#include <bit>
#include <charconv>

namespace conversion {
namespace {

// The largest values that can still take one more digit: 0x0FFFFFFF * 16 + 15 is exactly
// 0xFFFFFFFF, and 214748364 * 10 + 9 is 2147483649, which an unsigned 32-bit value still holds.
constexpr std::uint32_t kHexLimitBeforeDigit = 0x0FFFFFFF;
constexpr std::uint32_t kDecimalLimitBeforeDigit = 214748364;
constexpr std::uint32_t kLargestPositive = 2147483647;
constexpr std::uint32_t kLargestMagnitude = 2147483648;

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

bool IsHexPrefixAt(std::string_view text, std::size_t pos) {
    const char c = text[pos];
    if (c == '$' || c == 'x' || c == 'X') {
        return true;
    }
    return c == '0' && pos + 1 < text.size() && (text[pos + 1] == 'x' || text[pos + 1] == 'X');
}

// Unsigned arithmetic wraps by definition, so the two's complement reading below is exact.
std::optional<std::uint32_t> ReadHexDigits(std::string_view digits) {
    if (digits.empty()) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (const char c : digits) {
        const int digit = HexDigitValue(c);
        // The limit is on the value and not on the number of digits, so leading zeros are accepted
        // at any length.
        if (digit < 0 || value > kHexLimitBeforeDigit) {
            return std::nullopt;
        }
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return value;
}

std::optional<std::uint32_t> ReadDecimalDigits(std::string_view digits) {
    if (digits.empty()) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (const char c : digits) {
        // This keeps the step below from wrapping, but lets 2147483648 and 2147483649 through; the
        // caller makes the exact range check, because it depends on the sign.
        if (c < '0' || c > '9' || value > kDecimalLimitBeforeDigit) {
            return std::nullopt;
        }
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return value;
}

// Kept on purpose: a hexadecimal text is read as a 32-bit pattern, so $FFFFFFFF is -1, and
// -$FFFFFFFF negates that pattern to 1.
std::int32_t FromBits(std::uint32_t bits, bool negative) {
    return std::bit_cast<std::int32_t>(negative ? 0u - bits : bits);
}

}  // namespace

std::optional<std::int32_t> ParseIntegerText(std::string_view text) noexcept {
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ') {
        ++pos;
    }
    bool negative = false;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
        negative = text[pos] == '-';
        ++pos;
    }
    // A text of spaces, or of a sign alone, ends here, which also gives IsHexPrefixAt a character
    // to read.
    if (pos >= text.size()) {
        return std::nullopt;
    }
    if (IsHexPrefixAt(text, pos)) {
        // "0x" takes two characters, "$" or a bare "x" one. A prefix with nothing after it leaves
        // an empty run, which ReadHexDigits refuses.
        pos += text[pos] == '0' ? 2u : 1u;
        const auto bits = ReadHexDigits(text.substr(pos));
        if (!bits) {
            return std::nullopt;
        }
        return FromBits(*bits, negative);
    }
    const auto magnitude = ReadDecimalDigits(text.substr(pos));
    // The negative side reaches one further: "-2147483648" passes and negates to the same bit
    // pattern, the smallest value, while "2147483648" is refused.
    if (!magnitude || *magnitude > (negative ? kLargestMagnitude : kLargestPositive)) {
        return std::nullopt;
    }
    return FromBits(*magnitude, negative);
}

std::int32_t IntegerFromText(std::string_view text) {
    if (const auto value = ParseIntegerText(text)) {
        return *value;
    }
    // English on purpose, like the warning box's title, while the window's texts are Ukrainian.
    throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

std::string IntegerToText(std::int32_t value) {
    // The longest value, "-2147483648", takes 11 characters. to_chars writes no terminating zero,
    // so the string is built from the returned end.
    char buffer[16];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

std::string PadField(std::string_view text, std::size_t width) {
    // Width counts characters, so UTF-8 continuation bytes do not count.
    std::size_t characters = 0;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++characters;
        }
    }
    // A text already as wide as the field, or wider, comes back whole: nothing is cut.
    std::string padded(text);
    if (characters < width) {
        padded.append(width - characters, ' ');
    }
    return padded;
}

}  // namespace conversion
