/*
 * Checks how a list of command-line arguments becomes either a request or a one-line error. The
 * refusals run as one parameterised test over a table whose rows pair arguments with the exact
 * message expected; accepted lists have their own tests further down. A shared helper supplies the
 * required options without an output file, so a case adds just what it is about.
 */
#include "sheet_tool/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using conversion::Level;
using conversion::Topic;
using sheet_tool::ParseArguments;

// The extra arguments go last, so an option in both lists arrives twice: Args({"--seed", "3"})
// holds --seed 9 and then --seed 3, which is how the option_twice case gets its error.
std::vector<std::string> Args(std::vector<std::string> extra) {
    std::vector<std::string> args = {"--topics", "groups",  "--level", "easy",   "--variants",
                                     "4",        "--tasks", "5",       "--seed", "9"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

struct BadCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string message;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in BadCase's namespace;
// without it a failing row would be printed as raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

class BadOptionTest : public testing::TestWithParam<BadCase> {};

TEST_P(BadOptionTest, IsRefusedWithItsNameAndAcceptedValues) {
    const auto& c = GetParam();
    const auto parsed = ParseArguments(c.arguments);
    EXPECT_FALSE(parsed.request);
    EXPECT_EQ(parsed.error, c.message);
    EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
}

// Has to stay above kBadCases: these strings are filled in at run time, in order of definition
// within the file, and the table joins them into its rows.
const std::string kKnown =
    "; відомі: --csv, --gift, --level, --moodle-xml, --pdf, --seed, --tasks, --title, --topics, "
    "--variants, --help, --no-room, --solutions";
const std::string kTopics =
    "--topics: очікується from-decimal, to-decimal або groups через кому, кожна тема один раз, "
    "а не ";

const BadCase kBadCases[] = {
    {"unknown_option", Args({"--colour", "red", "--pdf", "a.pdf"}),
     "невідомий параметр «\u2068--colour\u2069»" + kKnown},
    {"unknown_topic",
     {"--topics", "groups,binary", "--pdf", "a.pdf"},
     kTopics + "«\u2068groups,binary\u2069»"},
    {"topic_twice", {"--topics", "groups,groups"}, kTopics + "«\u2068groups,groups\u2069»"},
    {"empty_topic", {"--topics", "groups,"}, kTopics + "«\u2068groups,\u2069»"},
    {"unknown_level",
     {"--level", "Easy"},
     "--level: очікується easy, medium або hard, а не «\u2068Easy\u2069»"},
    {"no_variants",
     {"--variants", "0"},
     "--variants: очікується ціле число від 1 до 40, а не «\u20680\u2069»"},
    {"forty_one_variants",
     {"--variants", "41"},
     "--variants: очікується ціле число від 1 до 40, а не «\u206841\u2069»"},
    {"signed_variants",
     {"--variants", "+4"},
     "--variants: очікується ціле число від 1 до 40, а не «\u2068+4\u2069»"},
    {"twenty_one_tasks",
     {"--tasks=21"},
     "--tasks: очікується ціле число від 1 до 20, а не «\u206821\u2069»"},
    {"seed_beyond_32_bits",
     {"--seed", "4294967296"},
     "--seed: очікується ціле число від 0 до 4294967295, а не «\u20684294967296\u2069»"},
    {"seed_beyond_64_bits",
     {"--seed", "99999999999999999999999"},
     "--seed: очікується ціле число від 0 до 4294967295, а не "
     "«\u206899999999999999999999999\u2069»"},
    {"negative_seed",
     {"--seed", "-1"},
     "--seed: очікується ціле число від 0 до 4294967295, а не «\u2068-1\u2069»"},
    {"no_output", Args({"--no-room"}),
     "немає жодного виводу: очікується хоча б один з --pdf, --gift, --moodle-xml, --csv"},
    {"one_file_for_two_outputs", Args({"--gift", "a", "--csv", "a"}),
     "--pdf, --gift, --moodle-xml, --csv: кожен файл лише для одного виводу, а «\u2068a\u2069» "
     "названо "
     "двічі"},
    {"missing_value", Args({"--pdf"}), "--pdf: бракує значення; очікується шлях до файлу"},
    {"empty_path", Args({"--pdf", ""}), "--pdf: очікується шлях до файлу, а не «\u2068\u2069»"},
    {"missing_seed",
     {"--topics", "groups", "--level", "easy", "--variants", "4", "--tasks", "5"},
     "--seed: бракує параметра; очікується ціле число від 0 до 4294967295"},
    {"option_twice", Args({"--seed", "3"}), "--seed: задано двічі"},
    {"flag_with_a_value", Args({"--solutions=yes"}), "--solutions: не бере значення"},
    {"title_with_a_line_break", Args({"--title", "a\n$CATEGORY: b", "--pdf", "a.pdf"}),
     "--title: Назва має бути одним рядком тексту, без керівних символів."},
    {"escape_sequence_shown_safely",
     {"--level", "\x1b[31mhard"},
     "--level: очікується easy, medium або hard, а не «\u2068U+001B[31mhard\u2069»"},
};

// The row's name ends up in the test's name, so it has to be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Options, BadOptionTest, testing::ValuesIn(kBadCases),
                         [](const auto& row) { return std::string(row.param.name); });

// The numbers are the top of their ranges, the counterpart of the refused 41, 21 and 4294967296.
TEST(ParseArguments, ReadsEveryOptionInEitherSpelling) {
    const auto parsed = ParseArguments(
        {"--title=7/8: контрольна", "--topics", "to-decimal,groups,from-decimal", "--level=hard",
         "--variants", "40", "--tasks", "20", "--seed", "4294967295", "--no-room", "--solutions",
         "--pdf", "a.pdf", "--gift=a.txt", "--moodle-xml", "a.xml", "--csv", "a.csv"});
    ASSERT_TRUE(parsed.request) << parsed.error;
    const auto& request = *parsed.request;
    EXPECT_EQ(request.description.title, "7/8: контрольна");
    // The topics keep the order they were typed in, which is not the order the error message lists
    // them in.
    EXPECT_EQ(request.description.topics,
              (std::vector<Topic>{Topic::ToDecimal, Topic::Groups, Topic::FromDecimal}));
    EXPECT_EQ(request.description.level, Level::Hard);
    EXPECT_EQ(request.description.variants, 40);
    EXPECT_EQ(request.description.tasks, 20);
    EXPECT_EQ(request.description.seed, 4294967295u);
    EXPECT_FALSE(request.room);
    EXPECT_TRUE(request.solutions);
    EXPECT_EQ(request.pdf, "a.pdf");
    EXPECT_EQ(request.gift, "a.txt");
    EXPECT_EQ(request.moodleXml, "a.xml");
    EXPECT_EQ(request.csv, "a.csv");
    EXPECT_FALSE(request.help);
}

TEST(ParseArguments, KeepsTheDefaultsOfWhatIsLeftOut) {
    // One output is enough for a request, so the pdf path may stay empty beside --csv.
    const auto parsed = ParseArguments(Args({"--csv", "a.csv"}));
    ASSERT_TRUE(parsed.request) << parsed.error;
    EXPECT_EQ(parsed.request->description.title, "Самостійна робота. Системи числення");
    EXPECT_TRUE(parsed.request->room);
    EXPECT_FALSE(parsed.request->solutions);
    EXPECT_TRUE(parsed.request->pdf.empty());
}

TEST(ParseArguments, HelpNeedsNothingElse) {
    // The required options and an output are absent, so help has to be accepted before they are
    // demanded.
    const auto parsed = ParseArguments({"--help"});
    ASSERT_TRUE(parsed.request);
    EXPECT_TRUE(parsed.request->help);
    EXPECT_NE(sheet_tool::Usage().find("--moodle-xml FILE"), std::string::npos);
}

}  // namespace
