#pragma once

#include "conversion/written_number.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The explanation's own task, as three texts a learner types: the number, the base it is written
// in, and the base to write it in. Read without boxes: a task, or one message for the learner.
namespace conversion {

// The number as read in its base, which is the base it comes from.
struct Task {
    WrittenNumber number;
    std::int32_t toBase = 0;
};

enum class TaskField { Number, FromBase, ToBase };

struct TaskRead {
    std::optional<Task> task;             // set when the three texts make a task
    TaskField field = TaskField::Number;  // else: the text at fault,
    std::size_t position = 0;             // its first character at fault, from 0,
    std::string message;                  // and why, in Ukrainian
};

// Any bytes in each text. The bases are decimal integers within 32 bits with a positional
// notation; the number is read in the first of them. The first fault, from the base the number
// is written in, then the number, then the base to write it in.
TaskRead ReadTask(std::string_view number, std::string_view fromBase, std::string_view toBase);

// The texts that put a Result of the main window into the row: "255", "10", "8".
struct TaskTexts {
    std::string number, fromBase, toBase;

    friend bool operator==(const TaskTexts&, const TaskTexts&) = default;
};
TaskTexts TaskTextsFor(std::int32_t number, std::int32_t base);

// Which working explains the task. Equal bases come first, even when both are 10.
enum class TaskRoute { SameBase, FromDecimal, ToDecimal, ThroughDecimal };
TaskRoute RouteOf(const Task& task);

inline constexpr std::string_view kSameBaseText = "Основи однакові: запис не змінюється.";
inline constexpr std::string_view kTaskHint =
    "Натисніть «Результат» у головному вікні або введіть завдання вище.";
inline constexpr std::string_view kFirstStepTitle = "Крок 1: у десяткову";
inline constexpr std::string_view kSecondStepTitle = "Крок 2: з десяткової";

// «Пояснення: 255 → система 8» from base 10, «Пояснення: 377 (система 8) → система 10»
// otherwise, and «Пояснення» with no task.
std::string TaskTitle(const std::optional<Task>& task);

// The PDF's default name: "пояснення-255-8.pdf", "пояснення-377-з8-в10.pdf"; a negative figure is
// written "мінус100", and the spaces between digits beyond base 36 become "_".
std::string TaskFileName(const Task& task);
// The same name for a decimal number written in another base: "пояснення-мінус100-мінус3.pdf".
std::string DecimalTaskFileName(std::int32_t number, std::int32_t toBase);

}  // namespace conversion
