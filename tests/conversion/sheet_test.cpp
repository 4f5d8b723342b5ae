/*
 * Checks practice sheets by what comes out of them: numerals are evaluated again by a separate
 * reader, exports are compared with literal text, and solution tables with the explanation's own
 * output for the same task. A description built by one helper goes into MakeVariants, and the
 * resulting variants are flattened for comparison, exported as CSV or solved task by task. The
 * answer key, GIFT and Moodle XML tests use hand-made tasks instead, so their expected text can be
 * spelled out. The tests share only constant tables, so they can run in any order.
 */
#include "conversion/sheet.h"

#include "conversion/explanation.h"
#include "conversion/regrouping.h"
#include "conversion/regrouping_explanation.h"
#include "conversion/tasks.h"
#include "conversion/to_decimal.h"
#include "conversion/written_number.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using conversion::Level;
using conversion::PracticeTask;
using conversion::SheetDescription;
using conversion::Topic;
using conversion::Variant;

// Evaluates digits from the left, multiplying by the base before each addition: "-1F" in base 16
// gives 1, then 1·16 + 15 = 31, then -31. It expects valid digits with capital letters and checks
// neither; an empty string gives 0. The 64-bit total leaves room for the magnitude of any 32-bit
// task number.
std::int64_t ValueOf(const std::string& written, std::int32_t base) {
    const bool minus = !written.empty() && written[0] == '-';
    std::int64_t value = 0;
    for (std::size_t i = minus ? 1 : 0; i < written.size(); ++i) {
        const char c = written[i];
        value = value * base + (c >= '0' && c <= '9' ? c - '0' : c - 'A' + 10);
    }
    return minus ? -value : value;
}

SheetDescription Description(std::vector<Topic> topics, Level level, int variants, int tasks,
                             std::uint32_t seed) {
    SheetDescription description;
    description.topics = std::move(topics);
    description.level = level;
    description.variants = variants;
    description.tasks = tasks;
    description.seed = seed;
    return description;
}

// Flattens the variants into one list in sheet order. Variant numbers and boundaries are dropped,
// so two equal lists mean equal questions and answers in equal order, nothing more.
std::vector<std::string> Texts(const std::vector<Variant>& variants) {
    std::vector<std::string> texts;
    for (const Variant& variant : variants) {
        for (const PracticeTask& task : variant.tasks) {
            texts.push_back(task.text + " = " + task.answer);
        }
    }
    return texts;
}

// The order inside each choice matters, because tasks must take the topics in turn. With three
// topics and 20 tasks the last turn is cut short: the first two topics get 7 tasks and the third
// gets 6.
const std::vector<std::vector<Topic>> kTopicChoices = {
    {Topic::FromDecimal},
    {Topic::ToDecimal},
    {Topic::Groups},
    {Topic::Groups, Topic::FromDecimal},
    {Topic::ToDecimal, Topic::Groups, Topic::FromDecimal},
};

// Over seeds, levels and choices of topics, full sheets: the counts asked for, variants
// numbered from 1, topics in turn, no task twice in a variant, every answer the task's value.
TEST(MakeVariants, FullSheetsKeepEveryRuleOverSeedsLevelsAndTopics) {
    for (const Level level : conversion::kLevels) {
        for (const auto& topics : kTopicChoices) {
            // The seeds include both ends of the 32-bit unsigned range.
            for (std::uint32_t seed : {0u, 1u, 77u, 4294967295u}) {
                const auto variants = conversion::MakeVariants(Description(
                    topics, level, conversion::kMostVariants, conversion::kMostTasks, seed));
                // The literals here and for the tasks below also pin the values of kMostVariants
                // and kMostTasks, which a comparison with the constants themselves would not do.
                ASSERT_EQ(variants.size(), 40u);
                for (std::size_t v = 0; v < variants.size(); ++v) {
                    const Variant& variant = variants[v];
                    ASSERT_EQ(variant.number, static_cast<int>(v + 1));
                    ASSERT_EQ(variant.tasks.size(), 20u);
                    // A fresh set for each variant, so the same task may still turn up in two
                    // different variants. The bases are part of the key: one number converted
                    // between other bases counts as another task.
                    std::set<std::tuple<Topic, std::int32_t, std::int32_t, std::int32_t>> seen;
                    for (std::size_t m = 0; m < variant.tasks.size(); ++m) {
                        const PracticeTask& task = variant.tasks[m];
                        EXPECT_EQ(task.topic, topics[m % topics.size()]) << task.text;
                        EXPECT_TRUE(
                            seen.insert({task.topic, task.number, task.from, task.to}).second)
                            << "repeated in variant " << variant.number << ": " << task.text;
                        // Both numerals are tied to the same number, each read in its own base, so
                        // a wrong question is caught as well as a wrong answer.
                        EXPECT_EQ(ValueOf(task.written, task.from), task.number) << task.text;
                        EXPECT_EQ(ValueOf(task.answer, task.to), task.number) << task.text;
                    }
                }
            }
        }
    }
}

// Repeating the call also shows that nothing carried over from an earlier call changes the sheet.
TEST(MakeVariants, TheSameDescriptionGivesTheSameSheetWhateverTheTitle) {
    SheetDescription description =
        Description({Topic::Groups, Topic::ToDecimal}, Level::Hard, 12, 7, 123456789);
    const auto first = Texts(conversion::MakeVariants(description));
    EXPECT_EQ(Texts(conversion::MakeVariants(description)), first);
    description.title = "Контрольна 8-Б";
    EXPECT_EQ(Texts(conversion::MakeVariants(description)), first);
}

TEST(MakeVariants, EverySeedGivesItsOwnSheet) {
    // Equal sheets collapse into one element, so a size of 200 means that no two of these
    // neighbouring seeds gave the same six tasks.
    std::set<std::vector<std::string>> sheets;
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
        sheets.insert(Texts(conversion::MakeVariants(
            Description({Topic::FromDecimal}, Level::Medium, 2, 3, seed))));
    }
    EXPECT_EQ(sheets.size(), 200u);
}

// A sheet of more variants begins with the variants of a smaller one: a teacher who adds
// pupils keeps the variants already handed out.
TEST(MakeVariants, MoreVariantsKeepTheFirstOnes) {
    const auto few = conversion::MakeVariants(Description({Topic::Groups}, Level::Easy, 3, 5, 9));
    const auto many = conversion::MakeVariants(Description({Topic::Groups}, Level::Easy, 30, 5, 9));
    // The braces build a temporary vector from the first 3 of the 30 variants, giving 15 texts on
    // each side. They agree only if the total number of variants has no influence on the earlier
    // ones.
    EXPECT_EQ(Texts(few), Texts({many.begin(), many.begin() + 3}));
}

// The name becomes part of the test's name, so it must be unique and use only letters, digits and
// underscores. The title is a std::string so that it can hold a zero byte.
struct TitleCase {
    const char* name;
    std::string title;
    bool accepted;
};

// GoogleTest finds this overload by argument type and shows the case name in its output instead of
// the raw bytes of the struct.
void PrintTo(const TitleCase& c, std::ostream* os) {
    *os << c.name;
}

class TitleFaultTest : public testing::TestWithParam<TitleCase> {};

TEST_P(TitleFaultTest, AcceptsOneLineOfText) {
    const auto& c = GetParam();
    // An empty fault means the title is accepted. The wording of a refusal is not checked.
    EXPECT_EQ(conversion::TitleFault(c.title).empty(), c.accepted);
}

// The zero-byte case passes its length, 3, because construction from a plain literal would stop
// after "a". U+2028 breaks a line although it is not an ASCII control character, and the byte 0xFF
// cannot occur in UTF-8.
const TitleCase kTitleCases[] = {
    {"default", "Самостійна робота. Системи числення", true},
    {"specials", "7/8 клас: {ключ} ~ = #", true},
    {"empty", "", false},
    {"spaces_only", "   ", false},
    {"line_feed", "Контрольна\n$CATEGORY: інше", false},
    {"carriage_return", "a\rb", false},
    {"tab", "a\tb", false},
    {"nul", std::string("a\0b", 3), false},
    {"delete", "a\x7f", false},
    {"line_separator", "a\u2028b", false},
    {"broken_utf8", "a\xff", false},
};

INSTANTIATE_TEST_SUITE_P(Titles, TitleFaultTest, testing::ValuesIn(kTitleCases),
                         [](const auto& row) { return std::string(row.param.name); });

// One variant of two tasks, whose texts are known: 255 into 8 and back.
std::vector<Variant> TwoKnownTasks() {
    // The variant is number 3 though it stands first, so an export that counted positions instead
    // of reading the number would fail. The second task is written -1F.
    return {Variant{3,
                    {conversion::MakeTask(Topic::FromDecimal, 255, 10, 8),
                     conversion::MakeTask(Topic::ToDecimal, -31, 16, 10)}}};
}

TEST(AnswerKey, NumbersEachVariantsAnswersAsItsTasks) {
    auto variants = TwoKnownTasks();
    // A second variant shows the blank line between blocks and the task numbers starting again
    // from 1.
    variants.push_back(Variant{4, {conversion::MakeTask(Topic::Groups, 255, 2, 16)}});
    EXPECT_EQ(conversion::AnswerKeyText(variants),
              "Відповіді\n\nВаріант 3\n1. 377   2. -31\n\nВаріант 4\n1. FF\n");
}

TEST(Gift, WritesACategoryPerVariantAndOneShortAnswerQuestionPerTask) {
    SheetDescription description;
    description.title = "Самостійна робота";
    EXPECT_EQ(conversion::GiftText(description, TwoKnownTasks()),
              "$CATEGORY: Самостійна робота/Варіант 3\n\n"
              "::В3-1:: Переведіть 255 у систему числення з основою 8. {=377}\n\n"
              "::В3-2:: Переведіть -1F із системи числення з основою 16 у десяткову. {=-31}\n\n");
}

TEST(Gift, EscapesEverySpecialCharacterAndDoublesTheTitlesSlash) {
    SheetDescription description;
    description.title = "a~b=c#d{e}f:g/h\\i";
    const std::string gift = conversion::GiftText(description, TwoKnownTasks());
    // Only the category line is compared. A single slash separates category levels, so one inside
    // the title is doubled, while the backslash passes through unchanged.
    EXPECT_EQ(gift.substr(0, gift.find('\n')),
              "$CATEGORY: a\\~b\\=c\\#d\\{e\\}f\\:g//h\\i/Варіант 3");
    // GiftEscaped leaves the slash alone; the doubling belongs to the category path, not to
    // question text.
    EXPECT_EQ(conversion::GiftEscaped("~=#{}:/-"), "\\~\\=\\#\\{\\}\\:/-");
    EXPECT_EQ(conversion::GiftEscaped("Переведіть 1A"), "Переведіть 1A");
}

TEST(MoodleXml, EscapesTheTitleAndHoldsEachTaskOnce) {
    SheetDescription description;
    description.title = "<a & b>/\"c\"";
    const std::string xml = conversion::MoodleXmlText(description, TwoKnownTasks());
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n", 0), 0u);
    EXPECT_NE(xml.find("<text>$course$/&lt;a &amp; b&gt;//&quot;c&quot;/Варіант 3</text>"),
              std::string::npos);
    for (const char* piece :
         {"<question type=\"category\">", "<name>\n      <text>В3-1</text>",
          "<name>\n      <text>В3-2</text>",
          "<questiontext format=\"plain_text\">\n      <text>Переведіть 255 у систему числення "
          "з основою 8.</text>",
          "<answer fraction=\"100\" format=\"plain_text\">\n      <text>-31</text>"}) {
        // Equal first and last positions rule out a second occurrence, but they are also equal
        // when the piece is absent, hence the check that follows.
        EXPECT_EQ(xml.find(piece), xml.rfind(piece)) << piece;
        EXPECT_NE(xml.find(piece), std::string::npos) << piece;
    }
    EXPECT_EQ(xml.substr(xml.size() - 8), "</quiz>\n");
}

// Every record of a full sheet: CRLF, five fields (no text holds a comma), the header first.
TEST(Csv, WritesOneRecordPerTaskAfterTheHeader) {
    const auto variants = conversion::MakeVariants(
        Description({Topic::FromDecimal, Topic::ToDecimal, Topic::Groups}, Level::Hard, 40, 20, 5));
    const std::string csv = conversion::CsvText(variants);
    // The three bytes before the header are the UTF-8 byte order mark. The literal works unsplit
    // because "v" is not a hexadecimal digit and so ends the last escape.
    ASSERT_EQ(csv.rfind("\xEF\xBB\xBFvariant,task,topic,question,answer\r\n", 0), 0u);
    std::vector<std::string> records;
    // Starts after the three-byte mark and steps over each CRLF. The last record needs its CRLF
    // too; without the assertion, adding 2 to npos would wrap round to 1 and the loop would never
    // end.
    for (std::size_t at = 3; at < csv.size();) {
        const std::size_t end = csv.find("\r\n", at);
        ASSERT_NE(end, std::string::npos);
        records.push_back(csv.substr(at, end - at));
        at = end + 2;
    }
    // The header plus 800 tasks.
    ASSERT_EQ(records.size(), 1u + 40 * 20);
    for (std::size_t i = 1; i < records.size(); ++i) {
        std::vector<std::string> fields;
        std::stringstream stream(records[i]);
        // getline yields no field after a final comma, so an empty answer would leave four fields
        // and fail the count below.
        for (std::string field; std::getline(stream, field, ',');) {
            fields.push_back(field);
        }
        ASSERT_EQ(fields.size(), 5u) << records[i];
        // Record 0 is the header, so record 21 is task 0 of the variant at index 1.
        const Variant& variant = variants[(i - 1) / 20];
        const PracticeTask& task = variant.tasks[(i - 1) % 20];
        EXPECT_EQ(fields[0], std::to_string(variant.number));
        EXPECT_EQ(fields[1], std::to_string((i - 1) % 20 + 1));
        EXPECT_EQ(fields[2], conversion::TopicName(task.topic));
        EXPECT_EQ(fields[3], task.text);
        EXPECT_EQ(fields[4], task.answer);
        // Splitting at CRLF would let a lone line feed through, so it is looked for separately.
        EXPECT_EQ(records[i].find('\n'), std::string::npos);
    }
}

std::string TabJoined(const std::vector<std::string>& cells) {
    std::string text;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        text += (i == 0 ? "" : "\t") + cells[i];
    }
    return text + "\n";
}

// The tables as the explanation copies them: its title line when it has one, the header, rows.
std::string Copied(const std::vector<conversion::SolutionTable>& tables) {
    std::string text;
    for (const auto& table : tables) {
        // A table without a title adds no blank line in its place.
        if (!table.title.empty()) {
            text += table.title + "\n";
        }
        text += TabJoined(table.header);
        for (const auto& row : table.rows) {
            text += TabJoined(row);
        }
    }
    return text;
}

// Every topic's tables hold the same cells, tab-separated, as the explanation's «Копіювати
// таблицю» gives for that task, over every task of full sheets at every level.
TEST(SolutionTables, AreTheExplanationsTablesOfEveryTask) {
    for (const Level level : conversion::kLevels) {
        const auto variants = conversion::MakeVariants(Description(
            {Topic::FromDecimal, Topic::ToDecimal, Topic::Groups}, level, 40, 20, 2026));
        for (const Variant& variant : variants) {
            for (const PracticeTask& task : variant.tasks) {
                const auto tables = conversion::SolutionTablesOf(task);
                ASSERT_FALSE(tables.empty()) << task.text;
                // The explanation works from digits, so the task's numeral is parsed back first
                // and shown to mean the same number before any tables are compared.
                const auto read = conversion::ReadWrittenNumber(task.written, task.from);
                ASSERT_TRUE(read.number) << task.text;
                ASSERT_EQ(read.number->value, task.number) << task.text;
                std::string expected;
                if (task.topic == Topic::FromDecimal) {
                    expected = conversion::DivisionTable(task.number, task.to);
                } else if (task.topic == Topic::ToDecimal) {
                    expected = conversion::ToDecimalTable(conversion::WorkingOf(*read.number));
                } else {
                    const auto regrouping = conversion::Regroup(*read.number, task.to);
                    // Regroup may return nothing, so its result is tested before it is
                    // dereferenced.
                    ASSERT_TRUE(regrouping) << task.text;
                    expected = conversion::RegroupingTablesText(*regrouping);
                }
                ASSERT_EQ(Copied(tables), expected) << task.text;
            }
        }
    }
}

// 255 in base 8, there and back, and 11111111 into base 8 by triads.
TEST(SolutionTables, HoldTheWorkingOfKnownTasks) {
    using Rows = std::vector<std::vector<std::string>>;
    const auto division =
        conversion::SolutionTablesOf(conversion::MakeTask(Topic::FromDecimal, 255, 10, 8));
    ASSERT_EQ(division.size(), 1u);
    // The first row is 255 = 31·8 + 7. Each quotient is divided in the next row until it reaches
    // 0, and the digits read upwards give 377. The parentheses keep the macro from splitting its
    // argument at the commas inside the braces.
    EXPECT_EQ(division[0].rows, (Rows{{"1", "255", "8", "31", "7", "7", "0"},
                                      {"2", "31", "8", "3", "7", "7", "1"},
                                      {"3", "3", "8", "0", "3", "3", "2"}}));
    const auto powers =
        conversion::SolutionTablesOf(conversion::MakeTask(Topic::ToDecimal, 255, 8, 10));
    ASSERT_EQ(powers.size(), 1u);
    // The leftmost digit of 377 comes first, with power 2. The three products, 192 + 56 + 7, add
    // up to 255.
    EXPECT_EQ(powers[0].rows.front(),
              (std::vector<std::string>{"3", "3", "2", "8² = 64", "3·64 = 192"}));
    EXPECT_EQ(powers[0].rows.size(), 3u);
    const auto groups =
        conversion::SolutionTablesOf(conversion::MakeTask(Topic::Groups, 255, 2, 8));
    ASSERT_EQ(groups.size(), 1u);
    // Eight binary digits do not divide evenly into threes, so the leftmost group is padded with a
    // zero: 011 111 111 gives 377.
    EXPECT_EQ(groups[0].rows, (Rows{{"011", "3"}, {"111", "7"}, {"111", "7"}}));
}

}  // namespace
