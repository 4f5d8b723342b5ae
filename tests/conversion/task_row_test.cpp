/*
 * Checks ReadTask, which turns three texts (a number, the base it is written in and the base
 * wanted) into either a task or one refusal with its field, position and message. Tables of cases
 * drive the reading and then the naming: a task read from texts goes on to the route, the title
 * and the file name derived from it. A final sweep goes the other way, from a number and a base to
 * their texts, and reads those back to the same task. Nearly all checks pass through ReadTask, so
 * a fault there shows up in the naming tests as well.
 */
#include "conversion/task_row.h"

#include "conversion/conversion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using conversion::ReadTask;
using conversion::Task;
using conversion::TaskField;
using conversion::TaskRoute;

// The ends of the 32-bit range serve as numbers and as bases below, where negating or stepping
// past them would overflow.
constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
constexpr auto kMax = std::numeric_limits<std::int32_t>::max();

// The tables below copy these strings while they are being built. Variables of one file are
// initialised in the order of their definitions, so both strings must stay above the tables.
const std::string kNotABase = "Основа — ціле число, крім 0, 1 і -1.";
const std::string kBaseOutOfRange = "Основа виходить за межі від -2147483648 до 2147483647.";

// The value is the number itself, not its figures: "377" in base 8 is expected as 255.
struct Expected {
    std::int32_t value, fromBase, toBase;
};

// An engaged task marks a row that must be accepted, and its last three fields then keep their
// defaults and are not compared. Rows with nullopt must be refused with exactly that field,
// position and message.
struct TaskCase {
    const char* name;
    std::string number, fromBase, toBase;
    std::optional<Expected> task;
    TaskField field = TaskField::Number;  // a refusal's
    // Counts from zero while the messages count from one: in "379" the 9 is at position 2 and is
    // reported as symbol 3.
    std::size_t position = 0;
    std::string message = {};
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TaskCase; failures then show the row's name.
void PrintTo(const TaskCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadTaskTest : public testing::TestWithParam<TaskCase> {};

TEST_P(ReadTaskTest, ReadsATaskOrOneMessage) {
    const auto& c = GetParam();
    const auto read = ReadTask(c.number, c.fromBase, c.toBase);
    if (c.task) {
        // Stops here on a refusal, since the next lines dereference the optional.
        ASSERT_TRUE(read.task) << read.message;
        EXPECT_EQ(read.task->number.value, c.task->value);
        EXPECT_EQ(read.task->number.base, c.task->fromBase);
        EXPECT_EQ(read.task->toBase, c.task->toBase);
        EXPECT_EQ(read.message, "");
    } else {
        ASSERT_FALSE(read.task);
        EXPECT_EQ(read.field, c.field);
        EXPECT_EQ(read.position, c.position);
        EXPECT_EQ(read.message, c.message);
    }
}

const TaskCase kTaskCases[] = {
    {"from_decimal", "255", "10", "8", Expected{255, 10, 8}},
    {"to_decimal", "377", "8", "10", Expected{255, 8, 10}},
    {"spaces_and_letters", " ff ", " 16 ", "2", Expected{255, 16, 2}},
    {"unicode_minus_in_bases", "100", "\u22123", "\u2212 2", Expected{9, -3, -2}},
    {"groups", "1 23 45", "100", "10", Expected{12345, 100, 10}},
    {"widest_bases", "1 2", "-2147483648", "2147483647", Expected{kMin + 2, kMin, kMax}},
    {"most_negative_number", "-2147483648", "10", "-2", Expected{kMin, 10, -2}},
    // The number's own refusals, as its reading gives them.
    {"digit_not_in_base", "379", "8", "10", std::nullopt, TaskField::Number, 2,
     "Цифра «9» не належить системі з основою 8 (символ 3)."},
    {"number_out_of_range", "2147483648", "10", "2", std::nullopt, TaskField::Number, 0,
     "Число виходить за межі від -2147483648 до 2147483647."},
    {"no_number", "", "10", "2", std::nullopt, TaskField::Number, 0,
     "Немає жодної цифри: запишіть число."},
    {"hexadecimal_prefix_is_no_digit", "$FF", "10", "2", std::nullopt, TaskField::Number, 0,
     "«$» — не цифра (символ 1)."},
    // The bases.
    {"base_one", "12", "1", "10", std::nullopt, TaskField::FromBase, 0, kNotABase},
    {"base_minus_one", "12", "10", "-1", std::nullopt, TaskField::ToBase, 0, kNotABase},
    {"base_zero_after_spaces", "12", "10", "  0", std::nullopt, TaskField::ToBase, 2, kNotABase},
    {"empty_base", "12", "", "10", std::nullopt, TaskField::FromBase, 0, kNotABase},
    {"blank_base", "12", "10", "   ", std::nullopt, TaskField::ToBase, 0, kNotABase},
    {"fraction_base", "12", "1.5", "10", std::nullopt, TaskField::FromBase, 0, kNotABase},
    {"hexadecimal_base", "12", "$10", "10", std::nullopt, TaskField::FromBase, 0, kNotABase},
    {"base_beyond_32_bits", "12", "2147483648", "10", std::nullopt, TaskField::FromBase, 0,
     kBaseOutOfRange},
    {"base_below_32_bits", "12", "10", "-2147483649", std::nullopt, TaskField::ToBase, 0,
     kBaseOutOfRange},
    {"base_beyond_64_bits", "12", "10", "99999999999999999999", std::nullopt, TaskField::ToBase, 0,
     kBaseOutOfRange},
    // The base the number is written in comes first, then the number, then the other base.
    {"from_base_before_number", "9z", "1", "x", std::nullopt, TaskField::FromBase, 0, kNotABase},
    {"number_before_to_base", "9z", "10", "0", std::nullopt, TaskField::Number, 1,
     "Цифра «z» (35) не належить системі з основою 10 (символ 2)."},
};

// The row's name becomes part of the test's name, so names must be unique within a table and use
// only ASCII letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, ReadTaskTest, testing::ValuesIn(kTaskCases),
                         [](const auto& row) { return std::string(row.param.name); });

// Returns a value, which rules out ASSERT_TRUE, as that macro returns from a void function. A
// refused reading is reported as a failure and an empty Task is handed on, so the optional is not
// dereferenced when empty.
Task TaskOf(const std::string& number, const std::string& from, const std::string& to) {
    auto read = ReadTask(number, from, to);
    EXPECT_TRUE(read.task) << read.message;
    return read.task.value_or(Task{});
}

// Title and file name are both derived from the task that the three texts make, so they show its
// normalised figures, not the texts as typed.
struct NamingCase {
    const char* name;
    std::string number, fromBase, toBase;
    TaskRoute route;
    std::string title;
    std::string fileName;
};

void PrintTo(const NamingCase& c, std::ostream* os) {
    *os << c.name;
}

class TaskNamingTest : public testing::TestWithParam<NamingCase> {};

TEST_P(TaskNamingTest, RouteTitleAndFileName) {
    const auto& c = GetParam();
    const Task task = TaskOf(c.number, c.fromBase, c.toBase);
    EXPECT_EQ(conversion::RouteOf(task), c.route);
    EXPECT_EQ(conversion::TaskTitle(task), c.title);
    EXPECT_EQ(conversion::TaskFileName(task), c.fileName);
}

// "-00ff" loses its zeros and gains capitals, giving -FF. In file names a minus becomes a word and
// the spaces between groups become underscores, as in 1_23_45, where the letter n was read as 23.
// A number written in base 10 is named without its base, even when the target is 10 too.
const NamingCase kNamingCases[] = {
    {"from_decimal", "255", "10", "8", TaskRoute::FromDecimal, "Пояснення: 255 → система 8",
     "пояснення-255-8.pdf"},
    {"to_decimal", "377", "8", "10", TaskRoute::ToDecimal,
     "Пояснення: 377 (система 8) → система 10", "пояснення-377-з8-в10.pdf"},
    {"negative_figures", "-100", "10", "-3", TaskRoute::FromDecimal, "Пояснення: -100 → система -3",
     "пояснення-мінус100-мінус3.pdf"},
    {"written_as_the_table_writes", "-00ff", "16", "-10", TaskRoute::ThroughDecimal,
     "Пояснення: -FF (система 16) → система -10", "пояснення-мінусFF-з16-вмінус10.pdf"},
    {"negative_from_base", "11", "-2", "10", TaskRoute::ToDecimal,
     "Пояснення: 11 (система -2) → система 10", "пояснення-11-змінус2-в10.pdf"},
    {"groups", "1 n 45", "100", "7", TaskRoute::ThroughDecimal,
     "Пояснення: 1 23 45 (система 100) → система 7", "пояснення-1_23_45-з100-в7.pdf"},
    {"same_base", "377", "8", "8", TaskRoute::SameBase, "Пояснення: 377 (система 8) → система 8",
     "пояснення-377-з8-в8.pdf"},
    {"decimal_to_decimal", "12", "10", "10", TaskRoute::SameBase, "Пояснення: 12 → система 10",
     "пояснення-12-10.pdf"},
};

INSTANTIATE_TEST_SUITE_P(Table, TaskNamingTest, testing::ValuesIn(kNamingCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(TaskTitle, NoTaskIsTheBareTitle) {
    EXPECT_EQ(conversion::TaskTitle(std::nullopt), "Пояснення");
}

// Values serve both as numbers and as bases, so 0, 1 and -1 are included although the sweep skips
// a base without positional notation.
std::vector<std::int32_t> Sample() {
    std::vector<std::int32_t> values = {kMin, kMin + 1, kMax, kMax - 1, 1000, -1000, 65536};
    for (std::int32_t v = -40; v <= 40; ++v) {
        values.push_back(v);
    }
    return values;
}

// A Result of the main window fills the row with texts that always make its own task, and every
// task's file name is one plain name.
TEST(TaskTexts, EveryResultOfTheMainWindowMakesItsTask) {
    const auto values = Sample();
    for (const std::int32_t base : values) {
        if (!conversion::HasPositionalNotation(base)) {
            continue;
        }
        for (const std::int32_t number : values) {
            const auto texts = conversion::TaskTextsFor(number, base);
            const auto read = ReadTask(texts.number, texts.fromBase, texts.toBase);
            ASSERT_TRUE(read.task) << number << " in base " << base << ": " << read.message;
            EXPECT_EQ(read.task->number.value, number);
            EXPECT_EQ(read.task->number.base, 10);
            EXPECT_EQ(read.task->toBase, base);
            const std::string name = conversion::TaskFileName(*read.task);
            // A minus left as a hyphen would follow the separating hyphen and make two in a row.
            EXPECT_EQ(name.find("--"), std::string::npos) << name;
            EXPECT_EQ(name.find(' '), std::string::npos) << name;
            // The way back reads the number's digits in the other base, which brings in names with
            // a source base and digits in groups.
            const auto back = ReadTask(conversion::WrittenDigits(number, base), texts.toBase, "10");
            ASSERT_TRUE(back.task) << back.message;
            const std::string backName = conversion::TaskFileName(*back.task);
            EXPECT_EQ(backName.find("--"), std::string::npos) << backName;
            EXPECT_EQ(backName.find(' '), std::string::npos) << backName;
        }
    }
}

TEST(TaskTexts, AreThePlainDecimalFigures) {
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(conversion::TaskTextsFor(255, 8), (conversion::TaskTexts{"255", "10", "8"}));
    EXPECT_EQ(conversion::TaskTextsFor(kMin, kMin),
              (conversion::TaskTexts{"-2147483648", "10", "-2147483648"}));
}

}  // namespace
