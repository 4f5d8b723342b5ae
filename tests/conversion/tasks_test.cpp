/*
 * Checks the practice tasks: how a given number and pair of bases are worded and answered, how
 * random ones are drawn for a topic and level, and how topics and levels are named. MakeTask is
 * tested with fixed numbers, while DrawTask is run many times and its results are compared with
 * the declared ranges, bases and routes. The answers are verified through ValueOf, a separate
 * reader of digits. The last tests go down to DrawBelow and DrawBetween, on whose results
 * repeatable tasks depend. Generators are seeded with constants, so each run sees the same draws.
 */
#include "conversion/tasks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using conversion::DecimalRouteRange;
using conversion::DrawBelow;
using conversion::DrawBetween;
using conversion::DrawTask;
using conversion::GroupRoute;
using conversion::GroupRoutes;
using conversion::Level;
using conversion::MakeTask;
using conversion::PracticeTask;
using conversion::Topic;

// The value of digits written in a base, read independently of the conversion under test.
std::int64_t ValueOf(const std::string& written, std::int32_t base) {
    // Only the ASCII minus is recognised, the sign the tasks are expected to print.
    const bool minus = !written.empty() && written[0] == '-';
    // Wider than the 32-bit numbers under test, so a wrong, overlong text is less likely to
    // overflow before the comparison reports it.
    std::int64_t value = 0;
    for (std::size_t i = minus ? 1 : 0; i < written.size(); ++i) {
        const char c = written[i];
        // Letters count from A = 10. A lowercase letter would come out as 42 or more and fail the
        // check against the base, which is at most 36 in these tests.
        const int digit = c >= '0' && c <= '9' ? c - '0' : c - 'A' + 10;
        EXPECT_GE(digit, 0) << written;
        // A negative base uses digits below its magnitude: base -3 has 0, 1 and 2.
        EXPECT_LT(digit, base < 0 ? -base : base) << written;
        // Multiplying by the signed base handles negative bases without a special case: "121112"
        // in base -3 runs 1, -1, 4, -11, 34, -100.
        value = value * base + digit;
    }
    return minus ? -value : value;
}

// The number is the value, not its figures in the source base: 255 from base 8 must be worded as
// 377. The heading repeats those written figures.
struct TextCase {
    const char* name;
    Topic topic;
    std::int32_t number, from, to;
    const char* text;
    const char* answer;
    const char* heading;
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

class TaskTextTest : public testing::TestWithParam<TextCase> {};

// MakeTask gets the topic as an argument, so the last check confirms that the row's own pair of
// bases belongs to that topic.
TEST_P(TaskTextTest, WordsTheTaskAsTheSelfCheckAndAnswersAsTheResultField) {
    const auto& c = GetParam();
    const PracticeTask task = MakeTask(c.topic, c.number, c.from, c.to);
    EXPECT_EQ(task.text, c.text);
    EXPECT_EQ(task.answer, c.answer);
    EXPECT_EQ(conversion::TaskHeading(task), c.heading);
    // Every task's bases practise its own topic.
    EXPECT_EQ(conversion::TopicOf(c.from, c.to), c.topic);
}

// The written digits can be checked by hand: ZZ in base 36 is 35·36 + 35 = 1295, and V in base 32
// is 31, which splits into the five binary digits 11111. A negative base writes -100 without a
// minus, whereas base 16 writes -4095 as -FFF.
const TextCase kTextCases[] = {
    {"from_decimal", Topic::FromDecimal, 255, 10, 8,
     "Переведіть 255 у систему числення з основою 8.", "377", "255 → система 8"},
    {"to_decimal", Topic::ToDecimal, 255, 8, 10,
     "Переведіть 377 із системи числення з основою 8 у десяткову.", "255",
     "377 (система 8) → система 10"},
    {"groups", Topic::Groups, 255, 2, 8,
     "Переведіть 11111111 із системи числення з основою 2 у систему числення з основою 8.", "377",
     "11111111 (система 2) → система 8"},
    {"negative_number_with_ascii_minus", Topic::FromDecimal, -255, 10, 16,
     "Переведіть -255 у систему числення з основою 16.", "-FF", "-255 → система 16"},
    {"negative_base", Topic::FromDecimal, 10, 10, -3,
     "Переведіть 10 у систему числення з основою -3.", "101", "10 → система -3"},
    {"to_decimal_from_a_negative_base", Topic::ToDecimal, -100, -3, 10,
     "Переведіть 121112 із системи числення з основою -3 у десяткову.", "-100",
     "121112 (система -3) → система 10"},
    {"to_decimal_of_a_negative_number", Topic::ToDecimal, -4095, 16, 10,
     "Переведіть -FFF із системи числення з основою 16 у десяткову.", "-4095",
     "-FFF (система 16) → система 10"},
    {"letters_beyond_f", Topic::ToDecimal, 1295, 36, 10,
     "Переведіть ZZ із системи числення з основою 36 у десяткову.", "1295",
     "ZZ (система 36) → система 10"},
    {"splitting", Topic::Groups, 31, 32, 2,
     "Переведіть V із системи числення з основою 32 у систему числення з основою 2.", "11111",
     "V (система 32) → система 2"},
};

INSTANTIATE_TEST_SUITE_P(Texts, TaskTextTest, testing::ValuesIn(kTextCases),
                         [](const auto& row) { return std::string(row.param.name); });

// An empty topic means that the pair belongs to no topic, which is a valid result and not an
// error.
struct TopicCase {
    const char* name;
    std::int32_t from, to;
    std::optional<Topic> topic;
};

void PrintTo(const TopicCase& c, std::ostream* os) {
    *os << c.name;
}

class TopicOfTest : public testing::TestWithParam<TopicCase> {};

TEST_P(TopicOfTest, NamesTheTopicOfEveryPairOfBases) {
    const auto& c = GetParam();
    EXPECT_EQ(conversion::TopicOf(c.from, c.to), c.topic);
}

// Groups need one base to be a power of the other: 16 is 4², and 32 is 2⁵. Bases 8 and 16 are both
// powers of 2, yet neither is a power of the other, so the pair has no topic.
const TopicCase kTopicCases[] = {
    {"from_decimal_to_a_negative_base", 10, -7, Topic::FromDecimal},
    {"to_decimal_from_base_36", 36, 10, Topic::ToDecimal},
    {"grouping_4_to_16", 4, 16, Topic::Groups},
    {"splitting_32_to_2", 32, 2, Topic::Groups},
    {"two_steps_8_to_16", 8, 16, std::nullopt},
    {"unrelated_bases", 3, 5, std::nullopt},
    {"same_base", 10, 10, std::nullopt},
    {"no_positional_notation", 10, 1, std::nullopt},
    {"negative_bases_are_not_grouped", -2, -8, std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Pairs, TopicOfTest, testing::ValuesIn(kTopicCases),
                         [](const auto& row) { return std::string(row.param.name); });

// Both ends of the range are inclusive. Rows for groups leave the bases empty and fill the routes;
// the decimal topics do the opposite.
struct RangeCase {
    const char* name;
    Topic topic;
    Level level;
    std::int32_t lowest, highest;
    std::vector<std::int32_t> bases;  // the other base; for groups unused
    std::vector<GroupRoute> routes;
};

void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << c.name;
}

// Includes both ends. Base 10 is left out because it is already the other side of a decimal task,
// and a task's two bases must differ.
std::vector<std::int32_t> BasesBut10(std::int32_t from, std::int32_t to) {
    std::vector<std::int32_t> bases;
    for (std::int32_t b = from; b <= to; ++b) {
        if (b != 10) {
            bases.push_back(b);
        }
    }
    return bases;
}

// Gives 34 positive and 9 negative bases. Base -10 stays in, since it differs from 10.
std::vector<std::int32_t> HardBases() {
    std::vector<std::int32_t> bases = BasesBut10(2, 36);
    for (std::int32_t b = -10; b <= -2; ++b) {
        bases.push_back(b);
    }
    return bases;
}

// These lists are compared with GroupRoutes as vectors, so the order of the routes counts here,
// not just their presence.
const std::vector<GroupRoute> kEasyRoutes = {{2, 8}, {2, 16}};
const std::vector<GroupRoute> kMediumRoutes = {{2, 8}, {2, 16}, {8, 2}, {16, 2}};
// Each route has a direction: 4 to 16 is listed, 16 to 4 is not.
const std::vector<GroupRoute> kHardRoutes = {{2, 8}, {2, 16}, {8, 2},  {16, 2}, {2, 4},
                                             {4, 2}, {2, 32}, {32, 2}, {4, 16}};

class TaskRangeTest : public testing::TestWithParam<RangeCase> {};

// Many draws: every number in its level's range, every base or route of the level drawn and no
// other, both ends of the range reachable, and every answer the task's value in its base.
TEST_P(TaskRangeTest, DrawsStayInTheLevelAndCoverIt) {
    const auto& c = GetParam();
    // With a constant seed the check for full coverage gives the same result each time on a given
    // build.
    std::mt19937 generator(2024);
    std::set<std::int32_t> bases;
    std::set<std::pair<std::int32_t, std::int32_t>> routes;
    // The two limits start swapped, so the first draw replaces both.
    std::int32_t lowest = std::numeric_limits<std::int32_t>::max();
    std::int32_t highest = std::numeric_limits<std::int32_t>::min();
    for (int i = 0; i < 20000; ++i) {
        const PracticeTask task = DrawTask(c.topic, c.level, generator);
        // Assertions end the test at the first bad draw instead of reporting up to 20000 of them.
        ASSERT_EQ(task.topic, c.topic);
        ASSERT_GE(task.number, c.lowest);
        ASSERT_LE(task.number, c.highest);
        ASSERT_NE(task.from, task.to);
        lowest = std::min(lowest, task.number);
        highest = std::max(highest, task.number);
        if (c.topic == Topic::FromDecimal) {
            ASSERT_EQ(task.from, 10);
            bases.insert(task.to);
        } else if (c.topic == Topic::ToDecimal) {
            ASSERT_EQ(task.to, 10);
            bases.insert(task.from);
        } else {
            routes.insert({task.from, task.to});
        }
        // The question's figures and the answer's figures must both read back to the same number,
        // each in its own base.
        ASSERT_EQ(ValueOf(task.written, task.from), task.number) << task.text;
        ASSERT_EQ(ValueOf(task.answer, task.to), task.number) << task.text;
    }
    if (c.topic == Topic::Groups) {
        std::set<std::pair<std::int32_t, std::int32_t>> expected;
        for (const GroupRoute& r : c.routes) {
            expected.insert({r.from, r.to});
        }
        // Set equality works both ways: it fails on a route that was never drawn and on one that
        // does not belong to the level.
        EXPECT_EQ(routes, expected);
        EXPECT_EQ(GroupRoutes(c.level), c.routes);
    } else {
        EXPECT_EQ(bases, std::set<std::int32_t>(c.bases.begin(), c.bases.end()));
        // The declared bases are compared as a set, so their order is free, unlike that of the
        // group routes.
        const std::vector<std::int32_t> declared = DecimalRouteRange(c.level).bases;
        EXPECT_EQ(std::set<std::int32_t>(declared.begin(), declared.end()), bases);
    }
    // The ranges are small enough at the easy levels for 20000 draws to reach both ends.
    if (c.highest - c.lowest < 1000) {
        // An easy row has 254 values, so 20000 even draws miss one end with a chance near e^-79.
        // With the 4094 values of a medium row it would be almost 1 percent, too much to demand.
        EXPECT_EQ(lowest, c.lowest);
        EXPECT_EQ(highest, c.highest);
    }
}

// Several upper ends are one less than a power of two, which bounds the binary length: 255 needs 8
// digits, 4095 needs 12, 65535 needs 16 and 16777215 needs 24. Negative numbers occur only in the
// hard decimal rows.
const RangeCase kRangeCases[] = {
    {"from_decimal_easy", Topic::FromDecimal, Level::Easy, 2, 255, BasesBut10(2, 9), {}},
    {"from_decimal_medium", Topic::FromDecimal, Level::Medium, 2, 4095, BasesBut10(2, 16), {}},
    {"from_decimal_hard", Topic::FromDecimal, Level::Hard, -9999, 99999, HardBases(), {}},
    {"to_decimal_easy", Topic::ToDecimal, Level::Easy, 2, 255, BasesBut10(2, 9), {}},
    {"to_decimal_medium", Topic::ToDecimal, Level::Medium, 2, 4095, BasesBut10(2, 16), {}},
    {"to_decimal_hard", Topic::ToDecimal, Level::Hard, -9999, 99999, HardBases(), {}},
    {"groups_easy", Topic::Groups, Level::Easy, 2, 255, {}, kEasyRoutes},
    {"groups_medium", Topic::Groups, Level::Medium, 2, 65535, {}, kMediumRoutes},
    {"groups_hard", Topic::Groups, Level::Hard, 2, 16777215, {}, kHardRoutes},
};

INSTANTIATE_TEST_SUITE_P(Levels, TaskRangeTest, testing::ValuesIn(kRangeCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(TaskNames, TopicsAndLevelsReadBackFromTheirNames) {
    const std::array<std::pair<Topic, const char*>, 3> topics = {
        {{Topic::FromDecimal, "from-decimal"},
         {Topic::ToDecimal, "to-decimal"},
         {Topic::Groups, "groups"}}};
    // Each name is checked in both directions, so renaming one side alone fails.
    for (const auto& [topic, name] : topics) {
        EXPECT_EQ(conversion::TopicName(topic), name);
        EXPECT_EQ(conversion::TopicNamed(name), topic);
    }
    const std::array<std::pair<Level, const char*>, 3> levels = {
        {{Level::Easy, "easy"}, {Level::Medium, "medium"}, {Level::Hard, "hard"}}};
    for (const auto& [level, name] : levels) {
        EXPECT_EQ(conversion::LevelName(level), name);
        EXPECT_EQ(conversion::LevelNamed(name), level);
    }
    EXPECT_EQ(conversion::TopicTitle(Topic::FromDecimal), "З десяткової");
    EXPECT_EQ(conversion::TopicTitle(Topic::ToDecimal), "У десяткову");
    EXPECT_EQ(conversion::TopicTitle(Topic::Groups), "Групами");
    EXPECT_EQ(conversion::LevelTitle(Level::Medium), "Середній");
    // Names must match exactly: other case, an underscore for the hyphen, a trailing space or an
    // empty text gives no value.
    for (const char* unknown : {"", "Groups", "from_decimal", "easy ", "легкий"}) {
        EXPECT_FALSE(conversion::TopicNamed(unknown)) << unknown;
        EXPECT_FALSE(conversion::LevelNamed(unknown)) << unknown;
    }
}

// 2^32 = bound + 2^30 for this bound: taking the generator's value modulo the bound without
// throwing any away would make the first third of the range twice as likely as the others.
TEST(DrawBelow, IsUniformWhereTheBoundDoesNotDivideTheGeneratorsRange) {
    std::mt19937 generator(7);
    // The bound is 3221225472, which fits in 32 bits; the 64-bit parameter is there for a bound of
    // 2^32.
    const std::uint64_t bound = std::uint64_t{3} << 30;
    std::array<int, 3> thirds{};
    constexpr int kDraws = 30000;
    for (int i = 0; i < kDraws; ++i) {
        const std::uint32_t drawn = DrawBelow(generator, bound);
        // Must stop the test before the next line, where a value beyond the bound would index past
        // the three counters.
        ASSERT_LT(drawn, bound);
        // The top two bits name the third, 0, 1 or 2, as each third is 2^30 wide.
        ++thirds[drawn >> 30];
    }
    for (const int count : thirds) {
        // Expects 10000 in each third, give or take 1000. A plain modulo would give about 15000,
        // 7500 and 7500, far outside that margin.
        EXPECT_NEAR(count, kDraws / 3, kDraws / 30);
    }
}

TEST(DrawBelow, TakesTheGeneratorsOutputWholeForTheFullRangeAndZeroForOne) {
    std::mt19937 generator(11);
    // The copy starts from the same state, so it predicts each output of the generator.
    std::mt19937 copy = generator;
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(DrawBelow(generator, std::uint64_t{1} << 32), copy());
        EXPECT_EQ(DrawBelow(generator, 1), 0u);
        // A bound of 1 still uses up one output even though the result can only be 0. Without this
        // step the copy would fall behind and the next comparison would fail.
        copy();
    }
}

TEST(DrawBetween, ReachesBothEndsAndNothingOutside) {
    std::mt19937 generator(3);
    std::set<std::int32_t> seen;
    for (int i = 0; i < 1000; ++i) {
        seen.insert(DrawBetween(generator, -2, 2));
    }
    EXPECT_EQ(seen, (std::set<std::int32_t>{-2, -1, 0, 1, 2}));
    // This range holds 2^32 values, one more than a 32-bit width can express, so it tests that the
    // width is computed in a larger type.
    const auto lo = std::numeric_limits<std::int32_t>::min();
    const auto hi = std::numeric_limits<std::int32_t>::max();
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 100; ++i) {
        const std::int32_t drawn = DrawBetween(generator, lo, hi);
        negative = negative || drawn < 0;
        positive = positive || drawn > 0;
    }
    EXPECT_TRUE(negative && positive);
    // A range of one value is allowed and returns that value.
    EXPECT_EQ(DrawBetween(generator, 5, 5), 5);
}

// The standard fixes mt19937's output (1791095845 first for seed 1, and 1791095845 mod 4094
// + 2 = 3599), and the drawing is our own, so these tasks must come out with every standard
// library; a change here changes every sheet a teacher may want to make again.
TEST(DrawTask, GivesTheSameTasksForTheSameSeedOnEveryMachine) {
    std::mt19937 generator(1);
    const std::vector<std::string> expected = {
        "Переведіть 3599 у систему числення з основою 5.",
        "Переведіть 1A2B із системи числення з основою 13 у десяткову.",
        "Переведіть 111111100001111 із системи числення з основою 2 у систему числення з "
        "основою 16."};
    // One generator runs through all three tasks, so each depends on how many outputs the earlier
    // ones used. The order of kTopics matters for the same reason. All results lie in the medium
    // ranges: 1A2B in base 13 is 3924.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(DrawTask(conversion::kTopics[i], Level::Medium, generator).text, expected[i]);
    }
}

}  // namespace
