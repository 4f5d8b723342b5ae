#pragma once

#include "conversion/written_number.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The self-check of a conversion by groups in one step: from the root r to r^n (the learner
// cuts the digits into groups) or from r^m to r (the learner writes each digit as a group).
namespace conversion {

struct AnswerCheck;  // conversion/self_check.h

struct GroupRow {
    std::string group, digit;
};

enum class GroupingVerdict {
    Correct,
    Empty,
    NotADigit,
    GroupedFromLeft,
    WrongGroupLength,
    ShortGroup,
    WrongGroup,
    WrongDigit,
    StoppedEarly,
    ExtraRow
};

struct GroupingCheck {
    GroupingVerdict verdict;
    std::size_t row, column;  // the cell to mark in `rows` as given, blank rows counted;
                              // columns 0 group, 1 digit
    std::string message;
};

// The task's base and `to` are one step apart: one is the root of the other, as Regroup finds
// them (else std::invalid_argument). Rows as the learner wrote them, most significant first; when
// splitting, one row per digit of the task (else std::invalid_argument) and only the group is
// written.
GroupingCheck CheckGrouping(const WrittenNumber& task, std::int32_t to,
                            const std::vector<GroupRow>& rows);

// CheckAnswer for the value in base `to`, with words of its own for digits in reverse order.
AnswerCheck CheckGroupingAnswer(const WrittenNumber& task, std::int32_t to,
                                std::string_view answer);

}  // namespace conversion
