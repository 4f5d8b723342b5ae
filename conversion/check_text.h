#pragma once

#include "conversion/learner_text.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Pieces of the messages that every self-check writes, so that each says a thing one way.
namespace conversion {

inline constexpr std::string_view kCorrect = "Правильно!";

std::string CountedFrom1(std::size_t index);

// "Рядок 2, «Степінь»: " for the cell in row index 1 of that column.
std::string CellPrefix(std::size_t row, std::string_view column);

// "Символ 3", counted from 1 for the learner.
std::string Position(std::size_t index);

// How a character that is not a digit is named in a message: itself where it can be seen.
std::string CharShown(const TextChar& c, std::string_view text);

// Learner text in a message, within «…».
std::string InQuotes(std::string_view text);

// "від 0 до 7", "від -7 до 0": the values a remainder or a digit may take.
std::string RangeText(std::int64_t low, std::int64_t high);

// "У системі 8 цифри — від 0 до 7.": what may be written as a digit in the base.
std::string DigitAlphabet(std::int64_t base);

// For a number cell that ReadNumberCell finds blank, or not an integer.
std::string BlankCellText();
std::string NotAnIntegerText(std::string_view cell);

}  // namespace conversion
