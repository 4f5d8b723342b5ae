/*
 * Checks that text typed by a learner can't put invisible, direction-changing or malformed
 * characters into the messages built from it. Quoted is tested directly with a table. After that,
 * every code point that IsShownAsCode flags is planted in answers and working tables, the checkers
 * are run, and HoldsNoneRaw decodes each message to look for leftovers. The sweep takes its
 * characters from the same predicate that judges the messages, so a separate test fixes sample
 * code points on both sides of that predicate.
 */
#include "conversion/learner_text.h"

#include "conversion/self_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using conversion::CodeText;
using conversion::DecodeText;
using conversion::IsShownAsCode;
using conversion::Quoted;

// U+2068 opens a directional isolate and U+2069 closes it, so right-to-left text inside can't
// reorder the sentence around it.
std::string Isolated(const std::string& text) {
    return "\u2068" + text + "\u2069";
}

struct QuotedCase {
    const char* name;
    std::string text;
    // Holds the expected text without the surrounding isolates, which the test adds through
    // Isolated.
    std::string shown;
};

void PrintTo(const QuotedCase& c, std::ostream* os) {
    *os << c.name;
}

class QuotedTest : public testing::TestWithParam<QuotedCase> {};

TEST_P(QuotedTest, WritesWhatCannotBeSeenAsItsCodeAndIsolatesTheWhole) {
    EXPECT_EQ(Quoted(GetParam().text), Isolated(GetParam().shown));
}

// The limit of twenty counts characters of the input, not of the output. In the last row 19 sevens
// and the first override make twenty, so that override is written out as six characters, and the
// second one gives way to the ellipsis. A byte that doesn't decode is shown as 0xFF, while a
// surrogate spelt in three bytes is shown as one code.
const QuotedCase kQuotedCases[] = {
    {"plain_digits", "377", "377"},
    {"empty", "", ""},
    {"cyrillic_and_letters_kept", "F\u0424\u00E9", "F\u0424\u00E9"},
    {"right_to_left_override", "37\u202E7", "37U+202E7"},
    {"line_separator", "1\u20282", "1U+20282"},
    {"paragraph_separator", "1\u20292", "1U+20292"},
    {"combining_acute", "7\u0301", "7U+0301"},
    {"zero_width_joiner", "1\u200D2", "1U+200D2"},
    {"learners_own_isolates", "\u2068x\u2069", "U+2068xU+2069"},
    {"tab_and_escape", "\t\x1B", "U+0009U+001B"},
    {"delete_and_c1_control", "\x7F\u0085", "U+007FU+0085"},
    {"tag_character_beyond_the_bmp", "1\U000E0041", "1U+E0041"},
    {"letter_beyond_the_bmp_kept", "\U0001D400", "\U0001D400"},
    {"invalid_byte", "3\xFF", "30xFF"},
    {"truncated_sequence", "7\xD0", "70xD0"},
    {"spelt_high_surrogate", "1\xED\xA0\xBD", "1U+D83D"},
    {"spelt_low_surrogate", "\xED\xBF\xBF", "U+DFFF"},
    {"twenty_characters_kept", std::string(20, '7'), std::string(20, '7')},
    {"twenty_first_cut", std::string(21, '7'), std::string(20, '7') + "…"},
    {"codes_count_as_one_character", std::string(19, '7') + "\u202E\u202E",
     std::string(19, '7') + "U+202E…"},
};

INSTANTIATE_TEST_SUITE_P(Cases, QuotedTest, testing::ValuesIn(kQuotedCases),
                         [](const auto& row) { return std::string(row.param.name); });

// Every character a message must not hold raw, with what the learner's text spells it as.
struct Hidden {
    char32_t code;
    std::string utf8;
};

// Encodes by hand with no check for surrogates, because the sweep needs them spelt out: 0xD800
// becomes ED A0 80. An ordinary case is 0x202E, which takes the three-byte branch and gives E2 80
// AE.
std::string Utf8Of(char32_t code) {
    std::string out;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        // Four bytes carry 3, 6, 6 and 6 bits of the code: 0xE0041 gives F3 A0 81 81.
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

// Surrogates spelt as UTF-8 would be, which no valid UTF-8 holds.
std::vector<Hidden> EveryHiddenCharacter() {
    std::vector<Hidden> all;
    for (char32_t code = 0; code <= 0x10FFFF; ++code) {
        if (IsShownAsCode(code)) {
            all.push_back({code, Utf8Of(code)});
        }
    }
    return all;
}

// The message holds no character shown as code except balanced isolates.
testing::AssertionResult HoldsNoneRaw(const std::string& message) {
    // Counts the isolates open at this point of the message; it must never go below zero and must
    // end at zero.
    int depth = 0;
    for (const auto& c : DecodeText(message)) {
        if (!c.valid) {
            return testing::AssertionFailure() << "a byte that is not UTF-8 in «" << message << "»";
        }
        // The isolates are themselves characters shown as code, so they have to be picked out
        // before the IsShownAsCode branch, or each properly quoted text would fail.
        if (c.code == 0x2068) {
            ++depth;
        } else if (c.code == 0x2069) {
            // Checked at each step because a close followed by an open would also end at zero.
            if (--depth < 0) {
                return testing::AssertionFailure()
                       << "an isolate closed twice in «" << message << "»";
            }
        } else if (IsShownAsCode(c.code)) {
            return testing::AssertionFailure() << CodeText(c.code) << " raw in «" << message << "»";
        }
    }
    if (depth != 0) {
        return testing::AssertionFailure() << "an isolate left open in «" << message << "»";
    }
    return testing::AssertionSuccess();
}

TEST(HiddenCharacters, SweepCoversTheCategoriesAndSurrogates) {
    const auto all = EveryHiddenCharacter();
    // If the predicate lost one of these, the sweeps below would skip that character without
    // failing; this list is what would notice.
    for (const char32_t code : {0x0U, 0x9U, 0x7FU, 0x9FU, 0xADU, 0x300U, 0x200BU, 0x200EU, 0x202EU,
                                0x2028U, 0x2029U, 0x2066U, 0xFEFFU, 0xD800U, 0xDFFFU, 0xE0001U}) {
        EXPECT_TRUE(IsShownAsCode(code)) << CodeText(code);
    }
    for (const char32_t code : {0x20U, 0xA0U, 0x30U, 0x41U, 0x424U, 0x2212U, 0xFFFDU, 0x10FFFFU}) {
        EXPECT_FALSE(IsShownAsCode(code)) << CodeText(code);
    }
}

// Each character inside an answer and inside each kind of cell whose message quotes it.
TEST(HiddenCharacters, NoMessageHoldsOneRaw) {
    for (const auto& hidden : EveryHiddenCharacter()) {
        const std::string& c = hidden.utf8;
        // 255 in base 8 is 377, so these are the right answer with the character inside, before or
        // after it, the character alone, and the character behind thirty digits, past the twenty
        // that Quoted keeps.
        const std::vector<std::string> answers = {"37" + c + "7", c, c + "377", "377" + c,
                                                  std::string(30, '7') + c};
        for (const auto& answer : answers) {
            const auto check = conversion::CheckAnswer(255, 8, answer);
            ASSERT_TRUE(HoldsNoneRaw(check.message)) << CodeText(hidden.code);
        }
        // In base 100 the digits are separated by blanks and 12345 is 1 23 45, so here the
        // character splits the middle digit.
        const auto grouped = conversion::CheckAnswer(12345, 100, "1 2" + c + "3 45");
        ASSERT_TRUE(HoldsNoneRaw(grouped.message)) << CodeText(hidden.code);
        // 255 = 31 · 8 + 7, so the cells left untouched hold correct values and the spoilt cell is
        // the one that has to be reported.
        const std::vector<conversion::LearnerRow> tables[] = {
            {{"25" + c + "5", "31", "7", "7"}},
            {{"255", "3" + c + "1", "7", "7"}},
            {{"255", "31", c + "7", "7"}},
            {{"255", "31", "7", "7" + c}},
            {{"255", "31", "7", c}},
        };
        for (const auto& rows : tables) {
            const auto check = conversion::CheckWorking(255, 8, rows);
            ASSERT_TRUE(HoldsNoneRaw(check.message)) << CodeText(hidden.code);
        }
    }
}

TEST(HiddenCharacters, NoMessageHoldsARawByteOrSpeltSurrogate) {
    std::vector<std::string> spelt;
    // None of these bytes is valid UTF-8 when an ASCII digit follows it: each is a lone
    // continuation byte, a lead byte without its continuation, or a byte UTF-8 doesn't use.
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        spelt.emplace_back(1, static_cast<char>(byte));
    }
    // ED followed by A0 to BF is the spelling of the surrogate range, from ED A0 80 for U+D800
    // onwards.
    for (int second = 0xA0; second <= 0xBF; ++second) {
        spelt.push_back(std::string{'\xED', static_cast<char>(second), '\x80'});
    }
    for (const auto& bad : spelt) {
        const auto answer = conversion::CheckAnswer(255, 8, "37" + bad + "7");
        EXPECT_TRUE(HoldsNoneRaw(answer.message));
        const auto working = conversion::CheckWorking(255, 8, {{"25" + bad + "5", "", "", ""}});
        EXPECT_TRUE(HoldsNoneRaw(working.message));
        const auto digit = conversion::CheckWorking(255, 8, {{"255", "31", "7", "7" + bad}});
        EXPECT_TRUE(HoldsNoneRaw(digit.message));
    }
}

// What the learner is told names the character by its code.
TEST(HiddenCharacters, TheMessageNamesTheCharacter) {
    // The position counts characters from 1, so the override after 3 and 7 is character 3 although
    // it takes three bytes.
    const auto answer = conversion::CheckAnswer(255, 8, "37\u202E7");
    EXPECT_NE(answer.message.find("Символ 3 (символ U+202E) — не цифра"), std::string::npos)
        << answer.message;
    const auto cell = conversion::CheckWorking(255, 8, {{"25\u20285", "", "", ""}});
    EXPECT_NE(cell.message.find("«\u206825U+20285\u2069» — не ціле"), std::string::npos)
        << cell.message;
}

}  // namespace
