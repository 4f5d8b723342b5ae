// Regroups a number between two bases and checks the result against the conversion through
// decimal: the digits are those of the division in the other base, the digits of the root those
// of the division in the root, and the groups cut them from the right. Whether the bases are
// grouped at all is decided here by trying every root.
#include "conversion/groups_layout.h"
#include "conversion/regrouping.h"
#include "conversion/regrouping_explanation.h"
#include "conversion/working.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

// Kept in 64 bits so that it mixes with the wider powers without narrowing them.
constexpr std::int64_t kLargest = std::numeric_limits<std::int32_t>::max();

[[noreturn]] void Mismatch(const char* what, std::int64_t value, std::int64_t from,
                           std::int64_t to) {
    std::fprintf(stderr, "MISMATCH: %s regrouping %lld from base %lld to base %lld\n", what,
                 static_cast<long long>(value), static_cast<long long>(from),
                 static_cast<long long>(to));
    std::abort();
}

// k with root^k == base, or 0.
int Exponent(std::int64_t base, std::int64_t root) {
    std::int64_t power = 1;
    // The bound keeps power * root from passing base, so nothing overflows. Base 32 with root 2
    // goes 2, 4, 8, 16, 32 and returns 5; base 12 stops at 8, since 8 > 12 / 2, and returns 0. The
    // root must be at least 2: zero would divide by zero and 1 would never grow.
    for (int k = 1; power <= base / root; ++k) {
        power *= root;
        if (power == base) {
            return k;
        }
    }
    return 0;
}

std::int64_t LargestRoot(std::int64_t from, std::int64_t to) {
    // Equal bases, base 10 and bases below 2 count as not grouped, even where a common root
    // exists.
    if (from == to || from == 10 || to == 10 || from < 2 || to < 2) {
        return 0;
    }
    // Counting down makes the first hit the largest: 16 and 64 share 4 and 2, and 4 is returned.
    // The root may be one of the bases itself, as 4 is for 4 and 16. Bases whose only common root
    // is above 36, such as 37 and 1369, give 0.
    for (std::int64_t root = 36; root >= 2; --root) {
        if (Exponent(from, root) > 0 && Exponent(to, root) > 0) {
            return root;
        }
    }
    return 0;
}

std::int64_t PowerNear(std::int64_t root, unsigned exponent) {
    std::int64_t power = root;
    // Stops early when another factor would pass the 32-bit maximum, so the result fits in
    // std::int32_t for each root used here. Root 36 with exponent 31 ends at 36^5 = 60466176.
    for (unsigned k = 1; k < exponent && power <= kLargest / root; ++k) {
        power *= root;
    }
    return power;
}

conversion::WrittenNumber Written(std::int64_t value, std::int32_t base) {
    const auto working = conversion::WorkOut(value, base);
    conversion::WrittenNumber number;
    number.base = base;
    number.minus = value < 0;
    // The division yields the lowest digit first, while a written number starts with the highest,
    // so the rows are walked backwards. The sign travels apart from the digits, in minus.
    for (auto row = working.rows.rbegin(); row != working.rows.rend(); ++row) {
        number.digits.push_back(row->digitValue);
    }
    number.value = static_cast<std::int32_t>(value);
    return number;
}

std::string Magnitude(const std::string& digits) {
    return digits.starts_with('-') ? digits.substr(1) : digits;
}

void CheckGroups(const conversion::Regrouping& regrouping, std::int64_t value, std::int64_t from,
                 std::int64_t to) {
    // Groups are cut from the digits without a sign, so all comparisons here use the magnitude.
    // Being 64-bit, it also holds that of the lowest 32-bit value.
    const std::int64_t magnitude = value < 0 ? -value : value;
    const auto m = static_cast<std::size_t>(regrouping.perFromDigit);
    const auto n = static_cast<std::size_t>(regrouping.perToDigit);
    if (regrouping.rootDigits != conversion::WorkOut(magnitude, regrouping.root).digits) {
        Mismatch("digits of the root are not the magnitude in the root", value, from, to);
    }
    std::string split;
    for (const auto& group : regrouping.split) {
        if (group.to.size() != m) {
            Mismatch("a split group has not m digits", value, from, to);
        }
        split += group.to;
    }
    // Splitting is present exactly when a source digit takes more than one root digit. For 31 from
    // base 16 to base 8 the root is 2 and m is 4: the groups 0001 and 1111 must end with 11111,
    // with 3 leading zeros, fewer than m. Testing ends_with first ensures that split is the longer
    // text, so the unsigned subtraction cannot wrap.
    if ((m > 1) != !regrouping.split.empty() ||
        (m > 1 && (regrouping.split.size() != conversion::WorkOut(magnitude, from).rows.size() ||
                   !split.ends_with(regrouping.rootDigits) ||
                   split.size() - regrouping.rootDigits.size() >= m))) {
        Mismatch("split groups are not the written digits in the root", value, from, to);
    }
    std::string joined, digits;
    for (const auto& group : regrouping.join) {
        if (group.from.size() != n) {
            Mismatch("a join group has not n digits", value, from, to);
        }
        joined += group.from;
        digits += group.to;
    }
    // The same 31 has n = 3 on the way to base 8: one zero of padding makes 011 and 111, whose
    // digits 3 and 7 are the answer. When n is 1 the root is the target base, so there is nothing
    // to join or pad and the root digits must already be the answer.
    if ((n > 1) != !regrouping.join.empty() ||
        (n > 1 && (regrouping.padding >= n ||
                   joined != std::string(regrouping.padding, '0') + regrouping.rootDigits ||
                   digits != Magnitude(regrouping.digits))) ||
        (n == 1 &&
         (regrouping.padding != 0 || regrouping.rootDigits != Magnitude(regrouping.digits)))) {
        Mismatch("join groups are not the digits of the root cut from the right", value, from, to);
    }
}

// The drawing keeps every text inside it and every root digit under its own bracket's span.
void CheckLayout(const conversion::Regrouping& regrouping, std::int64_t value, std::int64_t from,
                 std::int64_t to) {
    // Widths are a fixed amount per byte, so the layout can be checked without a font and gives
    // the same result on each run.
    const conversion::GroupsMetrics metrics{
        [](const std::string& text, conversion::GroupsTextSize size) {
            return static_cast<double>(text.size()) *
                   (size == conversion::GroupsTextSize::Small ? 0.4 : 0.6);
        },
        1.0, 0.7};
    const auto layout = conversion::LayOutGroups(regrouping, metrics);
    for (const auto& text : layout.texts) {
        // Written as a negated conjunction so that a NaN coordinate, which fails every comparison,
        // is reported as well.
        if (!(text.x >= 0 && text.y >= 0 && text.x + text.width <= layout.width &&
              text.y + text.height <= layout.height)) {
            Mismatch("a text outside the drawing", value, from, to);
        }
    }
    if (layout.brackets.size() != regrouping.split.size() + regrouping.join.size()) {
        Mismatch("not one bracket per group", value, from, to);
    }
}

void Check(std::int64_t value, std::int32_t from, std::int32_t to) {
    const auto regrouping = conversion::Regroup(Written(value, from), to);
    const std::int64_t root = LargestRoot(from, to);
    // A refusal is right only when no common root was found, and it must be handled before the
    // result is dereferenced below.
    if (!regrouping) {
        if (root != 0) {
            Mismatch("grouped bases refused", value, from, to);
        }
        return;
    }
    // The test for 0 has to come first, because Exponent divides by the root. The exponents are
    // settled here, before CheckGroups relies on them as group sizes.
    if (root == 0 || regrouping->root != root || Exponent(from, root) != regrouping->perFromDigit ||
        Exponent(to, root) != regrouping->perToDigit) {
        Mismatch("root is not the largest common one", value, from, to);
    }
    // Unlike the checks in CheckGroups, this one uses the signed value, so a lost or extra minus
    // is caught here.
    if (regrouping->digits != conversion::WorkOut(value, to).digits) {
        Mismatch("digits are not those of the division in the other base", value, from, to);
    }
    CheckGroups(*regrouping, value, from, to);
    CheckLayout(*regrouping, value, from, to);
    if (conversion::GroupsDescription(*regrouping).empty() ||
        conversion::RegroupingRuleLine(*regrouping).empty() ||
        conversion::RegroupingTablesText(*regrouping).empty()) {
        Mismatch("an explanation text is empty", value, from, to);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Zero-filled so that a short input still gives defined values. Byte 0 picks the mode, bytes 1
    // to 4 hold the value, 5 to 8 the source base and 9 to 12 the target.
    unsigned char bytes[13] = {};
    std::memcpy(bytes, data, std::min(size, sizeof bytes));
    std::int32_t value = 0;
    std::int32_t rawFrom = 0;
    std::int32_t rawTo = 0;
    std::memcpy(&value, bytes + 1, sizeof value);
    std::memcpy(&rawFrom, bytes + 5, sizeof rawFrom);
    std::memcpy(&rawTo, bytes + 9, sizeof rawTo);
    std::int32_t from = rawFrom;
    std::int32_t to = rawTo;
    // Random bases are almost never powers of one root, so most inputs build two powers of a
    // root from a few bits: the root 2 to 36, each exponent 1 to 31 as far as 32 bits allow.
    if ((bytes[0] & 1) == 0) {
        // These bytes overlap those of the raw bases, which this branch replaces. Bytes 5, 6 and 9
        // holding 0, 3 and 2 give root 2 with exponents 4 and 3, so bases 16 and 8.
        const std::int64_t root = 2 + (bytes[5] % 35);
        from = static_cast<std::int32_t>(PowerNear(root, 1u + bytes[6] % 31u));
        to = static_cast<std::int32_t>(PowerNear(root, 1u + bytes[9] % 31u));
    } else if (from < 2) {
        // Other bases still reach here, but the number must be written in one.
        return 0;
    }
    Check(value, from, to);
    return 0;
}
