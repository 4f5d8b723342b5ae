#pragma once

#include "conversion/regrouping.h"

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// The drawing of a conversion by groups. Split: the written digits in one row, each above a
// bracket over its digits of the root. Join: the digits of the root in one row, each group under a
// bracket, counted from the right, and under each bracket the group's digit. A task with both
// draws the split row above the join row, their digits of the root aligned by place:
//
//   3     7     7
// ┌─┴─┐ ┌─┴─┐ ┌─┴─┐
// 0 1 1 1 1 1 1 1 1
//   1 1 1 1 1 1 1 1
//   └──┬──┘ └──┬──┘
//      F       F
//
// Positions are in the painter's own units, from the widths it measures; nothing here knows about
// fonts or screens.
namespace conversion {

enum class GroupsTextSize {
    Normal,
    Small,  // the zeros put in front of the leftmost group of the join row
};

struct GroupsMetrics {
    std::function<double(const std::string& text, GroupsTextSize size)> width;
    double lineHeight = 1;
    double smallLineHeight = 0.7;
};

enum class GroupsPart {
    WrittenDigit,  // a digit of the base written, above its bracket
    RootDigit,
    GroupDigit,  // a digit of the result, under its bracket
};

enum class GroupsRow { Split, Join };

// A text in a box whose left edge is x and top is y.
struct GroupsText {
    GroupsPart part = GroupsPart::RootDigit;
    GroupsRow row = GroupsRow::Split;
    std::size_t group = 0;  // its index in Regrouping::split or ::join, and so its step colour
    std::size_t place = 0;  // a digit of the root: its place, from 0 at the right
    std::string text;
    GroupsTextSize size = GroupsTextSize::Normal;
    bool light = false;  // a zero put in front
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

struct GroupsPoint {
    double x = 0;
    double y = 0;
};

// A bracket: both ends bent toward the group's digits of the root, and a tick from its middle
// toward the digit the group stands for.
struct GroupsBracket {
    GroupsRow row = GroupsRow::Split;
    std::size_t group = 0;
    std::array<GroupsPoint, 4> outline;  // end, corner, corner, end
    GroupsPoint tickFrom;
    GroupsPoint tickTo;
};

struct GroupsLayout {
    std::vector<GroupsText> texts;
    std::vector<GroupsBracket> brackets;
    double width = 0;
    double height = 0;
};

// Empty (no texts, zero size) for a Regrouping with no groups.
GroupsLayout LayOutGroups(const Regrouping& regrouping, const GroupsMetrics& metrics);

}  // namespace conversion
