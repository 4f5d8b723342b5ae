/*
 * Converts between two bases through the digits of a common root, without computing the number as
 * a whole, so its length is not limited by an integer type. The entry point checks the input and
 * picks the root; each digit is then split into root digits, which are stored without leading
 * zeros, and these are padded again and joined into the digits of the result. Both halves share
 * one result object: the second reads what the first has stored there.
 */
#include "conversion/regrouping.h"

#include "conversion/conversion.h"

#include <algorithm>

namespace conversion {
namespace {

constexpr std::int32_t kLargestRoot = 36;

// k with root^k == base, or 0 when base is no power of root.
int Exponent(std::int64_t base, std::int64_t root) {
    int exponent = 0;
    // The powers are kept in 64 bits, so the product cannot overflow for 32-bit bases. For base 8
    // and root 2 the power goes 1, 2, 4, and 4 * 2 matches at exponent 3. The root must be at
    // least 2, or the loop would not end.
    for (std::int64_t power = 1; power < base; power *= root) {
        ++exponent;
        if (power * root == base) {
            return exponent;
        }
    }
    return 0;
}

// As the result field writes a digit: 0-9, A-Z, and its decimal value beyond 35.
std::string Digit(std::int64_t value) {
    return DigitText(static_cast<std::int32_t>(value));
}

bool AreDigits(const WrittenNumber& number) {
    return !number.digits.empty() &&
           std::all_of(number.digits.begin(), number.digits.end(),
                       [&](std::int64_t digit) { return digit >= 0 && digit < number.base; });
}

// The digit's m digits of the root, most significant first, zeros in front.
std::vector<std::int64_t> RootDigitsOf(std::int64_t digit, std::int64_t root, int m) {
    std::vector<std::int64_t> digits(static_cast<std::size_t>(m));
    // Filled from the back, as the remainders come least significant first: 6 with root 2 and m =
    // 3 gives 0, 1, 1 and is stored as 1, 1, 0.
    for (auto place = digits.rbegin(); place != digits.rend(); ++place) {
        *place = digit % root;
        digit /= root;
    }
    return digits;
}

std::string Text(const std::vector<std::int64_t>& rootDigits) {
    std::string text;
    for (const std::int64_t digit : rootDigits) {
        text += Digit(digit);
    }
    return text;
}

void Split(const WrittenNumber& number, Regrouping& regrouping) {
    std::vector<std::int64_t> all;
    for (const std::int64_t digit : number.digits) {
        const auto group = RootDigitsOf(digit, regrouping.root, regrouping.perFromDigit);
        // With m = 1 a digit is its own root digit, so there is no step to show, but the digits
        // are still collected below.
        if (regrouping.perFromDigit > 1) {
            regrouping.split.push_back({Digit(digit), Text(group)});
        }
        all.insert(all.end(), group.begin(), group.end());
    }
    // The search stops before the last digit, so a number made of zeros keeps one "0". It needs at
    // least one digit, which AreDigits has ensured.
    const auto first = std::find_if(all.begin(), all.end() - 1, [](auto d) { return d != 0; });
    regrouping.rootDigits = Text({first, all.end()});
}

void Join(Regrouping& regrouping) {
    const std::size_t n = static_cast<std::size_t>(regrouping.perToDigit);
    const std::size_t size = regrouping.rootDigits.size();
    // The outer remainder turns a full n into 0: 8 digits by 3 need (3 - 2) % 3 = 1 zero, and 9
    // digits need none.
    regrouping.padding = (n - size % n) % n;
    const std::string padded = std::string(regrouping.padding, '0') + regrouping.rootDigits;
    std::string digits;
    for (std::size_t at = 0; at < padded.size(); at += n) {
        std::int64_t value = 0;
        for (const char c : padded.substr(at, n)) {
            // Root digits are at most 36, so each is one character, 0-9 or A-Z.
            value = value * regrouping.root + (c <= '9' ? c - '0' : c - 'A' + 10);
        }
        digits += Digit(value);
        if (n > 1) {
            regrouping.join.push_back({padded.substr(at, n), Digit(value)});
        }
    }
    // Appended and not assigned, because a minus may already stand in front.
    regrouping.digits += digits;
}

}  // namespace

std::optional<Regrouping> Regroup(const WrittenNumber& number, std::int32_t to) {
    const std::int32_t from = number.base;
    if (from == to || from < 2 || to < 2 || from == 10 || to == 10 || !AreDigits(number)) {
        return std::nullopt;
    }
    Regrouping regrouping;
    // Goes downward so that the first match is the largest root: 16 and 64 stop at 4, with m = 2
    // and n = 3, before 2 is tried.
    for (std::int32_t root = kLargestRoot; root >= 2; --root) {
        const int m = Exponent(from, root);
        const int n = Exponent(to, root);
        if (m > 0 && n > 0) {
            regrouping.root = root;
            regrouping.perFromDigit = m;
            regrouping.perToDigit = n;
            break;
        }
    }
    if (regrouping.root == 0) {
        return std::nullopt;
    }
    // The order matters: Join reads the root digits that Split stores, and appends to a text that
    // must already hold the minus.
    Split(number, regrouping);
    if (number.minus) {
        regrouping.digits = "-";
    }
    Join(regrouping);
    return regrouping;
}

}  // namespace conversion
