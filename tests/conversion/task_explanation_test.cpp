/*
 * Checks the explanation built for a conversion task, from the three input texts to titles,
 * tables, lines, drawings and copied text. The texts are first read into a task, and the pair of
 * bases then decides the route: division from decimal, place values to decimal, both in turn,
 * regrouping of digits, or no change at all. One table of cases pins the route and its labels, and
 * the later tests look into the content of each route. Where a route reuses another part of the
 * library, the expected text comes from that part, so the two have to agree.
 */
#include "conversion/task_explanation.h"

#include "conversion/explanation.h"
#include "conversion/regrouping_explanation.h"
#include "conversion/to_decimal.h"
#include "written_numbers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

using conversion::DrawingKind;
using conversion::ExplainTask;
using conversion::Explanation;

// Reads the three texts and explains the resulting task. Unreadable input records a failure with
// the reader's own message and yields an empty Explanation, because an ASSERT macro cannot be used
// in a function that returns a value. The calling test goes on after that, so check the section
// count before indexing.
Explanation Explained(const char* number, const char* from, const char* to) {
    const conversion::TaskRead read = conversion::ReadTask(number, from, to);
    EXPECT_TRUE(read.task.has_value()) << read.message;
    return read.task ? ExplainTask(*read.task) : Explanation{};
}

// Keeps the order of the sections, so one comparison covers their titles, their number and their
// sequence.
std::vector<std::string> SectionTitles(const Explanation& explanation) {
    std::vector<std::string> titles;
    for (const auto& section : explanation.sections) {
        titles.push_back(section.title);
    }
    return titles;
}

std::vector<DrawingKind> DrawingKinds(const Explanation& explanation) {
    std::vector<DrawingKind> kinds;
    for (const auto& drawing : explanation.drawings) {
        kinds.push_back(drawing.kind);
    }
    return kinds;
}

// A line is stored as pieces, some of them tagged with a table row. Joining the pieces gives the
// text as it is read, so these comparisons ignore where a line is split and how it is tagged.
std::vector<std::string> LineTexts(const conversion::ExplanationSection& section) {
    std::vector<std::string> texts;
    for (const auto& line : section.lines) {
        texts.push_back(conversion::Joined(line.pieces));
    }
    return texts;
}

// The inputs are the raw texts a user would type, not numbers, so each case also passes through
// the reading step. An empty drawings list is a real expectation: it demands that the route draws
// nothing.
struct RouteCase {
    const char* name;
    const char* number;
    const char* from;
    const char* to;
    std::string title;
    std::string fileName;
    std::vector<std::string> sections;
    std::vector<DrawingKind> drawings;
};

class TaskRouteTest : public testing::TestWithParam<RouteCase> {};

TEST_P(TaskRouteTest, TitleSectionsAndDrawings) {
    const auto& c = GetParam();
    const Explanation explanation = Explained(c.number, c.from, c.to);
    EXPECT_EQ(explanation.title, c.title);
    EXPECT_EQ(explanation.fileName, c.fileName);
    EXPECT_EQ(SectionTitles(explanation), c.sections);
    EXPECT_EQ(DrawingKinds(explanation), c.drawings);
    // A reader finds each line by its name, so no two lines share one.
    std::set<std::string> names;
    for (const auto& section : explanation.sections) {
        for (const auto& line : section.lines) {
            EXPECT_TRUE(names.insert(line.name).second) << line.name;
        }
    }
}

// Division steps are drawn as a staircase, place values as places and regrouping as groups. A
// route through decimal has two drawings, in the order of its two sections.
const auto kStaircase = DrawingKind::DivisionStaircase;
const auto kPlaces = DrawingKind::Places;
const auto kGroups = DrawingKind::Groups;

// One case for each way the bases can relate. 8 and 16 are both powers of 2, so 377 is split into
// binary digits and joined again: two sections but one drawing. When one base is a power of the
// other, as with 2 and 8 or 9 and 3, a single section is enough. 6 and 9 have no common root, so
// that pair goes through decimal. Titles and file names leave out the source base when it is 10,
// and file names spell a minus as a word, so -FF into base -2 gives мінусFF and вмінус2.
INSTANTIATE_TEST_SUITE_P(Routes, TaskRouteTest,
                         testing::Values(RouteCase{"FromDecimal",
                                                   "255",
                                                   "10",
                                                   "8",
                                                   "Пояснення: 255 → система 8",
                                                   "пояснення-255-8.pdf",
                                                   {"Таблиця"},
                                                   {kStaircase}},
                                         RouteCase{"ToDecimal",
                                                   "377",
                                                   "8",
                                                   "10",
                                                   "Пояснення: 377 (система 8) → система 10",
                                                   "пояснення-377-з8-в10.pdf",
                                                   {"У десяткову"},
                                                   {kPlaces}},
                                         RouteCase{"NegativeBaseToDecimal",
                                                   "11201",
                                                   "-3",
                                                   "10",
                                                   "Пояснення: 11201 (система -3) → система 10",
                                                   "пояснення-11201-змінус3-в10.pdf",
                                                   {"У десяткову"},
                                                   {kPlaces}},
                                         RouteCase{"SameBase",
                                                   "377",
                                                   "8",
                                                   "8",
                                                   "Пояснення: 377 (система 8) → система 8",
                                                   "пояснення-377-з8-в8.pdf",
                                                   {"Таблиця"},
                                                   {}},
                                         RouteCase{"ThroughDecimal",
                                                   "377",
                                                   "8",
                                                   "3",
                                                   "Пояснення: 377 (система 8) → система 3",
                                                   "пояснення-377-з8-в3.pdf",
                                                   {"Крок 1: у десяткову", "Крок 2: з десяткової"},
                                                   {kPlaces, kStaircase}},
                                         RouteCase{"ThroughDecimalIntoNegativeBase",
                                                   "-FF",
                                                   "16",
                                                   "-2",
                                                   "Пояснення: -FF (система 16) → система -2",
                                                   "пояснення-мінусFF-з16-вмінус2.pdf",
                                                   {"Крок 1: у десяткову", "Крок 2: з десяткової"},
                                                   {kPlaces, kStaircase}},
                                         RouteCase{"SplitThenJoin",
                                                   "377",
                                                   "8",
                                                   "16",
                                                   "Пояснення: 377 (система 8) → система 16",
                                                   "пояснення-377-з8-в16.pdf",
                                                   {"Крок 1", "Крок 2"},
                                                   {kGroups}},
                                         RouteCase{"JoinOnly",
                                                   "10101",
                                                   "2",
                                                   "8",
                                                   "Пояснення: 10101 (система 2) → система 8",
                                                   "пояснення-10101-з2-в8.pdf",
                                                   {"Групами"},
                                                   {kGroups}},
                                         RouteCase{"SplitOnly",
                                                   "F0",
                                                   "16",
                                                   "2",
                                                   "Пояснення: F0 (система 16) → система 2",
                                                   "пояснення-F0-з16-в2.pdf",
                                                   {"Групами"},
                                                   {kGroups}},
                                         RouteCase{"PowersOfThree",
                                                   "12",
                                                   "9",
                                                   "3",
                                                   "Пояснення: 12 (система 9) → система 3",
                                                   "пояснення-12-з9-в3.pdf",
                                                   {"Групами"},
                                                   {kGroups}},
                                         RouteCase{"NoCommonRoot",
                                                   "12",
                                                   "6",
                                                   "9",
                                                   "Пояснення: 12 (система 6) → система 9",
                                                   "пояснення-12-з6-в9.pdf",
                                                   {"Крок 1: у десяткову", "Крок 2: з десяткової"},
                                                   {kPlaces, kStaircase}}),
                         [](const auto& row) { return row.param.name; });

TEST(ToDecimalExplanationTest, TableLinesAndDrawingOfAWrittenNumber) {
    // The extra zero in front is deliberate: the table must have three rows, not four, and the
    // first line must say that the zero changes nothing. The first row reads digit 3, value 3,
    // place 2, power 64 and product 192, and the products 192 + 56 + 7 add up to 255.
    const Explanation explanation = Explained("0377", "8", "10");
    ASSERT_EQ(explanation.sections.size(), 1u);
    const auto& table = explanation.sections[0].table;
    std::vector<std::string> headers, coloured;
    for (const auto& column : table.columns) {
        headers.push_back(column.header);
        if (column.coloured) {
            coloured.push_back(column.header);
        }
    }
    EXPECT_EQ(headers,
              (std::vector<std::string>{"Цифра", "Значення", "Розряд", "Степінь", "Добуток"}));
    EXPECT_EQ(coloured, (std::vector<std::string>{"Цифра", "Добуток"}));
    ASSERT_EQ(table.rows.size(), 3u);
    EXPECT_EQ(table.rows[0], (std::vector<std::string>{"3", "3", "2", "8² = 64", "3·64 = 192"}));
    // Each row has its own colour index, counted from the top row. Only the digit and product
    // columns are marked as coloured, which ties a digit to what it contributes.
    EXPECT_EQ(table.rowColours, (std::vector<std::size_t>{0, 1, 2}));
    // The expansion and Horner lines are compared with the library's own text for 255 in base 8.
    // This test therefore fixes their lead-in words and their order, but not the notation inside
    // them.
    EXPECT_EQ(LineTexts(explanation.sections[0]),
              (std::vector<std::string>{"Нулі на початку не змінюють числа: 0377 = 377.",
                                        "Розгорнутий запис: " + conversion::PowersCheckLine(255, 8),
                                        "Схема Горнера: " + conversion::HornerLine(255, 8),
                                        "Результат: 255"}));
    ASSERT_EQ(explanation.drawings.size(), 1u);
    const auto& drawing = explanation.drawings[0];
    EXPECT_EQ(drawing.title, "Розряди");
    EXPECT_EQ(drawing.accessibleName, "Розряди");
    // The description puts the whole drawing into words, including the sum, so it must change
    // together with the table.
    EXPECT_EQ(drawing.description,
              "Цифри 3 7 7, розряди 2 1 0: 3·8² = 192; 7·8¹ = 56; 7·8⁰ = 7; разом 255");
    EXPECT_EQ(drawing.working.number, 255);
    // Copied text holds the table only, with tabs between cells and a line break after each row. A
    // single section is copied without its title, unlike the two-step routes, which put a title
    // before each table.
    EXPECT_EQ(conversion::CopiedSections(explanation),
              "Цифра\tЗначення\tРозряд\tСтепінь\tДобуток\n3\t3\t2\t8² = 64\t3·64 = 192\n"
              "7\t7\t1\t8¹ = 8\t7·8 = 56\n7\t7\t0\t8⁰ = 1\t7·1 = 7\n");
}

// Selecting a table row colours the pieces tagged with it: every term in the lines must belong to
// the row of its own digit, whichever way the table and the working run.
TEST(ToDecimalExplanationTest, EveryTermIsTaggedWithTheRowOfItsDigit) {
    // The bases include 37 and 1000, whose digits can be larger than 35 and so need more than one
    // character, and negative ones, whose powers alternate in sign.
    for (const std::int32_t base : {2, 3, 8, 16, 36, 37, -2, -10, 1000}) {
        for (const std::int64_t value : {1LL, 6LL, 255LL, 1000LL, -1234LL, 2147483647LL}) {
            // Negative values are paired with positive bases only, so the two negative bases run
            // with the five positive values.
            if (base < 0 && value < 0) {
                continue;
            }
            const conversion::WrittenNumber number = test_support::Written(value, base);
            const Explanation explanation = conversion::ExplainToDecimal(number);
            const auto& section = explanation.sections.at(0);
            const auto& expansion = section.lines.at(0);
            // A number written with leading zeros would have the note about them as its first
            // line. Checking the name makes sure the expansion is examined and not some other
            // line.
            ASSERT_EQ(expansion.name, "expansion");
            std::size_t terms = 0;
            for (const auto& piece : expansion.pieces) {
                // A term is a piece that has both a row tag and a multiplication dot. Untagged
                // pieces and tagged ones without a product are passed over, and the count after
                // the loop catches terms lost this way.
                if (!piece.row || piece.text.find("·") == std::string::npos) {
                    continue;
                }
                // Has to stop the test, because the next statement uses the tag as an index.
                ASSERT_LT(*piece.row, section.table.rows.size());
                const auto& row = section.table.rows[*piece.row];
                // rfind with position 0 tests whether the text starts with the prefix. Column 1 is
                // the value of the digit, so for 255 in base 8 the piece tagged with the row of 3
                // must start with "3·". The dot belongs to the prefix, since otherwise a value of
                // 1 would also match a term starting with 15.
                EXPECT_EQ(piece.text.rfind(row[1] + "·", 0), 0u)
                    << base << " " << value << ": " << piece.text << " in the row of " << row[1];
                ++terms;
            }
            // Without this count a line with no tagged terms would pass unnoticed. Zero digits
            // need a term as well: 6 in base 2 is 110, which makes three rows and three terms.
            EXPECT_EQ(terms, section.table.rows.size()) << base << " " << value;
        }
    }
}

TEST(SameBaseExplanationTest, TheNumberStaysAsItIsWritten) {
    // With equal bases no digit is computed, yet the text is still normalised: the zeros after the
    // minus go and the letters become capitals, so -00ff appears as -FF. The table is that single
    // cell, and no line mentions the dropped zeros.
    const Explanation explanation = Explained("-00ff", "16", "16");
    ASSERT_EQ(explanation.sections.size(), 1u);
    EXPECT_EQ(explanation.sections[0].table.rows, (std::vector<std::vector<std::string>>{{"-FF"}}));
    EXPECT_EQ(
        LineTexts(explanation.sections[0]),
        (std::vector<std::string>{"Основи однакові: запис не змінюється.", "Результат: -FF"}));
    EXPECT_TRUE(explanation.drawings.empty());
}

TEST(ThroughDecimalExplanationTest, TheSecondStepIsTheDivisionOfTheFirstStepsResult) {
    const Explanation explanation = Explained("377", "8", "3");
    ASSERT_EQ(explanation.sections.size(), 2u);
    // 377 in base 8 is 3·64 + 7·8 + 7 = 255, so the second step has to match a division of 255 by
    // 3 explained on its own, in its rows, lines and drawing. A change to the division explanation
    // then needs no edit here.
    const Explanation division = conversion::ExplainDivision(255, 3);
    EXPECT_EQ(explanation.sections[1].table.rows, division.sections[0].table.rows);
    EXPECT_EQ(LineTexts(explanation.sections[1]), LineTexts(division.sections[0]));
    EXPECT_EQ(LineTexts(explanation.sections[0]).back(), "Результат: 255");
    ASSERT_EQ(explanation.drawings.size(), 2u);
    EXPECT_EQ(explanation.drawings[0].description,
              "Цифри 3 7 7, розряди 2 1 0: 3·8² = 192; 7·8¹ = 56; 7·8⁰ = 7; разом 255");
    EXPECT_EQ(explanation.drawings[1].description, division.drawings.at(0).description);
    // With two sections each title stands on its own line before its table. The tables follow one
    // another without a blank line, because each one already ends with a line break.
    EXPECT_EQ(conversion::CopiedSections(explanation),
              "Крок 1: у десяткову\n" +
                  conversion::ToDecimalTable(conversion::WorkingOf(test_support::Written(255, 8))) +
                  "Крок 2: з десяткової\n" + conversion::CopiedText(division.sections[0].table));
}

// firstLines belong to the first section and lastLines to the last. A route with one section has
// the same section at both ends, so its case must give the same list twice.
struct GroupsCase {
    const char* name;
    const char* number;
    const char* from;
    const char* to;
    std::string description;
    std::vector<std::string> firstLines;
    std::vector<std::string> lastLines;
};

class GroupsExplanationTest : public testing::TestWithParam<GroupsCase> {};

TEST_P(GroupsExplanationTest, RuleTablesLinesAndDrawing) {
    const auto& c = GetParam();
    const Explanation explanation = Explained(c.number, c.from, c.to);
    const conversion::TaskRead read = conversion::ReadTask(c.number, c.from, c.to);
    // The regrouping is worked out a second time straight from the task and serves as the
    // reference for the digits, the rule line and the copied tables. Each case therefore needs
    // input that can be read and bases that share a root.
    const auto regrouping = conversion::Regroup(read.task->number, read.task->toBase);
    ASSERT_TRUE(regrouping.has_value());
    ASSERT_EQ(explanation.drawings.size(), 1u);
    EXPECT_EQ(explanation.drawings[0].accessibleName, "Групи");
    EXPECT_EQ(explanation.drawings[0].description, c.description);
    EXPECT_EQ(explanation.drawings[0].regrouping.digits, regrouping->digits);
    // The rule always opens the first section, whether the route has one step or two.
    EXPECT_EQ(LineTexts(explanation.sections.front()).front(),
              conversion::RegroupingRuleLine(*regrouping));
    EXPECT_EQ(LineTexts(explanation.sections.front()), c.firstLines);
    EXPECT_EQ(LineTexts(explanation.sections.back()), c.lastLines);
    EXPECT_EQ(conversion::CopiedSections(explanation),
              conversion::RegroupingTablesText(*regrouping));
    for (const auto& section : explanation.sections) {
        for (const auto& line : section.lines) {
            for (const auto& piece : line.pieces) {
                if (piece.row) {
                    // A tag counts rows in the table of its own section, so in a two-step route an
                    // index that fits the other table may still be wrong here.
                    EXPECT_LT(*piece.row, section.table.rows.size()) << line.name;
                }
            }
        }
    }
}

// In the first case the digits 3 7 7 become 011 111 111, and fours taken from the right give 1111
// 1111 with one leading 0 left over, which is dropped, so the result is FF. In the second, 10101
// has five digits and groups of three need six, so one zero is added in front: 010 101 gives 25,
// and 2·8 + 5 = 21 equals 16 + 4 + 1. The added zero is mentioned both in the drawing's
// description and in a line of its own.
INSTANTIATE_TEST_SUITE_P(
    Groups, GroupsExplanationTest,
    testing::Values(
        GroupsCase{"SplitThenJoin",
                   "377",
                   "8",
                   "16",
                   "Кожна цифра по 3: 3 → 011, 7 → 111, 7 → 111; Групи по 4 справа наліво: 1111 "
                   "1111 → F F",
                   {"8 = 2³, 16 = 2⁴: кожна цифра системи 8 — три цифри системи 2 (тріада), кожні "
                    "чотири цифри системи 2 — одна цифра системи 16 (тетрада)."},
                   {"Результат: FF"}},
        GroupsCase{"JoinWithOneZeroInFront",
                   "10101",
                   "2",
                   "8",
                   "Групи по 3 справа наліво: 010 101 → 2 5, зліва дописано нулів: 1",
                   {"8 = 2³: кожні три цифри системи 2 — одна цифра системи 8 (тріада).",
                    "Зліва дописано 1 нуль, щоб у першій групі було три цифри.", "Результат: 25"},
                   {"8 = 2³: кожні три цифри системи 2 — одна цифра системи 8 (тріада).",
                    "Зліва дописано 1 нуль, щоб у першій групі було три цифри.", "Результат: 25"}}),
    [](const auto& row) { return row.param.name; });

}  // namespace
