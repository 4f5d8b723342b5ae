/*
 * Reads the learner's three texts into a Task, or into the first refusal with its field and
 * position, and derives from a Task its route, title and file name. ReadTask checks the source
 * base before the number, because the digits can't be read without it, and the target base last.
 * The remaining functions don't check the bases again; they take a Task as ReadTask leaves it.
 */
#include "conversion/task_row.h"

#include "conversion/conversion.h"
#include "conversion/learner_text.h"

#include <limits>
#include <utility>

namespace conversion {
namespace {

constexpr std::int32_t kDecimal = 10;

// The empty task is what marks a refusal; the other three fields have meaning beside it.
TaskRead Refused(TaskField field, std::size_t position, std::string message) {
    return {std::nullopt, field, position, std::move(message)};
}

// Where a base's text starts, past the spaces before it, in characters.
std::size_t FirstNonSpace(std::string_view text) {
    const auto chars = DecodeText(text);
    std::size_t i = 0;
    while (i < chars.size() && IsSpace(chars[i])) {
        ++i;
    }
    // Counted in decoded characters, not bytes. A text that is empty or all spaces has no such
    // character and gives 0.
    return i < chars.size() ? i : 0;
}

// The message is filled exactly when the base is empty.
struct BaseRead {
    std::optional<std::int32_t> base;
    std::string message;
};

BaseRead ReadBase(std::string_view text) {
    const NumberCell cell = ReadNumberCell(text);
    const bool within = cell.value >= std::numeric_limits<std::int32_t>::min() &&
                        cell.value <= std::numeric_limits<std::int32_t>::max();
    // The range is tested before the narrowing cast below: 3000000000 is refused here, whether or
    // not the reader itself finds it too large. Text that is no number falls to the second
    // message, as do 0, 1 and -1.
    if (cell.reading == NumberCell::Reading::TooLarge ||
        (cell.reading == NumberCell::Reading::Number && !within)) {
        return {std::nullopt, "Основа виходить за межі від -2147483648 до 2147483647."};
    }
    if (cell.reading != NumberCell::Reading::Number || !HasPositionalNotation(cell.value)) {
        return {std::nullopt, "Основа — ціле число, крім 0, 1 і -1."};
    }
    return {static_cast<std::int32_t>(cell.value), {}};
}

std::string Decimal(std::int64_t value) {
    return std::to_string(value);
}

std::string NumberShown(const Task& task) {
    return WrittenDigits(task.number.value, task.number.base);
}

// "-3" becomes "мінус3" and "50 0" becomes "50_0". Just a leading minus is replaced. Going byte by
// byte is enough for the spaces, as in UTF-8 no longer character contains that byte.
std::string FileFigure(std::string text) {
    if (text.starts_with('-')) {
        text.replace(0, 1, "мінус");
    }
    for (char& c : text) {
        if (c == ' ') {
            c = '_';
        }
    }
    return text;
}

}  // namespace

TaskRead ReadTask(std::string_view number, std::string_view fromBase, std::string_view toBase) {
    const BaseRead from = ReadBase(fromBase);
    if (!from.base) {
        return Refused(TaskField::FromBase, FirstNonSpace(fromBase), from.message);
    }
    WrittenNumberRead read = ReadWrittenNumber(number, *from.base);
    if (!read.number) {
        return Refused(TaskField::Number, read.position, std::move(read.message));
    }
    const BaseRead to = ReadBase(toBase);
    if (!to.base) {
        return Refused(TaskField::ToBase, FirstNonSpace(toBase), to.message);
    }
    // The field and position are fillers here, since the task is set.
    return {Task{std::move(*read.number), *to.base}, TaskField::Number, 0, {}};
}

TaskTexts TaskTextsFor(std::int32_t number, std::int32_t base) {
    return {IntegerToText(number), IntegerToText(kDecimal), IntegerToText(base)};
}

TaskRoute RouteOf(const Task& task) {
    const std::int32_t from = task.number.base;
    if (from == task.toBase) {
        return TaskRoute::SameBase;
    }
    // Equal bases have already returned, so at most one side is 10 and the order of this test and
    // the next doesn't matter.
    if (from == kDecimal) {
        return TaskRoute::FromDecimal;
    }
    if (task.toBase == kDecimal) {
        return TaskRoute::ToDecimal;
    }
    return TaskRoute::ThroughDecimal;
}

std::string TaskTitle(const std::optional<Task>& task) {
    if (!task) {
        return "Пояснення";
    }
    const std::string to = " → система " + Decimal(task->toBase);
    if (task->number.base == kDecimal) {
        return "Пояснення: " + Decimal(task->number.value) + to;
    }
    return "Пояснення: " + NumberShown(*task) + " (система " + Decimal(task->number.base) + ")" +
           to;
}

std::string TaskFileName(const Task& task) {
    // The short form leaves the source base out, so "-з" in a name marks a number that was not
    // written in decimal.
    if (task.number.base == kDecimal) {
        return DecimalTaskFileName(task.number.value, task.toBase);
    }
    return "пояснення-" + FileFigure(NumberShown(task)) + "-з" +
           FileFigure(Decimal(task.number.base)) + "-в" + FileFigure(Decimal(task.toBase)) + ".pdf";
}

// Takes bare integers, so a name can be made without building a Task.
std::string DecimalTaskFileName(std::int32_t number, std::int32_t toBase) {
    return "пояснення-" + FileFigure(Decimal(number)) + "-" + FileFigure(Decimal(toBase)) + ".pdf";
}

}  // namespace conversion
