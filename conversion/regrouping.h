#pragma once

#include "conversion/written_number.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Conversion between two bases that are powers of one root, by groups of digits: each digit of
// one becomes a group of digits of the root, and groups of those, counted from the right, become
// the digits of the other. No decimal in between.
namespace conversion {

struct DigitGroup {
    std::string from;  // what is written: one digit ("3") or a group of digits of the root ("011")
    std::string to;    // what it becomes: its group ("011") or its digit ("3")

    friend bool operator==(const DigitGroup&, const DigitGroup&) = default;
};

struct Regrouping {
    std::int32_t root = 0;
    int perFromDigit = 0;  // m, from == root^m
    int perToDigit = 0;    // n, to == root^n
    std::vector<DigitGroup>
        split;               // m > 1: each written digit, most significant first, -> its
                             // m digits of the root, zeros in front ("3" -> "011"); else empty
    std::string rootDigits;  // the magnitude in the root, most significant first, no
                             // leading zeros ("11111111"; "0" for zero)
    std::vector<DigitGroup> join;  // n > 1: rootDigits with zeros in front up to a multiple of
                                   // n, cut into groups of n, most significant first, each ->
                                   // its digit of `to` ("011" -> "3"); else empty
    std::size_t padding = 0;       // the zeros put in front of the leftmost group of `join`
    std::string digits;            // the result as the result field writes it ("-" in front
                                   // for a minus)
};

// The number as read by ReadWrittenNumber. Nullopt unless its base and `to` are different
// positive bases, neither of them 10, both powers of one root from 2 to 36 (the largest such root
// is taken: 4 and 16 go through 4, 8 and 16 through 2), or where a digit is no digit of its base.
std::optional<Regrouping> Regroup(const WrittenNumber& number, std::int32_t to);

}  // namespace conversion
