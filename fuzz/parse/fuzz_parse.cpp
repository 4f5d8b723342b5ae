// Reads arbitrary bytes as an integer text and holds the library to a second, deliberately slow
// reading of the same rules that shares no code with it.
#include "conversion/conversion.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Held in 64 bits so that the edges of the 32-bit range can be compared and subtracted exactly,
// such as kTwoTo31 - 1 = 2147483647.
constexpr std::int64_t kTwoTo31 = std::int64_t{1} << 31;
constexpr std::int64_t kTwoTo32 = std::int64_t{1} << 32;
// Once a magnitude passes this it is out of range whatever follows, so it can stop growing and
// never overflow, however long the text.
constexpr std::int64_t kFarBeyond = std::int64_t{1} << 40;

// Writes the text in quotes with every byte visible, so a report stays on one line. Quotes and
// backslashes are escaped too, which keeps an escape distinct from the same characters typed in
// the text: a newline prints as \x0A, a quote as \x22.
void PrintText(std::string_view text) {
    std::fputc('"', stderr);
    for (const char c : text) {
        // Plain char may be signed. Without the cast a byte from 0x80 up could become negative and
        // print as a longer hex number.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\') {
            std::fputc(c, stderr);
        } else {
            std::fprintf(stderr, "\\x%02X", byte);
        }
    }
    std::fputc('"', stderr);
}

void PrintValue(const char* label, std::optional<std::int32_t> value) {
    if (value) {
        std::fprintf(stderr, " %s=%ld", label, static_cast<long>(*value));
    } else {
        std::fprintf(stderr, " %s=(fails)", label);
    }
}

[[noreturn]] void Mismatch(const char* what, std::string_view text,
                           std::optional<std::int32_t> expected,
                           std::optional<std::int32_t> actual) {
    std::fprintf(stderr, "MISMATCH: %s for ", what);
    PrintText(text);
    PrintValue("expected", expected);
    PrintValue("actual", actual);
    std::fputc('\n', stderr);
    std::abort();
}

// Position of c among the digits of the radix, looked up rather than computed.
int DigitIn(char c, int radix) {
    constexpr std::string_view kLower = "0123456789abcdef";
    constexpr std::string_view kUpper = "0123456789ABCDEF";
    for (const std::string_view digits : {kLower, kUpper}) {
        // Cutting the table to the radix is what keeps letters out of decimal: 'a' is found at 10
        // in radix 16 and not at all in radix 10. Each character is looked up in both tables, so
        // one text may mix cases.
        const std::size_t at = digits.substr(0, static_cast<std::size_t>(radix)).find(c);
        if (at != std::string_view::npos) {
            return static_cast<int>(at);
        }
    }
    return -1;
}

std::optional<std::int32_t> SlowParse(std::string_view text) {
    std::size_t blanks = 0;
    while (blanks < text.size() && text[blanks] == ' ') {
        ++blanks;
    }
    std::string_view rest = text.substr(blanks);

    bool minus = false;
    if (rest.starts_with('-') || rest.starts_with('+')) {
        minus = rest.front() == '-';
        rest.remove_prefix(1);
    }

    int radix = 10;
    // No entry is the start of another, so their order does not matter. The break lets one prefix
    // go at most: in "$$1" the second '$' reaches the digit loop and fails there.
    for (const std::string_view prefix : {"$", "x", "X", "0x", "0X"}) {
        if (rest.starts_with(prefix)) {
            radix = 16;
            rest.remove_prefix(prefix.size());
            break;
        }
    }

    // Catches an empty text, blanks alone, a lone sign and a bare prefix such as "0x".
    if (rest.empty()) {
        return std::nullopt;
    }
    std::int64_t magnitude = 0;
    for (const char c : rest) {
        const int digit = DigitIn(c, radix);
        if (digit < 0) {
            return std::nullopt;
        }
        // The largest product is 2^40 * 16 + 15, well within 64 bits. A clamped magnitude stays
        // clamped, since multiplying it by the radix only takes it past the limit again.
        magnitude = std::min(magnitude * radix + digit, kFarBeyond);
    }

    if (radix == 16) {
        if (magnitude >= kTwoTo32) {
            return std::nullopt;
        }
        // Hexadecimal gives a 32-bit pattern, and a minus negates it modulo 2^32: "-$1" becomes
        // 4294967295, which the next line reads as -1. The remainder is needed for "-$0", where
        // 2^32 - 0 must come back to 0.
        const std::int64_t bits = minus ? (kTwoTo32 - magnitude) % kTwoTo32 : magnitude;
        return static_cast<std::int32_t>(bits >= kTwoTo31 ? bits - kTwoTo32 : bits);
    }
    const std::int64_t value = minus ? -magnitude : magnitude;
    // Decimal does not wrap: -2147483648 passes, 2147483648 fails.
    if (value < -kTwoTo31 || value > kTwoTo31 - 1) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

std::string SlowDecimal(std::int32_t value) {
    // Widened before the sign is dropped, because 2147483648, the magnitude of the lowest value,
    // does not fit in 32 bits.
    std::int64_t rest = value;
    const bool negative = rest < 0;
    if (negative) {
        rest = -rest;
    }
    std::string digits;
    // The body runs once even for 0, giving "0" rather than an empty text. Remainders come lowest
    // digit first, so each goes in at the front.
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + rest % 10));
        rest /= 10;
    } while (rest != 0);
    return negative ? "-" + digits : digits;
}

void CheckWritingReadsBack(std::int32_t value) {
    const std::string written = conversion::IntegerToText(value);
    // Compared before reading back, so that a writing error undone by a matching reading error
    // still shows.
    if (written != SlowDecimal(value)) {
        Mismatch("IntegerToText wrote other than plain decimal", written, value, std::nullopt);
    }
    const auto read = conversion::ParseIntegerText(written);
    if (read != value) {
        Mismatch("round trip through IntegerToText", written, value, read);
    }
}

void CheckFromTextAgrees(std::string_view text, std::optional<std::int32_t> parsed) {
    // Mismatch aborts rather than throws, so calling it inside the try cannot land in the handler.
    // Exceptions of types not derived from EConvertError are not caught here and end the run.
    try {
        const std::int32_t value = conversion::IntegerFromText(text);
        if (!parsed || value != *parsed) {
            Mismatch("IntegerFromText returned where parsing gives", text, parsed, value);
        }
    } catch (const conversion::EConvertError& error) {
        if (parsed) {
            Mismatch("IntegerFromText threw where parsing gives", text, parsed, std::nullopt);
        }
        const std::string message = "'" + std::string(text) + "' is not a valid integer value";
        // what() is a C string, so a text holding a NUL byte is named up to that byte.
        if (std::strcmp(error.what(), message.c_str()) != 0) {
            Mismatch("IntegerFromText message does not name the text", error.what(), parsed,
                     std::nullopt);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const auto expected = SlowParse(text);
    const auto actual = conversion::ParseIntegerText(text);
    if (actual != expected) {
        Mismatch("ParseIntegerText", text, expected, actual);
    }
    if (actual) {
        CheckWritingReadsBack(*actual);
    }
    // The parsed result already agrees with SlowParse by now, so it can serve as the expected
    // outcome for IntegerFromText.
    CheckFromTextAgrees(text, actual);

    // Most texts are rejected, so the raw bytes also give a value to write and read back.
    if (size >= sizeof(std::int32_t)) {
        std::int32_t raw = 0;
        // Copied byte by byte because the input has no guaranteed alignment for a 32-bit read.
        std::memcpy(&raw, data, sizeof raw);
        CheckWritingReadsBack(raw);
    }
    return 0;
}
