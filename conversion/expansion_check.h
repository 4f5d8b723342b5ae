#pragma once

#include "conversion/written_number.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The self-check of the way to decimal: a learner's table of places, powers and products for
// each written digit, and the decimal answer.
namespace conversion {

struct ExpansionRow {
    std::string place, power, product;
};

enum class ExpansionVerdict {
    Correct,
    Empty,
    CellNotFilled,
    NotANumber,
    PlacesFromOne,
    PlacesFromLeft,
    WrongPlace,
    ZeroPower,
    PowerAsProduct,
    WrongPower,
    LetterValue,
    WrongProduct
};

struct ExpansionCheck {
    ExpansionVerdict verdict;
    std::size_t row, column;  // the cell to mark; columns 0 place, 1 power, 2 product
    std::string message;
};

// rows[i] belongs to task.digits[i] (one row per digit, else std::invalid_argument); rows and,
// in a row, cells in order: the first blank, unreadable or wrong cell is the verdict.
ExpansionCheck CheckExpansion(const WrittenNumber& task, const std::vector<ExpansionRow>& rows);

enum class DecimalAnswerVerdict {
    Correct,
    Empty,
    NotANumber,
    MissingMinus,
    UnexpectedMinus,
    IgnoredBaseSign,
    CopiedDigits,
    ReversedDigits,
    PlacesFromOne,
    DigitSum,
    WrongValue
};

struct DecimalAnswerCheck {
    DecimalAnswerVerdict verdict;
    std::string message;
};

// The answer as typed (any bytes), a decimal integer of any length compared by its value.
DecimalAnswerCheck CheckDecimalAnswer(const WrittenNumber& task, std::string_view answer);

}  // namespace conversion
