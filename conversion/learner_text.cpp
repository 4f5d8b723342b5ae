/*
 * Decodes UTF-8 that may be malformed, reads digits and numbers from it, and writes pieces of it
 * into messages in a form that stays readable. Decoding goes through one function that takes a
 * single character at a byte offset and falls back to a single invalid byte, so a walk over the
 * text moves on by at least one byte at each step. Quoting uses the same decoder and then chooses
 * between the character itself, its code and the value of its byte. The number readers test for
 * overflow or stop at a cap as they take each digit.
 */
#include "conversion/learner_text.h"

#include <array>

namespace conversion {
namespace {

constexpr bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of a well-formed UTF-8 sequence at the start of `rest` (no overlong forms, no
// surrogates, nothing beyond U+10FFFF), or 0 when the first byte does not start one.
std::size_t SequenceLength(std::string_view rest) {
    // The first byte is read without a test, so `rest` must not be empty.
    const auto lead = static_cast<unsigned char>(rest[0]);
    std::size_t length = 0;
    // The range of the second byte. It is narrower after four lead bytes: E0 and F0 would
    // otherwise allow overlong forms, ED surrogates, and F4 codes beyond U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead < 0x80) {
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is not well formed, and the bytes after the lead
    // could not be read.
    if (rest.size() < length) {
        return 0;
    }
    const auto second = static_cast<unsigned char>(rest[1]);
    if (second < low || second > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (!IsContinuation(static_cast<unsigned char>(rest[i]))) {
            return 0;
        }
    }
    return length;
}

// Takes a sequence whose length SequenceLength has already confirmed and checks nothing again. For
// E2 88 92 the lead gives 2, the next byte makes it 0x88 and the last 0x2212.
char32_t CodePoint(std::string_view sequence) {
    const auto lead = static_cast<unsigned char>(sequence[0]);
    if (sequence.size() == 1) {
        return lead;
    }
    // Indexed by the length of the sequence, to keep the lead byte's payload bits; lengths 0 and 1
    // do not reach it.
    constexpr std::array<unsigned char, 5> kLeadMask = {0, 0, 0x1F, 0x0F, 0x07};
    auto code = static_cast<char32_t>(lead & kLeadMask[sequence.size()]);
    for (std::size_t i = 1; i < sequence.size(); ++i) {
        code = (code << 6) | (static_cast<unsigned char>(sequence[i]) & 0x3Fu);
    }
    return code;
}

// The reverse of CodePoint: six bits go into each continuation byte and the rest into the lead. It
// does not test for surrogates or codes beyond U+10FFFF, so the caller passes codes taken from
// valid sequences.
void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// CESU-style UTF-8 of a surrogate (ED A0..BF 80..BF), which is not UTF-8 but is what a lone
// surrogate becomes when written naively: shown by its code rather than as three bytes.
std::optional<char32_t> SpeltSurrogate(std::string_view rest) {
    if (rest.size() < 3 || static_cast<unsigned char>(rest[0]) != 0xED) {
        return std::nullopt;
    }
    const auto second = static_cast<unsigned char>(rest[1]);
    const auto third = static_cast<unsigned char>(rest[2]);
    if (second < 0xA0 || second > 0xBF || !IsContinuation(third)) {
        return std::nullopt;
    }
    // ED stands for the top four bits, 0xD, and the other two bytes give six bits each: ED A0 80
    // becomes 0xD800.
    return static_cast<char32_t>(0xD000 | ((second & 0x3Fu) << 6) | (third & 0x3Fu));
}

std::string ByteText(unsigned char byte) {
    constexpr char kHex[] = "0123456789ABCDEF";
    return {'0', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
}

}  // namespace

TextChar DecodeAt(std::string_view text, std::size_t offset) {
    const std::string_view rest = text.substr(offset);
    const std::size_t length = SequenceLength(rest);
    TextChar c;
    c.offset = offset;
    if (length == 0) {
        c.valid = false;
        // An invalid character carries its raw byte in `code`, which Quoted later prints as a
        // byte; `valid` must be looked at before `code` is read as a code point.
        c.code = static_cast<unsigned char>(rest[0]);
        c.size = 1;
    } else {
        c.code = CodePoint(rest.substr(0, length));
        c.size = length;
    }
    return c;
}

std::vector<TextChar> DecodeText(std::string_view text) {
    std::vector<TextChar> chars;
    // There are at most as many characters as bytes, so the vector does not grow during the loop.
    chars.reserve(text.size());
    // The step is the size of the character just added, which is at least 1, so the loop ends on
    // malformed text too.
    for (std::size_t offset = 0; offset < text.size(); offset += chars.back().size) {
        chars.push_back(DecodeAt(text, offset));
    }
    return chars;
}

std::optional<std::int64_t> DigitCharValue(const TextChar& c) {
    if (!c.valid) {
        return std::nullopt;
    }
    if (c.code >= U'0' && c.code <= U'9') {
        return c.code - U'0';
    }
    if (c.code >= U'A' && c.code <= U'Z') {
        return c.code - U'A' + 10;
    }
    if (c.code >= U'a' && c.code <= U'z') {
        return c.code - U'a' + 10;
    }
    return std::nullopt;
}

// The characters must already be known to be digits. The cap is tested after each step, so `value`
// is below the cap before it is multiplied, and ten times the cap must fit in 64 bits. With a cap
// of 100, "1234" stops at 123 and gives 100; an empty run gives 0.
std::int64_t SaturatedDecimal(std::string_view digits, std::int64_t cap) {
    std::int64_t value = 0;
    for (const char c : digits) {
        value = value * 10 + (c - '0');
        if (value >= cap) {
            return cap;
        }
    }
    return value;
}

std::string_view TrimSpaces(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    // Without this test the subtraction below would work on npos for a text that is all spaces.
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

NumberCell ReadNumberCell(std::string_view cell) {
    using Reading = NumberCell::Reading;
    std::string_view rest = TrimSpaces(cell);
    if (rest.empty()) {
        return {Reading::Blank, 0};
    }
    bool negative = false;
    constexpr std::string_view kUnicodeMinus = "\u2212";
    if (rest.front() == '-') {
        negative = true;
        rest.remove_prefix(1);
    } else if (rest.starts_with(kUnicodeMinus)) {
        negative = true;
        rest.remove_prefix(kUnicodeMinus.size());
    }
    // Spaces between the minus and the digits are allowed too, so "- 5" reads as -5, while a minus
    // alone is not a number.
    rest = TrimSpaces(rest);
    if (rest.empty() || rest.find_first_not_of("0123456789") != std::string_view::npos) {
        return {Reading::NotANumber, 0};
    }
    // 2^63 is the most a negative value may have; the test comes before each step, so the
    // magnitude never wraps however long the cell is.
    constexpr std::uint64_t kMostMagnitude = std::uint64_t{1} << 63;
    std::uint64_t magnitude = 0;
    for (const char c : rest) {
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // The division rearranges magnitude * 10 + digit <= 2^63 so that nothing can wrap. After
        // 922337203685477580 a digit 8 passes and gives exactly 2^63, while a 9 is too large.
        if (magnitude > (kMostMagnitude - digit) / 10) {
            return {Reading::TooLarge, 0};
        }
        magnitude = magnitude * 10 + digit;
    }
    if (!negative && magnitude == kMostMagnitude) {
        return {Reading::TooLarge, 0};
    }
    // For a magnitude of 2^63 the unsigned negation gives the same bits, which convert to the
    // smallest 64-bit value; negating after the conversion would overflow.
    const auto value =
        negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    return {Reading::Number, value};
}

std::string CodeText(char32_t code) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string digits;
    // Pads to four digits but does not cut longer codes: 0xAD gives "U+00AD" and 0x1F600 gives
    // "U+1F600". Code 0 still gives four zeros.
    for (char32_t rest = code; rest != 0 || digits.size() < 4; rest >>= 4) {
        digits.insert(digits.begin(), kHex[rest & 0xF]);
    }
    return "U+" + digits;
}

std::string Quoted(std::string_view text, std::size_t most) {
    std::string out(kIsolateStart);
    std::size_t count = 0;
    for (std::size_t offset = 0; offset < text.size(); ++count) {
        // Tested only while text remains, so a text of exactly `most` characters gets no ellipsis.
        if (count == most) {
            out += "…";
            break;
        }
        const TextChar c = DecodeAt(text, offset);
        // The decoder sees a spelt surrogate as an invalid byte, so the three-byte form is looked
        // for before falling back to ByteText. It then counts as one character against `most`.
        const auto surrogate = c.valid ? std::nullopt : SpeltSurrogate(text.substr(offset));
        offset += surrogate ? 3 : c.size;
        if (surrogate) {
            out += CodeText(*surrogate);
        } else if (!c.valid) {
            out += ByteText(static_cast<unsigned char>(c.code));
        } else if (IsShownAsCode(c.code)) {
            out += CodeText(c.code);
        } else {
            AppendUtf8(out, c.code);
        }
    }
    out += kIsolateEnd;
    return out;
}

std::string Int128Text(Int128 value) {
    const bool negative = value < 0;
    // Digits are taken from a negative value, whose range reaches one further.
    Int128 rest = negative ? value : -value;
    std::string digits;
    // The body runs once even for zero, which gives "0". The remainder of a negative value lies
    // between -9 and 0, so subtracting it from '0' gives the digit.
    do {
        digits.insert(digits.begin(), static_cast<char>('0' - static_cast<int>(rest % 10)));
        rest /= 10;
    } while (rest != 0);
    return negative ? "-" + digits : digits;
}

}  // namespace conversion
