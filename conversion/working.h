#pragma once

#include "conversion/conversion.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The working of one conversion, row by row, as a learner writes it: what the explanation, the
// drawing of the divisions and the self-check are all made from.
namespace conversion {

// One division. dividend == divisor * quotient + remainder always holds. For a positive base
// the remainder keeps the dividend's sign, as truncating division leaves it; for a negative
// base it is kept in 0 .. |base|-1, and a row whose truncated remainder was negative records
// that division too (the remainder then gains |base| and the quotient 1).
struct WorkingRow {
    std::int64_t dividend = 0;
    std::int64_t divisor = 0;
    std::int64_t quotient = 0;
    std::int64_t remainder = 0;
    bool adjusted = false;
    std::int64_t truncatedQuotient = 0;
    std::int64_t truncatedRemainder = 0;
    std::string digit;            // the remainder's magnitude as the trace writes it
    std::int64_t digitValue = 0;  // the remainder's magnitude
    std::size_t place = 0;        // 0 is the least significant

    friend bool operator==(const WorkingRow&, const WorkingRow&) = default;
};

struct Working {
    std::int64_t number = 0;
    std::int64_t base = 0;
    // A negative number in a positive base is written as "-" and the digits of its magnitude.
    bool minus = false;
    std::vector<WorkingRow> rows;  // in the order made: least significant digit first
    std::string digits;            // as the result field shows them
};

// The digits' values, most significant first.
std::vector<std::int64_t> DigitValues(const Working& working);

// One digit as the explanation, the staircase and the self-check write it for a reader: beyond
// base 36, where the result field runs digits together, its decimal value; else its character.
std::string ReadableDigit(std::int64_t value, std::int64_t base);

// The digits, most significant first, each as its decimal value with single spaces between
// them, as a reader is given them beyond base 36: "1 23 45".
std::string SpacedDigits(const std::vector<std::int64_t>& digits);

// The most rows a working of a 32-bit number, or of its magnitude, has: 2147483647 in base -2
// takes 33 digits, more than any number takes in base 2.
inline constexpr std::size_t kLongestWorking = 33;

// Number and base within -2^32 .. 2^32, so that every product fits in 64 bits; a base without
// positional notation gives no rows and no digits.
Working WorkOut(std::int64_t number, std::int64_t base);

// The working a learner is taught: for a negative number in a positive base, the rows of its
// magnitude, with the number, the minus and the digits of the number itself; otherwise WorkOut.
// The rows are as many as WorkOut's, with the same digits, so row i is still division i.
Working WorkOutAsTaught(std::int64_t number, std::int64_t base);

// Whether the rows are those of the magnitude of a negative number, the minus put in front at
// the end.
bool WorksTheMagnitude(const Working& working);

// Whether the division may stop at this row and read its quotient as the first digit: the
// quotient is not 0 and smaller than the base's magnitude, and a digit once its sign is dropped
// (the dividend's sign in a positive base, positive in a negative one, where a negative quotient
// still needs dividing).
bool QuotientIsFirstDigit(const WorkingRow& row);

// The row at which the working may stop, its quotient read as the first digit: the last row but
// one. Nothing for a single row.
std::optional<std::size_t> ShortEndRow(const Working& working);

}  // namespace conversion
