/*
 * Makes practice tasks: a level sets the range of numbers and the bases or routes, DrawTask picks
 * from them at random, and MakeTask writes the question and its answer. The caller's generator is
 * the one piece of changing state, and the draws are taken from it in a fixed order, so the same
 * generator state gives the same task. The rest turns topics and levels into titles and names,
 * finds them again by name, and tells which topic a pair of bases belongs to.
 */
#include "conversion/tasks.h"

#include "conversion/conversion.h"
#include "conversion/regrouping.h"
#include "conversion/working.h"
#include "conversion/written_number.h"

#include <cassert>

namespace conversion {
namespace {

// The count of values in a 32-bit draw. It is one more than 32 bits can hold, hence the 64-bit
// type.
constexpr std::uint64_t kDrawSpan = std::uint64_t{1} << 32;

// Both ends are included. Ten is left out because it is already the other side of both decimal
// topics, and a task from 10 to 10 would ask for nothing.
std::vector<std::int32_t> BasesBut10(std::int32_t from, std::int32_t to) {
    std::vector<std::int32_t> bases;
    for (std::int32_t base = from; base <= to; ++base) {
        if (base != 10) {
            bases.push_back(base);
        }
    }
    return bases;
}

std::string Written(std::int32_t number, std::int32_t base) {
    return WorkOut(number, base).digits;
}

std::string TaskText(Topic topic, const std::string& written, std::int32_t from, std::int32_t to) {
    switch (topic) {
        case Topic::FromDecimal:
            return "Переведіть " + written + " у систему числення з основою " + IntegerToText(to) +
                   ".";
        case Topic::ToDecimal:
            return "Переведіть " + written + " із системи числення з основою " +
                   IntegerToText(from) + " у десяткову.";
        case Topic::Groups:
            // Groups leaves the switch for the return below, so the function returns on all paths
            // and the switch needs no default.
            break;
    }
    return "Переведіть " + written + " із системи числення з основою " + IntegerToText(from) +
           " у систему числення з основою " + IntegerToText(to) + ".";
}

}  // namespace

std::string TopicTitle(Topic topic) {
    switch (topic) {
        case Topic::FromDecimal:
            return "З десяткової";
        case Topic::ToDecimal:
            return "У десяткову";
        case Topic::Groups:
            break;
    }
    return "Групами";
}

std::string TopicName(Topic topic) {
    switch (topic) {
        case Topic::FromDecimal:
            return "from-decimal";
        case Topic::ToDecimal:
            return "to-decimal";
        case Topic::Groups:
            break;
    }
    return "groups";
}

// Compares with TopicName itself, so the two can't drift apart; the names must stay distinct, or
// the first match in kTopics would win. The match is exact, and an unknown name gives nothing.
std::optional<Topic> TopicNamed(std::string_view name) {
    for (const Topic topic : kTopics) {
        if (name == TopicName(topic)) {
            return topic;
        }
    }
    return std::nullopt;
}

std::string LevelTitle(Level level) {
    switch (level) {
        case Level::Easy:
            return "Легкий";
        case Level::Medium:
            return "Середній";
        case Level::Hard:
            break;
    }
    return "Складний";
}

std::string LevelName(Level level) {
    switch (level) {
        case Level::Easy:
            return "easy";
        case Level::Medium:
            return "medium";
        case Level::Hard:
            break;
    }
    return "hard";
}

std::optional<Level> LevelNamed(std::string_view name) {
    for (const Level level : kLevels) {
        if (name == LevelName(level)) {
            return level;
        }
    }
    return std::nullopt;
}

// Both ends of the range can be drawn. Medium offers 14 bases, 2 to 16 without 10. Hard offers 43:
// the 34 from 2 to 36 without 10, and the nine from -2 to -10. Hard is also the one level whose
// numbers can be negative, 0 or 1.
TaskRange DecimalRouteRange(Level level) {
    switch (level) {
        case Level::Easy:
            return {2, 255, BasesBut10(2, 9)};
        case Level::Medium:
            return {2, 4095, BasesBut10(2, 16)};
        case Level::Hard:
            break;
    }
    std::vector<std::int32_t> bases = BasesBut10(2, 36);
    for (std::int32_t base = -2; base >= -10; --base) {
        bases.push_back(base);
    }
    return {-9999, 99999, bases};
}

// A harder level keeps the easier routes and adds to them: two, then four, then nine. DrawTask
// picks evenly among them, so adding a route makes the others rarer.
std::vector<GroupRoute> GroupRoutes(Level level) {
    std::vector<GroupRoute> routes = {{2, 8}, {2, 16}};
    if (level == Level::Easy) {
        return routes;
    }
    routes.insert(routes.end(), {{8, 2}, {16, 2}});
    if (level == Level::Medium) {
        return routes;
    }
    routes.insert(routes.end(), {{2, 4}, {4, 2}, {2, 32}, {32, 2}, {4, 16}});
    return routes;
}

// These are 2 to the power 8, 16 and 24, less one: at most 2, 4 or 6 hexadecimal digits, or 8, 16
// or 24 binary ones.
std::int32_t GroupsHighest(Level level) {
    switch (level) {
        case Level::Easy:
            return 255;
        case Level::Medium:
            return 65535;
        case Level::Hard:
            break;
    }
    return 16777215;
}

// Both texts come from the same number, so question and answer can't disagree: 255 from 10 to 8 is
// written "255" and answered "377". The side in base 10 is the integer's plain text, the other
// comes from WorkOut. Nothing here checks that the topic fits the bases.
PracticeTask MakeTask(Topic topic, std::int32_t number, std::int32_t from, std::int32_t to) {
    PracticeTask task;
    task.topic = topic;
    task.number = number;
    task.from = from;
    task.to = to;
    task.written = from == 10 ? IntegerToText(number) : Written(number, from);
    task.text = TaskText(topic, task.written, from, to);
    task.answer = to == 10 ? IntegerToText(number) : Written(number, to);
    return task;
}

std::optional<Topic> TopicOf(std::int32_t from, std::int32_t to) {
    if (from == to || !HasPositionalNotation(from) || !HasPositionalNotation(to)) {
        return std::nullopt;
    }
    if (from == 10) {
        return Topic::FromDecimal;
    }
    if (to == 10) {
        return Topic::ToDecimal;
    }
    // Regroup needs a number, but the question is about the bases alone, so "1" serves as a probe:
    // it is a digit in any base that passed the check above.
    const WrittenNumberRead one = ReadWrittenNumber("1", from);
    const std::optional<Regrouping> groups = one.number ? Regroup(*one.number, to) : std::nullopt;
    // One of the two counts must be 1, so that a digit on one side answers to a whole group on the
    // other. A pair with neither count at 1 gets no topic, even where Regroup accepts it.
    if (groups && (groups->perFromDigit == 1 || groups->perToDigit == 1)) {
        return Topic::Groups;
    }
    return std::nullopt;
}

std::string TaskHeading(const PracticeTask& task) {
    const std::string to = " → система " + IntegerToText(task.to);
    if (task.from == 10) {
        return task.written + to;
    }
    return task.written + " (система " + IntegerToText(task.from) + ")" + to;
}

// Rejection keeps every value equally likely: draws from the top, incomplete run of `bound`
// values are thrown away.
std::uint32_t DrawBelow(std::mt19937& generator, std::uint64_t bound) {
    assert(bound >= 1 && bound <= kDrawSpan);
    // The largest multiple of bound within the span. For 10 it is 4294967290, so the six draws
    // from there to 4294967295 are repeated; otherwise the remainders 0 to 5 would come up
    // slightly more often. A bound of 0 would divide by zero, hence the assert.
    const std::uint64_t limit = kDrawSpan - kDrawSpan % bound;
    std::uint64_t drawn = 0;
    do {
        drawn = static_cast<std::uint64_t>(generator()) & (kDrawSpan - 1);
    } while (drawn >= limit);
    // Limit is more than half the span for any permitted bound, so a draw is more likely kept than
    // repeated. The remainder is below bound and fits 32 bits.
    return static_cast<std::uint32_t>(drawn % bound);
}

std::int32_t DrawBetween(std::mt19937& generator, std::int32_t lowest, std::int32_t highest) {
    assert(lowest <= highest);
    // Counted in 64 bits, with both ends included: -9999 to 99999 gives 109999 values, and the
    // full 32-bit range gives exactly kDrawSpan, the largest bound DrawBelow takes.
    const auto span = static_cast<std::uint64_t>(std::int64_t{highest} - lowest + 1);
    // The sum is also made in 64 bits and ends between lowest and highest, so the cast back loses
    // nothing.
    return static_cast<std::int32_t>(lowest + std::int64_t{DrawBelow(generator, span)});
}

PracticeTask DrawTask(Topic topic, Level level, std::mt19937& generator) {
    if (topic == Topic::Groups) {
        // The number is drawn before the route, as it is before the base below. Swapping the draws
        // would change which task a given seed yields.
        const std::int32_t number = DrawBetween(generator, 2, GroupsHighest(level));
        const std::vector<GroupRoute> routes = GroupRoutes(level);
        const GroupRoute route = routes[DrawBelow(generator, routes.size())];
        return MakeTask(topic, number, route.from, route.to);
    }
    const TaskRange range = DecimalRouteRange(level);
    const std::int32_t number = DrawBetween(generator, range.lowest, range.highest);
    const std::int32_t base = range.bases[DrawBelow(generator, range.bases.size())];
    // Both decimal topics share the range and the draws; the topic decides just which side is 10.
    return topic == Topic::FromDecimal ? MakeTask(topic, number, 10, base)
                                       : MakeTask(topic, number, base, 10);
}

}  // namespace conversion
