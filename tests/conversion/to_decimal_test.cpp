/*
 * Checks how a number written in some base is worked out in decimal and explained: as a table of
 * digits, as lines with the powers and Horner's scheme, and as a spoken-style description. The
 * texts are read into a written number, from which WorkingOf gives the rows that the table and
 * description use; WorkOut reaches such a working from a plain value instead. Fixed tables pin the
 * exact wording. A sweep over many values and bases then compares the lines with those made for
 * the opposite conversion and adds up the products again.
 */
#include "conversion/to_decimal.h"

#include "conversion/conversion.h"
#include "conversion/explanation.h"
#include "conversion/written_number.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using conversion::Joined;
using conversion::PlacesDescription;
using conversion::ReadWrittenNumber;
using conversion::TextPieces;
using conversion::ToDecimalLines;
using conversion::ToDecimalRows;
using conversion::ToDecimalTable;
using conversion::WorkOut;

// Used as values and bases in the sweep, where magnitudes reach 2147483648 and no longer fit in 32
// bits.
constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
constexpr auto kMax = std::numeric_limits<std::int32_t>::max();

// A text that cannot be read is reported with its message and replaced by an empty number, because
// a function that returns a value cannot use ASSERT_TRUE.
conversion::WrittenNumber Read(const std::string& text, std::int32_t base) {
    auto read = ReadWrittenNumber(text, base);
    EXPECT_TRUE(read.number) << text << ": " << read.message;
    return read.number.value_or(conversion::WrittenNumber{});
}

// Joins the pieces of each line and drops their row numbers, so comparisons made through it check
// the wording but not the colouring.
std::vector<std::string> Texts(const std::vector<TextPieces>& lines) {
    std::vector<std::string> texts;
    for (const auto& line : lines) {
        texts.push_back(Joined(line));
    }
    return texts;
}

// Converts each cell to a string explicitly, so a table row is a ready vector when it enters the
// nested braces.
template <typename... Cells>
std::vector<std::string> Row(Cells... cells) {
    return {std::string(cells)...};
}

// The text is given as typed, so a row also covers how leading zeros, signs and small letters are
// normalised before the table is made.
struct TableCase {
    const char* name;
    std::string text;
    std::int32_t base;
    std::vector<std::vector<std::string>> rows;  // most significant first
};

void PrintTo(const TableCase& c, std::ostream* os) {
    *os << c.name;
}

class ToDecimalTableTest : public testing::TestWithParam<TableCase> {};

TEST_P(ToDecimalTableTest, OneRowPerDigitWithItsPlacePowerAndProduct) {
    const auto& c = GetParam();
    const auto working = conversion::WorkingOf(Read(c.text, c.base));
    const auto rows = ToDecimalRows(working);
    // Stops on a different count, since the loop indexes both lists together.
    ASSERT_EQ(rows.size(), c.rows.size());
    // Builds the text expected for copying: tabs between cells and a line break after each row,
    // the last one included.
    std::string copied = "Цифра\tЗначення\tРозряд\tСтепінь\tДобуток\n";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].cells, c.rows[i]) << i;
        // Rows run from the most significant digit down, so the first of three rows has place 2
        // and the last has place 0.
        EXPECT_EQ(rows[i].place, rows.size() - 1 - i);
        for (const auto& cell : c.rows[i]) {
            // The last cell is recognised by its address, which works only while cell is a
            // reference. A copy would never match, and every cell would end in a tab.
            copied += cell + (&cell == &c.rows[i].back() ? "\n" : "\t");
        }
    }
    EXPECT_EQ(ToDecimalTable(working), copied);
}

// Leading zeros get no row, so "0ff" has two, while "-000" keeps a single zero. The terms of -21
// are positive, as the sign belongs to the whole number. A negative base carries its sign into the
// powers, which are put in parentheses inside a product. In base 100 the digit 23 is shown as N
// but 40 as a decimal figure.
const TableCase kTableCases[] = {
    {"octal",
     "377",
     8,
     {Row("3", "3", "2", "8² = 64", "3·64 = 192"), Row("7", "7", "1", "8¹ = 8", "7·8 = 56"),
      Row("7", "7", "0", "8⁰ = 1", "7·1 = 7")}},
    {"hexadecimal_lowercase",
     "0ff",
     16,
     {Row("F", "15", "1", "16¹ = 16", "15·16 = 240"), Row("F", "15", "0", "16⁰ = 1", "15·1 = 15")}},
    {"negative_base",
     "100000",
     -3,
     {Row("1", "1", "5", "(-3)⁵ = -243", "1·(-243) = -243"),
      Row("0", "0", "4", "(-3)⁴ = 81", "0·81 = 0"),
      Row("0", "0", "3", "(-3)³ = -27", "0·(-27) = 0"), Row("0", "0", "2", "(-3)² = 9", "0·9 = 0"),
      Row("0", "0", "1", "(-3)¹ = -3", "0·(-3) = 0"), Row("0", "0", "0", "(-3)⁰ = 1", "0·1 = 0")}},
    {"negative_number_has_its_magnitudes_terms",
     "-21",
     8,
     {Row("2", "2", "1", "8¹ = 8", "2·8 = 16"), Row("1", "1", "0", "8⁰ = 1", "1·1 = 1")}},
    // As the division's table writes a digit: a letter up to 35, decimal beyond.
    {"beyond_36",
     "40 23 45",
     100,
     {Row("40", "40", "2", "100² = 10000", "40·10000 = 400000"),
      Row("N", "23", "1", "100¹ = 100", "23·100 = 2300"),
      Row("45", "45", "0", "100⁰ = 1", "45·1 = 45")}},
    {"zero", "-000", 2, {Row("0", "0", "0", "2⁰ = 1", "0·1 = 0")}},
    {"most_negative_base",
     "1 0",
     kMin,
     {Row("1", "1", "1", "(-2147483648)¹ = -2147483648", "1·(-2147483648) = -2147483648"),
      Row("0", "0", "0", "(-2147483648)⁰ = 1", "0·1 = 0")}},
};

INSTANTIATE_TEST_SUITE_P(Table, ToDecimalTableTest, testing::ValuesIn(kTableCases),
                         [](const auto& row) { return std::string(row.param.name); });

// The number of lines varies: a note on leading zeros comes first only when the text has some,
// followed by the powers, Horner's scheme and the result.
struct LinesCase {
    const char* name;
    std::string text;
    std::int32_t base;
    std::vector<std::string> lines;
};

void PrintTo(const LinesCase& c, std::ostream* os) {
    *os << c.name;
}

class ToDecimalLinesTest : public testing::TestWithParam<LinesCase> {};

TEST_P(ToDecimalLinesTest, ZerosThenPowersHornerAndTheResult) {
    const auto& c = GetParam();
    EXPECT_EQ(Texts(ToDecimalLines(Read(c.text, c.base))), c.lines);
}

// Horner's scheme carries the value along: 3·8 + 7 = 31, then 31·8 + 7 = 255. For a negative
// number both lines work on the magnitude and apply the minus at the end. The note repeats the
// typed zeros with normalised signs and letters, so a Unicode minus followed by a space becomes a
// plain hyphen. For "000" one zero remains as the number.
const LinesCase kLinesCases[] = {
    {"octal",
     "377",
     8,
     {"Розгорнутий запис: 3·8² + 7·8¹ + 7·8⁰ = 192 + 56 + 7 = 255",
      "Схема Горнера: 3 → 3·8 + 7 = 31 → 31·8 + 7 = 255", "Результат: 255"}},
    {"leading_zero",
     "0377",
     8,
     {"Нулі на початку не змінюють числа: 0377 = 377.",
      "Розгорнутий запис: 3·8² + 7·8¹ + 7·8⁰ = 192 + 56 + 7 = 255",
      "Схема Горнера: 3 → 3·8 + 7 = 31 → 31·8 + 7 = 255", "Результат: 255"}},
    {"zeros_after_the_minus",
     "\u2212 00377",
     8,
     {"Нулі на початку не змінюють числа: -00377 = -377.",
      "Розгорнутий запис: -(3·8² + 7·8¹ + 7·8⁰) = -(192 + 56 + 7) = -255",
      "Схема Горнера: 3 → 3·8 + 7 = 31 → 31·8 + 7 = 255, з мінусом: -255", "Результат: -255"}},
    {"zeros_in_letters",
     "00ff",
     16,
     {"Нулі на початку не змінюють числа: 00FF = FF.",
      "Розгорнутий запис: 15·16¹ + 15·16⁰ = 240 + 15 = 255", "Схема Горнера: 15 → 15·16 + 15 = 255",
      "Результат: 255"}},
    {"zeros_beyond_36",
     "0 1 n 45",
     100,
     {"Нулі на початку не змінюють числа: 0 1 23 45 = 1 23 45.",
      "Розгорнутий запис: 1·100² + 23·100¹ + 45·100⁰ = 10000 + 2300 + 45 = 12345",
      "Схема Горнера: 1 → 1·100 + 23 = 123 → 123·100 + 45 = 12345", "Результат: 12345"}},
    {"only_zeros",
     "000",
     5,
     {"Нулі на початку не змінюють числа: 000 = 0.", "Розгорнутий запис: 0·5⁰ = 0",
      "Схема Горнера: 0", "Результат: 0"}},
};

INSTANTIATE_TEST_SUITE_P(Table, ToDecimalLinesTest, testing::ValuesIn(kLinesCases),
                         [](const auto& row) { return std::string(row.param.name); });

// Every coloured piece of a line belongs to a digit of the number.
void ExpectRowsOfDigits(const TextPieces& line, std::size_t digits) {
    for (const auto& piece : line) {
        // Pieces without a row are connecting text, such as arrows and line titles.
        if (piece.row) {
            // The row is an index into the working's digits, so it must be below their count.
            EXPECT_LT(*piece.row, digits) << piece.text;
        }
    }
}

// Combines the extremes, every value from -200 to 200 and 150 random ones.
std::vector<std::int32_t> SampleValues() {
    std::vector<std::int32_t> values = {kMin, kMin + 1, kMax, kMax - 1};
    for (std::int32_t v = -200; v <= 200; ++v) {
        values.push_back(v);
    }
    // The seed is fixed, but the standard leaves the distribution's algorithm open, so the random
    // values may differ between libraries. The sweep's checks do not depend on particular values.
    std::mt19937 random(2026);
    std::uniform_int_distribution<std::int32_t> any(kMin, kMax);
    for (int i = 0; i < 150; ++i) {
        values.push_back(any(random));
    }
    return values;
}

std::vector<std::int32_t> SampleBases() {
    std::vector<std::int32_t> bases;
    for (std::int32_t b = -40; b <= 40; ++b) {
        if (conversion::HasPositionalNotation(b)) {
            bases.push_back(b);
        }
    }
    // Adds bases beyond 36, whose digits are written apart, and both ends of the range.
    for (const std::int32_t b : {100, -100, 65536, kMax, kMin}) {
        bases.push_back(b);
    }
    return bases;
}

// The value after the last " = " of a cell or term.
std::int64_t Result(const std::string& text) {
    // The text must contain " = ". The last one is taken and its three characters are skipped, so
    // "(-3)⁵ = -243" gives -243.
    return std::stoll(text.substr(text.rfind(" = ") + 3));
}

// Whichever way a number is converted, its check by powers and Horner's scheme are one text; the
// products of the table add up to the number, and the drawing's words list the same terms.
TEST(ToDecimal, AgreesWithTheDivisionIntoTheBaseOverSweeps) {
    const auto values = SampleValues();
    for (const std::int32_t base : SampleBases()) {
        for (const std::int32_t value : values) {
            // Attaches the value and base to each failure in this pass, including those raised
            // inside helper functions.
            SCOPED_TRACE(std::to_string(value) + " in base " + std::to_string(base));
            // Writes the value in the base and reads it back, so the sweep starts from a text, as
            // a conversion to decimal does.
            const auto number = Read(conversion::WrittenDigits(value, base), base);
            const auto lines = ToDecimalLines(number);
            // Exactly three lines are expected because the written digits have no leading zeros to
            // explain. The indexing below relies on this count.
            ASSERT_EQ(lines.size(), 3u);
            EXPECT_EQ(Joined(lines[0]),
                      "Розгорнутий запис: " + conversion::PowersCheckLine(value, base));
            EXPECT_EQ(Joined(lines[1]), "Схема Горнера: " + conversion::HornerLine(value, base));
            EXPECT_EQ(Joined(lines[2]), "Результат: " + std::to_string(value));
            const auto working = conversion::WorkingOf(number);
            for (const auto& line : lines) {
                ExpectRowsOfDigits(line, working.rows.size());
            }
            // The sum is 64 bits wide because the magnitude of kMin is 2147483648.
            std::int64_t sum = 0;
            std::string terms;
            for (const auto& row : ToDecimalRows(working)) {
                sum += Result(row.cells[4]);
                // Cell 3 holds the power, cell 1 the digit's value and cell 4 their product, so
                // each row is recalculated from its own figures.
                EXPECT_EQ(Result(row.cells[3]) * std::stoll(row.cells[1]), Result(row.cells[4]));
                // The working stores its digits from the least significant up, so the place serves
                // as the index although the table runs the other way.
                terms += conversion::TermText(working.rows[row.place], base) + " = " +
                         row.cells[4].substr(row.cells[4].rfind(" = ") + 3) + "; ";
            }
            // The products add up to the magnitude when the working has a minus. With a negative
            // base the terms carry the signs themselves.
            EXPECT_EQ(working.minus ? -sum : sum, value);
            // Looks for the terms as a part of the description, since the digits and places come
            // before them and a note on the minus may follow.
            EXPECT_NE(
                PlacesDescription(working).find(": " + terms + "разом " + std::to_string(sum)),
                std::string::npos)
                << PlacesDescription(working);
            // Ends the sweep at the first failing pair, as a single fault could otherwise be
            // repeated for tens of thousands of pairs.
            if (HasFailure()) {
                return;
            }
        }
    }
}

TEST(ToDecimal, HornersSchemeColoursEachStepByTheDigitItAdds) {
    // Row numbers count from the right, so the leading 3 of 377 has row 2. The step giving 31 adds
    // the middle digit and takes row 1; the arrows have no row.
    const TextPieces expected = {{"3", 2},
                                 {" → ", std::nullopt},
                                 {"3·8 + 7 = 31", 1},
                                 {" → ", std::nullopt},
                                 {"31·8 + 7 = 255", 0}};
    EXPECT_EQ(conversion::HornerPieces(WorkOut(255, 8)), expected);
    // The powers line opens with a plain title piece, which puts the first coloured term at index
    // 1.
    const auto powers = ToDecimalLines(Read("377", 8))[0];
    EXPECT_EQ(powers.front(), (conversion::TextPiece{"Розгорнутий запис: ", std::nullopt}));
    EXPECT_EQ(powers[1], (conversion::TextPiece{"3·8²", 2}));
}

// The number is a plain value here, so the working comes from WorkOut and no text is read.
struct DescriptionCase {
    const char* name;
    std::int32_t number;
    std::int32_t base;
    const char* description;
};

void PrintTo(const DescriptionCase& c, std::ostream* os) {
    *os << c.name;
}

class PlacesDescriptionTest : public testing::TestWithParam<DescriptionCase> {};

TEST_P(PlacesDescriptionTest, ReadsTheDigitsPlacesAndTerms) {
    const auto& c = GetParam();
    EXPECT_EQ(PlacesDescription(WorkOut(c.number, c.base)), c.description);
}

// The total is the sum of the terms, and the signed result follows only if the working has a
// minus. In base -3 the number -234 is -243 + 9, so the sum is already negative and no note is
// needed. For kMin in base 16 the sum is 8·16⁷ = 2147483648, beyond 32 bits, before the minus is
// applied.
const DescriptionCase kDescriptionCases[] = {
    {"octal", 255, 8, "Цифри 3 7 7, розряди 2 1 0: 3·8² = 192; 7·8¹ = 56; 7·8⁰ = 7; разом 255"},
    {"minus", -255, 8,
     "Цифри 3 7 7, розряди 2 1 0: 3·8² = 192; 7·8¹ = 56; 7·8⁰ = 7; разом 255, з мінусом: -255"},
    {"negative_base_values_without_parentheses", -234, -3,
     "Цифри 1 0 0 1 0 0, розряди 5 4 3 2 1 0: 1·(-3)⁵ = -243; 0·(-3)⁴ = 0; 0·(-3)³ = 0; "
     "1·(-3)² = 9; 0·(-3)¹ = 0; 0·(-3)⁰ = 0; разом -234"},
    {"letters", 255, 16, "Цифри F F, розряди 1 0: 15·16¹ = 240; 15·16⁰ = 15; разом 255"},
    {"zero", 0, 2, "Цифри 0, розряди 0: 0·2⁰ = 0; разом 0"},
    {"most_negative_in_base_16", kMin, 16,
     "Цифри 8 0 0 0 0 0 0 0, розряди 7 6 5 4 3 2 1 0: 8·16⁷ = 2147483648; 0·16⁶ = 0; "
     "0·16⁵ = 0; 0·16⁴ = 0; 0·16³ = 0; 0·16² = 0; 0·16¹ = 0; 0·16⁰ = 0; разом 2147483648, з "
     "мінусом: -2147483648"},
};

INSTANTIATE_TEST_SUITE_P(Table, PlacesDescriptionTest, testing::ValuesIn(kDescriptionCases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
