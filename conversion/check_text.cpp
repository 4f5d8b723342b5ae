/*
 * Builds the Ukrainian fragments from which the self-checks put their messages together. The
 * functions are stateless and return new strings; indices come in counted from 0 and leave counted
 * from 1, all through CountedFrom1. Learner text passes through Quoted before it enters a message.
 */
#include "conversion/check_text.h"

#include "conversion/conversion.h"

namespace conversion {
namespace {

std::string Text(std::int64_t value) {
    return std::to_string(value);
}

}  // namespace

std::string CountedFrom1(std::size_t index) {
    return std::to_string(index + 1);
}

std::string CellPrefix(std::size_t row, std::string_view column) {
    return "Рядок " + CountedFrom1(row) + ", «" + std::string(column) + "»: ";
}

std::string Position(std::size_t index) {
    return "Символ " + CountedFrom1(index);
}

// The character's offset and size are used to cut the text, so it must be the same text that the
// character was decoded from. Tab and no-break space are tested before IsShownAsCode to get their
// own wording.
std::string CharShown(const TextChar& c, std::string_view text) {
    if (!c.valid) {
        return "(байт, що не є символом UTF-8)";
    }
    if (c.code == U'\t') {
        return "(табуляція)";
    }
    if (c.code == U'\u00A0') {
        return "(нерозривний пробіл; між цифрами можна ставити лише звичайні пробіли)";
    }
    if (IsShownAsCode(c.code)) {
        return "(символ " + CodeText(c.code) + ")";
    }
    return "(«" + Quoted(text.substr(c.offset, c.size)) + "»)";
}

std::string InQuotes(std::string_view text) {
    return "«" + Quoted(text) + "»";
}

std::string RangeText(std::int64_t low, std::int64_t high) {
    return "від " + Text(low) + " до " + Text(high);
}

std::string DigitAlphabet(std::int64_t base) {
    // A negative base has the digits of its magnitude: both 8 and -8 give 0 to 7.
    const std::int64_t radix = base < 0 ? -base : base;
    const std::string where = "У системі " + Text(base) + " цифри — ";
    if (radix <= 10) {
        return where + RangeText(0, radix - 1) + ".";
    }
    if (!HasMultiCharacterDigits(radix)) {
        // The radix is 11 to 36 here: 16 gives 'A' + 5 = 'F', and 36 gives 'Z'. For 11 the range
        // would read A–A, hence the singular wording.
        const char last = static_cast<char>('A' + (radix - 11));
        const std::string kind =
            radix == 11 ? "латинська літера A (велика чи мала)"
                        : "латинські літери A–" + std::string(1, last) + " (великі чи малі)";
        return where + "0–9 і " + kind + ".";
    }
    return "У системі " + Text(base) + " кожна цифра — десяткове число " + RangeText(0, radix - 1) +
           " або одна латинська літера A–Z (10–35); цифри відокремлюють пробілами.";
}

std::string BlankCellText() {
    return "клітинка порожня — впишіть ціле десяткове число.";
}

std::string NotAnIntegerText(std::string_view cell) {
    return InQuotes(TrimSpaces(cell)) +
           " — не ціле десяткове число: лише цифри 0–9, перед ними може стояти мінус.";
}

}  // namespace conversion
