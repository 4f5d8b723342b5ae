/*
 * Checks the drawing that LayOutGroups makes of a regrouping by the relations between its parts,
 * not by fixed coordinates. Each case goes through Regroup, is laid out with two sets of font
 * metrics, and the resulting texts and brackets are compared with the groups they stand for.
 * GroupsLayoutTest holds the shared steps and the checks that apply to any regrouping.
 * GroupsTwoRowsTest reuses those steps for numbers that are both split and joined, where the two
 * rows of root digits must line up.
 */
#include "conversion/groups_layout.h"

#include "conversion/regrouping.h"
#include "written_numbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using conversion::GroupsBracket;
using conversion::GroupsLayout;
using conversion::GroupsMetrics;
using conversion::GroupsPart;
using conversion::GroupsRow;
using conversion::GroupsText;
using conversion::GroupsTextSize;
using conversion::LayOutGroups;
using conversion::Regroup;
using conversion::Regrouping;
using conversion::WrittenNumber;
using test_support::Written;
using test_support::WrittenDigits;

// Slack for floating-point rounding, so that boxes that merely touch do not count as overlapping
// and centres computed in different ways still compare equal.
constexpr double kEpsilon = 1e-9;

// Every character alike, as in a fixed-pitch font.
GroupsMetrics FixedPitch() {
    // "377" is 3 * 0.6 = 1.8 wide in normal size, and small text is 0.7 of that. Counting bytes is
    // enough because digits are plain ASCII.
    return {[](const std::string& text, GroupsTextSize size) {
                return static_cast<double>(text.size()) *
                       (size == GroupsTextSize::Small ? 0.42 : 0.6);
            },
            1.0, 0.7};
}

// A narrow 1 and wide letters, as in a proportional font, on taller lines.
GroupsMetrics Proportional() {
    return {[](const std::string& text, GroupsTextSize size) {
                // Widths add up by character, so equally long texts can differ: "1A" is 1.3 *
                // (0.35 + 0.95) = 1.69 wide, but "11" only 0.91. A layout that took all digits to
                // be equally wide would fail here while passing with the fixed pitch.
                double width = 0;
                for (const char c : text) {
                    width += c == '1' ? 0.35 : c >= 'A' && c <= 'Z' ? 0.95 : 0.6;
                }
                return 1.3 * width * (size == GroupsTextSize::Small ? 0.7 : 1.0);
            },
            1.3, 0.9};
}

// Edges with y growing downwards, so top is the smaller value, as in the layout's own coordinates.
struct Box {
    double left, top, right, bottom;
};

Box BoxOf(const GroupsText& text) {
    return {text.x, text.y, text.x + text.width, text.y + text.height};
}

// The smallest box around the outline and the tick together, so a tick that runs into a digit is
// caught as well.
Box BoxOf(const GroupsBracket& bracket) {
    // Starts from a real point of the outline; starting from zeros would stretch the box to the
    // origin. The outline must therefore have at least one point.
    Box box{bracket.outline[0].x, bracket.outline[0].y, bracket.outline[0].x, bracket.outline[0].y};
    auto hold = [&](const conversion::GroupsPoint& p) {
        box.left = std::min(box.left, p.x);
        box.right = std::max(box.right, p.x);
        box.top = std::min(box.top, p.y);
        box.bottom = std::max(box.bottom, p.y);
    };
    for (const auto& point : bracket.outline) {
        hold(point);
    }
    hold(bracket.tickFrom);
    hold(bracket.tickTo);
    return box;
}

// Two boxes overlap only if they do so in both directions by more than kEpsilon. Spans from 0 to 1
// and from 1 to 2 share an edge and are accepted.
bool Overlap(const Box& a, const Box& b) {
    return a.left < b.right - kEpsilon && b.left < a.right - kEpsilon &&
           a.top < b.bottom - kEpsilon && b.top < a.bottom - kEpsilon;
}

double Centre(const GroupsText& text) {
    return text.x + text.width / 2;
}

// A number, which carries its own base, and the base to convert it to. The expected drawing is not
// stored, since the tests derive it from the Regrouping.
struct LayoutCase {
    const char* name;
    WrittenNumber number;
    std::int32_t to;
};

// Lets GoogleTest print the case name on failure; it has to be in the same namespace as LayoutCase
// to be found.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

// Covers all the shapes of the drawing: only joining (2 to 8), only splitting (8 to 2), and both
// (8 to 16). The last two cases have labels wider than the digits beside them: 1073741823 is 32 to
// the power of 6, less 1, so ten characters label six base 32 digits, and the layout has to make
// room for the label.
const LayoutCase kLayoutCases[] = {
    {"octal_to_hexadecimal", WrittenDigits(8, {3, 7, 7}), 16},
    {"hexadecimal_to_octal", WrittenDigits(16, {15, 15}), 8},
    {"binary_to_octal", WrittenDigits(2, {1, 0, 1, 0, 1}), 8},
    {"binary_to_hexadecimal", WrittenDigits(2, {1, 0, 1, 1, 0, 1}), 16},
    {"octal_to_binary", WrittenDigits(8, {1, 0, 5}), 2},
    {"zero", WrittenDigits(8, {0}), 16},
    {"a_minus", WrittenDigits(8, {3, 7, 7}, true), 16},
    {"largest_binary_to_hexadecimal", Written(2147483647, 2), 16},
    {"smallest_octal_to_hexadecimal", Written(-2147483648LL, 8), 16},
    {"binary_to_64", Written(16272, 2), 64},
    {"64_to_32", Written(4033, 64), 32},
    {"twenty_seven_to_nine", WrittenDigits(27, {1, 26}), 9},
    {"written_digits_wider_than_their_groups", WrittenDigits(1073741824, {1073741823, 5}), 32768},
    {"result_digits_wider_than_their_groups", Written(1073741823, 32), 1073741824},
};

class GroupsLayoutTest : public testing::TestWithParam<LayoutCase> {
  protected:
    // A failed Regroup is recorded, and the test goes on with an empty Regrouping instead of
    // dereferencing an empty optional.
    static Regrouping Regrouped() {
        const auto regrouping = Regroup(GetParam().number, GetParam().to);
        EXPECT_TRUE(regrouping.has_value());
        return regrouping.value_or(Regrouping{});
    }

    // The row's digits of the root from left to right.
    static std::vector<GroupsText> RootDigits(const GroupsLayout& layout, GroupsRow row) {
        std::vector<GroupsText> digits;
        for (const auto& text : layout.texts) {
            if (text.row == row && text.part == GroupsPart::RootDigit) {
                digits.push_back(text);
            }
        }
        // The checks below depend on the order on the page, so the digits are sorted by x and
        // nothing is assumed about the order of layout.texts.
        std::sort(digits.begin(), digits.end(),
                  [](const auto& a, const auto& b) { return a.x < b.x; });
        return digits;
    }

    // Every property has to hold with both sets of metrics, so that nothing passes just because
    // all characters are equally wide.
    static std::vector<GroupsLayout> Layouts(const Regrouping& regrouping) {
        return {LayOutGroups(regrouping, FixedPitch()), LayOutGroups(regrouping, Proportional())};
    }
};

TEST_P(GroupsLayoutTest, NothingOverlapsAndAllIsInside) {
    for (const GroupsLayout& layout : Layouts(Regrouped())) {
        std::vector<Box> boxes;
        for (const auto& text : layout.texts) {
            boxes.push_back(BoxOf(text));
        }
        for (const auto& bracket : layout.brackets) {
            boxes.push_back(BoxOf(bracket));
        }
        // Without this an empty layout would pass, as the loop below would have nothing to check.
        ASSERT_FALSE(boxes.empty());
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_GE(boxes[i].left, 0);
            EXPECT_GE(boxes[i].top, 0);
            EXPECT_LE(boxes[i].right, layout.width);
            EXPECT_LE(boxes[i].bottom, layout.height);
            // Starting at i + 1 compares each pair once and never a box with itself. Texts and
            // brackets are in one list, so a text running into a bracket is found too.
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                EXPECT_FALSE(Overlap(boxes[i], boxes[j])) << "items " << i << " and " << j;
            }
        }
    }
}

// Under a split bracket stand exactly its group's digits, and above it the digit they came from;
// above a join bracket stand exactly its group's digits, and under it the digit they make.
TEST_P(GroupsLayoutTest, EachDigitUnderItsOwnBracket) {
    const Regrouping regrouping = Regrouped();
    for (const GroupsLayout& layout : Layouts(regrouping)) {
        for (const GroupsBracket& bracket : layout.brackets) {
            SCOPED_TRACE(testing::Message()
                         << (bracket.row == GroupsRow::Split ? "split " : "join ")
                         << bracket.group);
            const bool split = bracket.row == GroupsRow::Split;
            // Brackets refer to their group by its index in split or join; at() throws if the
            // index is out of range, so a bad one cannot read past the end.
            const auto& group = (split ? regrouping.split : regrouping.join).at(bracket.group);
            const Box box = BoxOf(bracket);
            std::string digits;
            for (const GroupsText& text : RootDigits(layout, bracket.row)) {
                const bool under = box.left <= text.x && text.x + text.width <= box.right;
                // Checks both directions at once: a digit of this group must lie within the
                // bracket's width, and a digit of any other group must not.
                EXPECT_EQ(under, text.group == bracket.group) << text.text << " at " << text.place;
                if (under) {
                    digits += text.text;
                    EXPECT_TRUE(split ? text.y >= box.bottom : text.y + text.height <= box.top);
                }
            }
            // The digits were collected from left to right, so this checks their order as well as
            // their presence. For an octal 7 that is split, the row must read 111.
            EXPECT_EQ(digits, split ? group.to : group.from);
            std::size_t labels = 0;
            for (const GroupsText& text : layout.texts) {
                // What remains is the label of this group: the written digit above a split
                // bracket, or the resulting digit below a join bracket. Exactly one is expected.
                if (text.row != bracket.row || text.part == GroupsPart::RootDigit ||
                    text.group != bracket.group) {
                    continue;
                }
                ++labels;
                EXPECT_EQ(text.part, split ? GroupsPart::WrittenDigit : GroupsPart::GroupDigit);
                EXPECT_EQ(text.text, split ? group.from : group.to);
                EXPECT_LE(box.left, text.x);
                EXPECT_LE(text.x + text.width, box.right);
                EXPECT_NEAR(Centre(text), bracket.tickTo.x, kEpsilon);
                // The tick must end at the label's near edge, its bottom when splitting and its
                // top when joining. The tolerance of 0.5 leaves room for a small gap, while the
                // centring above is held to kEpsilon.
                EXPECT_NEAR(bracket.tickTo.y, split ? text.y + text.height : text.y, 0.5);
                EXPECT_TRUE(split ? text.y + text.height <= box.top : text.y >= box.bottom);
            }
            EXPECT_EQ(labels, 1U);
        }
        // Together with the checks above this rules out a group left without its bracket.
        EXPECT_EQ(layout.brackets.size(), regrouping.split.size() + regrouping.join.size());
    }
}

// The zeros put in front stand in the leftmost group, drawn lighter and smaller; each place's
// digit stands left of the one below it.
TEST_P(GroupsLayoutTest, JoinGroupsCountedFromTheRight) {
    const Regrouping regrouping = Regrouped();
    // A number that is only split has no join row, so it must stay empty, and the rest of the test
    // would have nothing to index.
    if (regrouping.join.empty()) {
        for (const GroupsLayout& layout : Layouts(regrouping)) {
            EXPECT_TRUE(RootDigits(layout, GroupsRow::Join).empty());
        }
        return;
    }
    const auto n = static_cast<std::size_t>(regrouping.perToDigit);
    for (const GroupsLayout& layout : Layouts(regrouping)) {
        const auto digits = RootDigits(layout, GroupsRow::Join);
        std::string row;
        for (std::size_t i = 0; i < digits.size(); ++i) {
            const GroupsText& digit = digits[i];
            row += digit.text;
            // Places count from 0 at the right, while groups count from 0 at the left. For 10101
            // from 2 to 8 the row is 010101 with n = 3: the first digit has place 5 and group 2 -
            // 1 - 5 / 3 = 0, and the last has place 0 and group 1.
            EXPECT_EQ(digit.place, digits.size() - 1 - i);
            EXPECT_EQ(digit.group, regrouping.join.size() - 1 - digit.place / n);
            // Only the added zeros are light and small. In 010101 that is the first digit; the
            // other zeros belong to the number and are drawn like its other digits.
            const bool padding = i < regrouping.padding;
            EXPECT_EQ(digit.light, padding) << i;
            EXPECT_EQ(digit.size == GroupsTextSize::Small, padding) << i;
            if (i > 0) {
                EXPECT_LE(digits[i - 1].x + digits[i - 1].width, digit.x);
                // Small zeros stand on the line of the others.
                EXPECT_NEAR(digits[i - 1].y + digits[i - 1].height, digit.y + digit.height,
                            kEpsilon);
            }
            if (padding) {
                EXPECT_LT(digit.height, digits.back().height);
            }
        }
        EXPECT_EQ(row, std::string(regrouping.padding, '0') + regrouping.rootDigits);
    }
}

// A split group's zeros in front are lighter; a digit 0 keeps one zero dark.
TEST_P(GroupsLayoutTest, SplitZerosInFrontAreLighter) {
    const Regrouping regrouping = Regrouped();
    if (regrouping.split.empty()) {
        for (const GroupsLayout& layout : Layouts(regrouping)) {
            EXPECT_TRUE(RootDigits(layout, GroupsRow::Split).empty());
        }
        return;
    }
    for (const GroupsLayout& layout : Layouts(regrouping)) {
        for (const GroupsText& digit : RootDigits(layout, GroupsRow::Split)) {
            const std::string& group = regrouping.split.at(digit.group).to;
            // Turns the place, counted from the right of the whole row, into an index from the
            // left of the group. In groups of three, place 5 gives 3 - 1 - 5 % 3 = 0, the first
            // character.
            const std::size_t at = group.size() - 1 - digit.place % group.size();
            const std::size_t zeros = group.find_first_not_of('0');
            // In 001 the first two zeros are light, and in 010 only the first. In 000 nothing but
            // zeros is found, so the condition at + 1 < size keeps the last one dark.
            const bool inFront =
                at + 1 < group.size() && (zeros == std::string::npos || at < zeros);
            EXPECT_EQ(digit.light, inFront) << group << " at " << at;
            // Unlike the zeros added to a join group, these differ only in shade and keep the
            // normal size.
            EXPECT_EQ(digit.size, GroupsTextSize::Normal);
        }
    }
}

// Both rows: the same place in the same column, the split row's leading zeros left of the join
// row's first digit, the split row above.
class GroupsTwoRowsTest : public GroupsLayoutTest {};

// Compares two rows that show the same root digits in different groupings, so a reader can follow
// a digit straight down from one to the other.
TEST_P(GroupsTwoRowsTest, RowsAlignedByPlace) {
    const Regrouping regrouping = Regrouped();
    ASSERT_FALSE(regrouping.split.empty());
    ASSERT_FALSE(regrouping.join.empty());
    for (const GroupsLayout& layout : Layouts(regrouping)) {
        const auto split = RootDigits(layout, GroupsRow::Split);
        const auto join = RootDigits(layout, GroupsRow::Join);
        // The first digit of the number itself, after the zeros added in front. at() throws if the
        // row is shorter than the padding.
        const GroupsText& first = join.at(regrouping.padding);
        std::size_t shared = 0;
        for (const GroupsText& above : split) {
            EXPECT_LE(above.y + above.height, join.front().y);
            // Places past the number's own digits can only be zeros from splitting the first
            // written digit. Octal 100 splits into 001 000 000, but the number has seven binary
            // digits, so places 7 and 8 must be zeros to the left of its leading 1.
            if (above.place >= regrouping.rootDigits.size()) {
                EXPECT_EQ(above.text, "0");
                EXPECT_LE(above.x + above.width, first.x);
            }
            for (const GroupsText& below : join) {
                if (below.place == above.place) {
                    ++shared;
                    EXPECT_NEAR(Centre(above), Centre(below), kEpsilon) << "place " << above.place;
                }
            }
        }
        // Guards against a loop that matched nothing: every place of the shorter row must have a
        // partner. Octal 100 to base 16 has 9 digits above and 8 below, so 8 are shared.
        EXPECT_EQ(shared, std::min(split.size(), join.size()));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, GroupsLayoutTest, testing::ValuesIn(kLayoutCases),
                         [](const auto& row) { return std::string(row.param.name); });

// Only numbers that are both split and joined belong here, because the test asserts that neither
// list is empty. The first rows cover both overhangs: FF to base 8 has an added join zero beyond
// the split row, and octal 100 to base 16 has a split zero beyond the join row.
const LayoutCase kTwoRowsCases[] = {
    {"octal_to_hexadecimal", WrittenDigits(8, {3, 7, 7}), 16},
    {"hexadecimal_to_octal_join_zero_left_of_the_split_row", WrittenDigits(16, {15, 15}), 8},
    {"split_zeros_left_of_the_join_row", WrittenDigits(8, {1, 0, 0}), 16},
    {"zero", WrittenDigits(8, {0}), 16},
    {"smallest_octal_to_hexadecimal", Written(-2147483648LL, 8), 16},
    {"64_to_32", Written(4033, 64), 32},
    {"twenty_seven_to_nine", WrittenDigits(27, {1, 26}), 9},
    {"written_digits_wider_than_their_groups", WrittenDigits(1073741824, {1073741823, 5}), 32768},
};

// A suite of its own, so these cases run only RowsAlignedByPlace; the tests of the parent fixture
// are not repeated for them.
INSTANTIATE_TEST_SUITE_P(Table, GroupsTwoRowsTest, testing::ValuesIn(kTwoRowsCases),
                         [](const auto& row) { return std::string(row.param.name); });

// An empty regrouping must take no space at all, with no margin left over, so the size is compared
// with exactly 0.
TEST(GroupsLayoutEmptyTest, NoGroupsNoDrawing) {
    const GroupsLayout layout = LayOutGroups(Regrouping{}, FixedPitch());
    EXPECT_TRUE(layout.texts.empty());
    EXPECT_TRUE(layout.brackets.empty());
    EXPECT_EQ(layout.width, 0);
    EXPECT_EQ(layout.height, 0);
}

}  // namespace
