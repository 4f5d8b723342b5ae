#pragma once

#include <array>
#include <cstddef>
#include <string>

// The one list of the division table's columns: the explanation shows them all, the learner's
// table all but the step's (its rows are numbered already), and a check of the learner's working
// names the column of the cell it marks.
namespace conversion {

enum class DivisionColumn { Step, Dividend, Divisor, Quotient, Remainder, Digit };

inline constexpr std::array kDivisionColumns = {DivisionColumn::Step,      DivisionColumn::Dividend,
                                                DivisionColumn::Divisor,   DivisionColumn::Quotient,
                                                DivisionColumn::Remainder, DivisionColumn::Digit};

inline constexpr std::array kLearnerColumns = {DivisionColumn::Dividend, DivisionColumn::Divisor,
                                               DivisionColumn::Quotient, DivisionColumn::Remainder,
                                               DivisionColumn::Digit};

// «Крок», «Ділене», «Дільник», «Частка», «Остача», «Цифра».
std::string ColumnHeader(DivisionColumn column);

// Where the column stands in the learner's table; -1 for the step's, which it does not show.
constexpr int LearnerColumnIndex(DivisionColumn column) {
    for (std::size_t i = 0; i < kLearnerColumns.size(); ++i) {
        if (kLearnerColumns[i] == column) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace conversion
