/*
 * Checks the explanation that ExplainDivision builds for a number and a base. A table of cases
 * pins the title, file name, column headers, line names and drawing, with Headers and LineNames
 * picking the parts to compare. A sweep over bases and numbers then holds the copied table against
 * DivisionTable, and one worked example, 255 in base 8, pins the wording of the lines.
 */
#include "conversion/explanation.h"
#include "conversion/explanation_model.h"
#include "conversion/staircase_layout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using conversion::CopiedText;
using conversion::ExplainDivision;
using conversion::Explanation;
using conversion::ExplanationLine;

// Gives the headers with the wanted flag in column order. With no section, at() throws and the
// test fails instead of reading past the end.
std::vector<std::string> Headers(const Explanation& explanation, bool coloured) {
    std::vector<std::string> headers;
    for (const auto& column : explanation.sections.at(0).table.columns) {
        if (column.coloured == coloured) {
            headers.push_back(column.header);
        }
    }
    return headers;
}

std::vector<std::string> LineNames(const Explanation& explanation) {
    std::vector<std::string> names;
    for (const ExplanationLine& line : explanation.sections.at(0).lines) {
        names.push_back(line.name);
    }
    return names;
}

// Only the uncoloured headers vary from case to case; the coloured pair is the same for all and
// stands in the test itself.
struct ModelCase {
    const char* name;
    std::int32_t number;
    std::int32_t base;
    std::vector<std::string> plainColumns;
    std::vector<std::string> lines;
    std::string fileName;
};

class DivisionExplanationTest : public testing::TestWithParam<ModelCase> {};

TEST_P(DivisionExplanationTest, ColumnsLinesAndDrawing) {
    const auto& c = GetParam();
    const Explanation explanation = ExplainDivision(c.number, c.base);
    // Stops the test here, because the section is indexed without a check further down.
    ASSERT_EQ(explanation.sections.size(), 1u);
    EXPECT_EQ(explanation.title,
              "Пояснення: " + std::to_string(c.number) + " → система " + std::to_string(c.base));
    EXPECT_EQ(explanation.fileName, c.fileName);
    EXPECT_EQ(Headers(explanation, true), (std::vector<std::string>{"Цифра", "Розряд"}));
    EXPECT_EQ(Headers(explanation, false), c.plainColumns);
    EXPECT_EQ(LineNames(explanation), c.lines);
    const auto& table = explanation.sections[0].table;
    ASSERT_EQ(table.rowColours.size(), table.rows.size());
    for (std::size_t row = 0; row < table.rows.size(); ++row) {
        // A row's colour number is its own index, so the first division has colour 0, the next
        // colour 1.
        EXPECT_EQ(table.rowColours[row], row);
        EXPECT_EQ(table.rows[row].size(), table.columns.size());
    }
    ASSERT_EQ(explanation.drawings.size(), 1u);
    EXPECT_EQ(explanation.drawings[0].kind, conversion::DrawingKind::DivisionStaircase);
    EXPECT_EQ(explanation.drawings[0].description,
              conversion::StaircaseDescription(conversion::WorkOutAsTaught(c.number, c.base)));
}

const std::vector<std::string> kDivision = {"Крок", "Ділене", "Дільник", "Частка", "Остача"};

// Works on a copy, so kDivision stays as it is for the other cases.
std::vector<std::string> With(std::vector<std::string> columns, const std::string& more) {
    columns.push_back(more);
    return columns;
}

// The extra column and the "adjustment" line depend on the remainders and not just on a negative
// base. -100 by -3 leaves -1 at quotient 33, which becomes quotient 34 and remainder 2. 10 by -3
// leaves 1, 0 and 1, so nothing is adjusted.
const ModelCase kModelCases[] = {
    {"octal",
     255,
     8,
     kDivision,
     {"shortEnding", "digits", "result", "check", "horner"},
     "пояснення-255-8.pdf"},
    {"negative_base_adjusted",
     -100,
     -3,
     With(kDivision, "Поправка"),
     {"adjustment", "shortEnding", "digits", "result", "check", "horner"},
     "пояснення-мінус100-мінус3.pdf"},
    {"negative_base_unadjusted",
     10,
     -3,
     kDivision,
     {"shortEnding", "digits", "result", "check", "horner"},
     "пояснення-10-мінус3.pdf"},
    {"beyond_36",
     12345,
     100,
     kDivision,
     {"shortEnding", "digits", "result", "spaced", "check", "horner"},
     "пояснення-12345-100.pdf"},
    {"negative_number_in_a_positive_base",
     -255,
     8,
     kDivision,
     {"magnitude", "shortEnding", "digits", "result", "check", "horner"},
     "пояснення-мінус255-8.pdf"},
};

INSTANTIATE_TEST_SUITE_P(Table, DivisionExplanationTest, testing::ValuesIn(kModelCases),
                         [](const auto& row) { return std::string(row.param.name); });

// The clipboard's text is the division table of the number, worked as it is taught.
TEST(DivisionExplanation, CopiedTextIsTheDivisionTableOverBasesAndNumbers) {
    // The bases include both sides of 36, the last base that digits and letters can cover, with
    // either sign.
    for (const std::int32_t base : {-100, -37, -36, -16, -3, -2, 2, 3, 8, 10, 16, 36, 37, 100}) {
        // The smallest 32-bit number is written as a difference because 2147483648 itself does not
        // fit in an int.
        for (const std::int32_t number :
             {-2147483647 - 1, -100000, -255, -100, -1, 0, 1, 7, 255, 12345, 2147483647}) {
            EXPECT_EQ(CopiedText(ExplainDivision(number, base).sections.at(0).table),
                      conversion::DivisionTable(number, base))
                << number << " in base " << base;
        }
    }
}

// Each line's text is the explanation's own, so that the window shows what the library says.
TEST(DivisionExplanation, LinesCarryTheExplanationsTexts) {
    // 255 gives quotients 31, 3 and 0 with remainders 7, 7 and 3. The quotient 3 of step 2 is
    // already below 8, hence the short ending; the subscripts are the places of the digits.
    const Explanation explanation = ExplainDivision(255, 8);
    const auto& lines = explanation.sections.at(0).lines;
    // Five lines are needed before they can be indexed from 0 to 4.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(conversion::Joined(lines[0].pieces),
              "Можна зупинитися на кроці 2: частка 3 менша за основу 8 і стає першою цифрою.");
    EXPECT_EQ(conversion::Joined(lines[1].pieces),
              "Цифри від останнього ділення до першого: 3₂ 7₁ 7₀");
    EXPECT_EQ(conversion::Joined(lines[2].pieces), "Результат: 377");
    EXPECT_EQ(conversion::Joined(lines[3].pieces),
              "Перевірка: " + conversion::PowersCheckLine(255, 8));
    EXPECT_EQ(conversion::Joined(lines[4].pieces),
              "Схема Горнера: " + conversion::HornerLine(255, 8));
}

}  // namespace
