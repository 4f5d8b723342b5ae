#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reading what a learner typed: UTF-8 as given, which may be anything, and numbers of any
// length, which must never overflow.
namespace conversion {

// GCC's pedantic mode warns about the type but not about this spelling of it.
__extension__ typedef __int128 Int128;

// One character of a learner's text: a code point, or one byte that is not valid UTF-8.
struct TextChar {
    char32_t code = 0;
    bool valid = true;
    std::size_t offset = 0;  // in bytes
    std::size_t size = 0;    // in bytes
};

// The character starting at `offset`, which must be inside the text.
TextChar DecodeAt(std::string_view text, std::size_t offset);
std::vector<TextChar> DecodeText(std::string_view text);

constexpr bool IsSpace(const TextChar& c) {
    return c.valid && c.code == U' ';
}
constexpr bool IsMinus(const TextChar& c) {
    return c.valid && (c.code == U'-' || c.code == U'\u2212');
}
constexpr bool IsCyrillic(const TextChar& c) {
    return c.valid && c.code >= 0x400 && c.code <= 0x4FF;
}
constexpr bool IsAsciiDigit(const TextChar& c) {
    return c.valid && c.code >= U'0' && c.code <= U'9';
}

// 0-9, then A-Z or a-z for 10-35; nothing for any other character.
std::optional<std::int64_t> DigitCharValue(const TextChar& c);

// A run of decimal digits of any length; values beyond the cap read as the cap, so that a long
// run is "too large" without ever overflowing.
std::int64_t SaturatedDecimal(std::string_view digits, std::int64_t cap);

// Without U+0020 spaces before and after.
std::string_view TrimSpaces(std::string_view text);

struct NumberCell {
    enum class Reading { Number, Blank, NotANumber, TooLarge };
    Reading reading = Reading::Blank;
    std::int64_t value = 0;
};

// A decimal integer, with an optional minus ("-" or U+2212) and spaces around it, in 64 bits.
NumberCell ReadNumberCell(std::string_view cell);

// A character that is invisible, joins the one before it or changes the layout around it
// (categories Cc, Cf, Mn, Zl, Zp), or a surrogate: never put into a message as it is.
bool IsShownAsCode(char32_t code);

// "U+202E": how a message writes such a character.
std::string CodeText(char32_t code);

// At most `most` characters of a learner's text, to be put into a message: a character shown as
// code written as its code, a surrogate spelt in UTF-8 too, a byte that is not UTF-8 as "0xFF",
// a cut marked by "…", and the whole between U+2068 and U+2069, so that nothing in it can
// reorder the message around it.
std::string Quoted(std::string_view text, std::size_t most = 20);

// The isolates that Quoted puts around every quotation.
inline constexpr std::string_view kIsolateStart = "\u2068";
inline constexpr std::string_view kIsolateEnd = "\u2069";

std::string Int128Text(Int128 value);

}  // namespace conversion
