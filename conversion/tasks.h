#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

// The kinds of task a learner practises, their levels, and tasks drawn at random for the
// self-check and the task sheets. Texts are UTF-8 with the ASCII minus of the result field.
namespace conversion {

enum class Topic { FromDecimal, ToDecimal, Groups };
enum class Level { Easy, Medium, Hard };

inline constexpr Topic kTopics[] = {Topic::FromDecimal, Topic::ToDecimal, Topic::Groups};
inline constexpr Level kLevels[] = {Level::Easy, Level::Medium, Level::Hard};

// «З десяткової», «У десяткову», «Групами»
std::string TopicTitle(Topic topic);
// from-decimal, to-decimal, groups: for files and command lines
std::string TopicName(Topic topic);
std::optional<Topic> TopicNamed(std::string_view name);

// «Легкий», «Середній», «Складний»
std::string LevelTitle(Level level);
// easy, medium, hard
std::string LevelName(Level level);
std::optional<Level> LevelNamed(std::string_view name);

// The values a task may have and, for the routes through decimal, the other base. No base is
// 10, since «Переведіть 255 у систему числення з основою 10» asks nothing.
struct TaskRange {
    std::int32_t lowest = 0;
    std::int32_t highest = 0;
    std::vector<std::int32_t> bases;
};
TaskRange DecimalRouteRange(Level level);

// One step between a base and a power of it.
struct GroupRoute {
    std::int32_t from = 0;
    std::int32_t to = 0;

    friend bool operator==(const GroupRoute&, const GroupRoute&) = default;
};
std::vector<GroupRoute> GroupRoutes(Level level);
// Values from 2 up to this.
std::int32_t GroupsHighest(Level level);

struct PracticeTask {
    Topic topic = Topic::FromDecimal;
    std::int32_t number = 0;  // the task's value
    std::int32_t from = 10;
    std::int32_t to = 10;
    std::string written;  // the number in base `from`, as the result field writes it
    std::string text;  // «Переведіть 255 у систему числення з основою 8.»
    std::string answer;  // the number in base `to`, as the result field writes it

    friend bool operator==(const PracticeTask&, const PracticeTask&) = default;
};

// Bases with positional notation, values within 32 bits.
PracticeTask MakeTask(Topic topic, std::int32_t number, std::int32_t from, std::int32_t to);

// The topic a conversion between these bases practises: from 10, to 10, or by groups in one step
// (one base the root of the other); none for the rest.
std::optional<Topic> TopicOf(std::int32_t from, std::int32_t to);

// «255 → система 8» from base 10, «377 (система 8) → система 10» otherwise.
std::string TaskHeading(const PracticeTask& task);

// Uniform in 0 .. bound - 1, for 1 <= bound <= 2^32. Written here rather than taken from
// std::uniform_int_distribution, whose draws differ between standard libraries, so that the
// same seed gives the same tasks everywhere.
std::uint32_t DrawBelow(std::mt19937& generator, std::uint64_t bound);
// Uniform in lowest .. highest, lowest <= highest.
std::int32_t DrawBetween(std::mt19937& generator, std::int32_t lowest, std::int32_t highest);

// The value first, then the base or route.
PracticeTask DrawTask(Topic topic, Level level, std::mt19937& generator);

}  // namespace conversion
