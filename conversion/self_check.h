#pragma once

#include "conversion/division_columns.h"
#include "conversion/expansion_check.h"
#include "conversion/grouping_check.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Checks a learner's own working and answer against the right ones, and names the first
// mistake in words a learner understands. The base is never 0, 1 or -1.
namespace conversion {

enum class AnswerVerdict {
    Correct,
    Empty,
    NotADigit,
    DigitTooLarge,
    CyrillicLetter,
    MissingMinus,
    UnexpectedMinus,
    ReadTopDown,
    IgnoredBaseSign,
    NumbersForLetters,
    WrongValue
};

struct AnswerCheck {
    AnswerVerdict verdict;
    std::size_t position;               // NotADigit, DigitTooLarge, CyrillicLetter: where, in
                                        // characters from 0
    std::optional<std::int64_t> value;  // WrongValue: what the answer is worth, when it fits
    std::string message;                // for the learner, in Ukrainian
};

// The answer as typed (any bytes): the first verdict that applies, from Empty to WrongValue.
AnswerCheck CheckAnswer(std::int32_t number, std::int32_t base, std::string_view answer);

struct LearnerRow {
    std::string dividend, quotient, remainder, digit;
};

enum class WorkingVerdict {
    Correct,
    Empty,
    NotANumber,
    WrongDividend,
    WrongQuotient,
    WrongRemainder,
    RemainderOutOfRange,
    WrongDigit,
    StoppedEarly,
    ExtraRow
};

struct WorkingCheck {
    WorkingVerdict verdict;
    std::size_t row;        // the cell to mark: the row's index in `rows` (blank rows counted)
    DivisionColumn column;  // and its column, one the learner writes in
    std::string message;
};

// Row by row, blank rows skipped, against the working of the number or, for a negative number
// in a positive base, of its magnitude when the first row starts from it.
WorkingCheck CheckWorking(std::int32_t number, std::int32_t base,
                          const std::vector<LearnerRow>& rows);

}  // namespace conversion
