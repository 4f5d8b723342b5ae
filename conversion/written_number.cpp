/*
 * Reads a learner's text as a number in a given base, or says in Ukrainian why it is not one.
 * ScanDigits decodes the text, trims spaces, takes a leading minus and hands the rest to one of
 * two scanners, by the size of the base; they fill a DigitsScan and stop at the first fault.
 * ReadWrittenNumber then checks the scan in a fixed order, has DigitsValue work out the value, and
 * returns either the accepted number or a position and message. WrittenDigits goes the other way,
 * from value to text.
 */
#include "conversion/written_number.h"

#include "conversion/conversion.h"
#include "conversion/explanation.h"
#include "conversion/working.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

namespace conversion {
namespace {

using Fault = DigitsScan::Fault;

// The lowest 64-bit value has no positive counterpart, so it must not be passed.
std::int64_t Magnitude(std::int64_t value) {
    return value < 0 ? -value : value;
}

// Covers everything from the start of `first` to the end of `last`. The result is a view, so the
// scanned text must outlive it.
std::string_view Slice(std::string_view text, const TextChar& first, const TextChar& last) {
    return text.substr(first.offset, last.offset + last.size - first.offset);
}

// Digits found before the fault stay in the scan. The scan is returned so that a caller can set
// further fields, as the too large digit case does with `letter`.
DigitsScan& FaultAt(DigitsScan& scan, Fault fault, std::size_t position, const TextChar& c,
                    std::string_view faulty) {
    scan.fault = fault;
    scan.position = position;
    scan.faultChar = c;
    scan.faulty = faulty;
    return scan;
}

// |base| <= 36: every character is one digit, and spaces between them do not count.
void ScanCharDigits(const std::vector<TextChar>& chars, std::size_t begin, std::size_t end,
                    std::string_view text, std::int64_t radix, DigitsScan& scan) {
    for (std::size_t i = begin; i < end; ++i) {
        const TextChar& c = chars[i];
        if (IsSpace(c)) {
            continue;
        }
        const std::string_view shown = Slice(text, c, c);
        // Tested before the digit value, so that a Cyrillic letter gets the advice about the
        // keyboard layout and not the plain "not a digit" message.
        if (IsCyrillic(c)) {
            FaultAt(scan, Fault::CyrillicLetter, i, c, shown);
            return;
        }
        const auto value = DigitCharValue(c);
        if (!value) {
            FaultAt(scan, Fault::NotADigit, i, c, shown);
            return;
        }
        // In base 8 both "9" and "F" stop here, but only "F" records its value, 15, for the
        // message; a decimal digit already shows its own.
        if (*value >= radix) {
            FaultAt(scan, Fault::DigitTooLarge, i, c, shown).letter =
                IsAsciiDigit(c) ? std::nullopt : value;
            return;
        }
        scan.digits.push_back(*value);
        scan.digitChars.push_back(static_cast<char>(c.code));
    }
}

// |base| > 36: groups between spaces, each a decimal number or a single letter.
void ScanGroupDigits(const std::vector<TextChar>& chars, std::size_t begin, std::size_t end,
                     std::string_view text, std::int64_t radix, DigitsScan& scan) {
    std::size_t i = begin;
    while (i < end) {
        if (IsSpace(chars[i])) {
            ++i;
            continue;
        }
        const std::size_t first = i;
        bool decimal = true;
        for (; i < end && !IsSpace(chars[i]); ++i) {
            // One character that is not an ASCII digit makes the whole group non-decimal, so "1A"
            // is refused as a group and not read as 1.
            decimal = decimal && IsAsciiDigit(chars[i]);
        }
        const TextChar& c = chars[first];
        // The inner loop left `i` one past the group, so its last character is at i - 1.
        const std::string_view group = Slice(text, c, chars[i - 1]);
        std::int64_t value = 0;
        if (decimal) {
            // The limit lies above the radix, so a group held to it still fails the comparison
            // with the radix below.
            value = SaturatedDecimal(group, radix + 1);
        } else if (i - first == 1 && IsCyrillic(c)) {
            FaultAt(scan, Fault::CyrillicLetter, first, c, group);
            return;
        } else if (i - first == 1 && DigitCharValue(c)) {
            // A letter is worth at most 35 and the radix here is at least 37, so a letter is never
            // too large and `letter` stays unset.
            value = *DigitCharValue(c);
        } else {
            FaultAt(scan, Fault::NotAGroup, first, c, group);
            return;
        }
        if (value >= radix) {
            FaultAt(scan, Fault::DigitTooLarge, first, c, group);
            return;
        }
        scan.digits.push_back(value);
    }
}

std::string Text(std::int64_t value) {
    return std::to_string(value);
}

// Positions are counted from 0 in the code and from 1 in the messages.
std::string At(std::size_t position) {
    return " (символ " + std::to_string(position + 1) + ").";
}

std::string QuotedText(std::string_view text) {
    return "«" + Quoted(text) + "»";
}

// The Cyrillic capitals and small letters that look like Latin ones, and those Latin letters.
struct LookAlike {
    char32_t cyrillic;
    char latin;
};
constexpr std::array<LookAlike, 21> kLookAlikes = {{
    {U'А', 'A'}, {U'В', 'B'}, {U'С', 'C'}, {U'Е', 'E'}, {U'І', 'I'}, {U'К', 'K'}, {U'М', 'M'},
    {U'Н', 'H'}, {U'О', 'O'}, {U'Р', 'P'}, {U'Т', 'T'}, {U'Х', 'X'}, {U'У', 'Y'}, {U'а', 'a'},
    {U'с', 'c'}, {U'е', 'e'}, {U'і', 'i'}, {U'о', 'o'}, {U'р', 'p'}, {U'х', 'x'}, {U'у', 'y'},
}};

std::string CyrillicMessage(const DigitsScan& scan) {
    const std::string shown = QuotedText(scan.faulty);
    std::string what = shown + " — кирилична літера";
    // A letter outside the table, such as «Ж», keeps the general wording set above; one in the
    // table also gets the Latin letter to type instead.
    for (const auto& pair : kLookAlikes) {
        if (pair.cyrillic == scan.faultChar.code) {
            what = "це кирилична літера " + shown + "; потрібна латинська " +
                   std::string(1, pair.latin);
        }
    }
    return "Перемкніть розкладку клавіатури на англійську: " + what + At(scan.position);
}

std::string TooLargeMessage(const DigitsScan& scan, std::int64_t base) {
    std::string digit = "Цифра " + QuotedText(scan.faulty);
    if (scan.letter) {
        digit += " (" + Text(*scan.letter) + ")";
    }
    return digit + " не належить системі з основою " + Text(base) + At(scan.position);
}

std::string FaultMessage(const DigitsScan& scan, std::int64_t base) {
    switch (scan.fault) {
        case Fault::NoDigit:
            return "Немає жодної цифри: запишіть число.";
        case Fault::NotADigit:
            // ScanDigits takes only one minus, at the front. A later one, as in "3-7", reaches the
            // character scanner as a non-digit and gets its own message here.
            if (IsMinus(scan.faultChar)) {
                return "Мінус може стояти лише перед числом" + At(scan.position);
            }
            return QuotedText(scan.faulty) + " — не цифра" + At(scan.position);
        case Fault::CyrillicLetter:
            return CyrillicMessage(scan);
        case Fault::DigitTooLarge:
            return TooLargeMessage(scan, base);
        case Fault::NotAGroup:
            return QuotedText(scan.faulty) + " — не цифра: у системі з основою " + Text(base) +
                   " цифри — десяткові числа від 0 до " + Text(Magnitude(base) - 1) +
                   " або окремі латинські літери, відокремлені пробілами" + At(scan.position);
        case Fault::None:
            break;
    }
    return {};
}

WrittenNumberRead Refused(std::size_t position, std::string message) {
    return {std::nullopt, position, std::move(message)};
}

WrittenNumber Accepted(const DigitsScan& scan, std::int32_t base, std::int32_t value) {
    WrittenNumber number;
    number.base = base;
    // "-0" is accepted as plain zero, without a minus.
    number.minus = scan.minus && value != 0;
    // The search stops before the last digit, so "000" keeps one zero and counts two dropped.
    // There must be at least one digit, which holds for a scan without a fault.
    const auto first = std::find_if(scan.digits.begin(), scan.digits.end() - 1,
                                    [](std::int64_t digit) { return digit != 0; });
    number.digits.assign(first, scan.digits.end());
    number.droppedZeros = static_cast<std::size_t>(first - scan.digits.begin());
    number.value = value;
    return number;
}

}  // namespace

DigitsScan ScanDigits(std::string_view text, std::int64_t base) {
    const std::vector<TextChar> chars = DecodeText(text);
    std::size_t begin = 0;
    std::size_t end = chars.size();
    DigitsScan scan;
    while (begin < end && IsSpace(chars[begin])) {
        ++begin;
    }
    if (begin < end && IsMinus(chars[begin])) {
        scan.minus = true;
        scan.minusPosition = begin;
        ++begin;
        // Spaces after the minus are skipped too, so "- 377" reads as "-377".
        while (begin < end && IsSpace(chars[begin])) {
            ++begin;
        }
    }
    while (end > begin && IsSpace(chars[end - 1])) {
        --end;
    }
    scan.firstDigit = begin;
    // Reached by empty text, by spaces alone and by a lone minus. The position may then be one
    // past the last character.
    if (begin == end) {
        scan.fault = Fault::NoDigit;
        scan.position = begin;
        return scan;
    }
    // The sign of the base does not change which digits are allowed: base -8 takes 0 to 7, like
    // base 8.
    const std::int64_t radix = Magnitude(base);
    if (HasSpacedDigits(base)) {
        ScanGroupDigits(chars, begin, end, text, radix, scan);
    } else {
        ScanCharDigits(chars, begin, end, text, radix, scan);
    }
    return scan;
}

// Once a partial value passes 2^64 in size, each further digit can only make it larger, so the
// reading stops there and never overflows.
std::optional<std::int64_t> DigitsValue(const std::vector<std::int64_t>& digits, std::int64_t base,
                                        bool minus) {
    constexpr Int128 kFar = Int128{1} << 64;
    Int128 value = 0;
    for (const std::int64_t digit : digits) {
        // Horner's scheme: 3, 7, 7 in base 8 gives 3, then 3·8 + 7 = 31, then 31·8 + 7 = 255.
        value = value * base + digit;
        if (value > kFar || value < -kFar) {
            return std::nullopt;
        }
    }
    // The minus is applied before the range check, because -2^63 fits in 64 bits while 2^63 does
    // not.
    if (minus) {
        value = -value;
    }
    if (value > std::numeric_limits<std::int64_t>::max() ||
        value < std::numeric_limits<std::int64_t>::min()) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(value);
}

WrittenNumberRead ReadWrittenNumber(std::string_view text, std::int32_t base) {
    const DigitsScan scan = ScanDigits(text, base);
    if (scan.fault == Fault::NoDigit) {
        return Refused(scan.position, FaultMessage(scan, base));
    }
    // Comes after the check for no digits, so a lone minus is reported as a missing number, and
    // before the other faults, because the minus stands to the left of them.
    if (scan.minus && base < 0) {
        return Refused(
            scan.minusPosition,
            "У системі з від'ємною основою число записують без мінуса" + At(scan.minusPosition));
    }
    if (scan.fault != Fault::None) {
        return Refused(scan.position, FaultMessage(scan, base));
    }
    const auto value = DigitsValue(scan.digits, base, scan.minus);
    // The range is checked with the sign applied: in base 16 "80000000" is 2147483648 and is
    // refused, while "-80000000" is accepted. This check also makes the narrowing cast below
    // lossless.
    if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
        *value > std::numeric_limits<std::int32_t>::max()) {
        return Refused(scan.firstDigit, "Число виходить за межі від -2147483648 до 2147483647.");
    }
    return {Accepted(scan, base, static_cast<std::int32_t>(*value)), 0, {}};
}

std::string WrittenDigits(std::int32_t value, std::int32_t base) {
    // WorkOut puts the minus into the digits itself, so -255 in base 8 comes out as "-377".
    const Working working = WorkOut(value, base);
    return HasSpacedDigits(base) ? SpacedDigits(working) : working.digits;
}

}  // namespace conversion
