/*
 * Describes a finished regrouping in Ukrainian: the rule behind it, tables of its groups, the
 * result in pieces tied to those groups, and a description of the drawing in words. The texts are
 * built from the root, the exponents and the groups alone, and nothing is converted again. Whether
 * a split or a join is mentioned depends on its exponent being above 1 or its list of groups being
 * filled, so a one-step conversion gets one half of each text. Small helpers keep nouns, number
 * words and digits beyond base 36 consistent among the texts.
 */
#include "conversion/regrouping_explanation.h"

#include "conversion/conversion.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace conversion {
namespace {

constexpr std::string_view kArrow = " → ";

// The regrouping keeps the root and the exponents but not the two bases, so they are recovered
// here: root 2 and exponent 4 give 16. An exponent of 0 gives 1.
std::int64_t Power(std::int64_t root, int exponent) {
    std::int64_t power = 1;
    for (int i = 0; i < exponent; ++i) {
        power *= root;
    }
    return power;
}

std::int64_t FromBase(const Regrouping& regrouping) {
    return Power(regrouping.root, regrouping.perFromDigit);
}

std::int64_t ToBase(const Regrouping& regrouping) {
    return Power(regrouping.root, regrouping.perToDigit);
}

// The form of a noun after a count: 1 цифра, 2 цифри, 5 цифр, 11 цифр, 21 цифра.
std::string_view Agreed(std::size_t count, std::string_view one, std::string_view few,
                        std::string_view many) {
    const std::size_t last = count % 10;
    const std::size_t lastTwo = count % 100;
    // The last digit decides, except for 11 to 14, which take the form for many: 21 goes with 1
    // and 22 with 2, but 11 and 12 go with 5.
    if (last == 1 && lastTwo != 11) {
        return one;
    }
    if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) {
        return few;
    }
    return many;
}

// A count of digits in words, in the feminine that «цифра» takes: "одна", "дві", "п'ять".
std::string CountInWords(std::size_t count) {
    // Indexed by the count itself. The empty entry at 0 only keeps the others in place, since a
    // count of 0 is written in figures and a round ten adds no unit.
    static constexpr std::array<std::string_view, 20> kUnits = {"",
                                                                "одна",
                                                                "дві",
                                                                "три",
                                                                "чотири",
                                                                "п'ять",
                                                                "шість",
                                                                "сім",
                                                                "вісім",
                                                                "дев'ять",
                                                                "десять",
                                                                "одинадцять",
                                                                "дванадцять",
                                                                "тринадцять",
                                                                "чотирнадцять",
                                                                "п'ятнадцять",
                                                                "шістнадцять",
                                                                "сімнадцять",
                                                                "вісімнадцять",
                                                                "дев'ятнадцять"};
    // The first two entries are empty because counts below 20 are taken whole from kUnits.
    static constexpr std::array<std::string_view, 10> kTens = {
        "",          "",          "двадцять", "тридцять",   "сорок",
        "п'ятдесят", "шістдесят", "сімдесят", "вісімдесят", "дев'яносто"};
    // Counts that the two tables do not cover are written in figures, which also keeps the indexes
    // below in range.
    if (count == 0 || count >= 100) {
        return std::to_string(count);
    }
    if (count < 20) {
        return std::string(kUnits[count]);
    }
    // Tens and units are separate words: 21 gives "двадцять одна", and 30 stops after "тридцять".
    std::string words(kTens[count / 10]);
    if (count % 10 != 0) {
        words += ' ';
        words += kUnits[count % 10];
    }
    return words;
}

std::string Digits(std::size_t count) {
    // The number word and the noun are chosen from the same count, so they agree: 2 gives "дві
    // цифри" and 5 gives "п'ять цифр".
    return CountInWords(count) + " " + std::string(Agreed(count, "цифра", "цифри", "цифр"));
}

// Binary digits by three and by four have names of their own.
std::string GroupName(const Regrouping& regrouping, int count) {
    // The names belong to binary digits, so groups of three or four digits of another root get
    // none.
    if (regrouping.root != 2) {
        return {};
    }
    return count == 3 ? " (тріада)" : count == 4 ? " (тетрада)" : "";
}

std::string PowerOfRoot(std::int64_t base, const Regrouping& regrouping, int exponent) {
    return std::to_string(base) + " = " + std::to_string(regrouping.root) + Superscript(exponent);
}

// Phrased from one written digit to its group, the direction of the split; JoinRule goes from a
// group to one digit. For 8 and root 2 it says that a digit of base 8 is three digits of base 2.
std::string SplitRule(const Regrouping& regrouping) {
    const auto m = static_cast<std::size_t>(regrouping.perFromDigit);
    return "кожна цифра системи " + std::to_string(FromBase(regrouping)) + " — " + Digits(m) +
           " системи " + std::to_string(regrouping.root) +
           GroupName(regrouping, regrouping.perFromDigit);
}

std::string JoinRule(const Regrouping& regrouping) {
    const auto n = static_cast<std::size_t>(regrouping.perToDigit);
    // The word for "each" must agree with the count as well, so it goes through Agreed: singular
    // for 21, plural for 3 or 5.
    return std::string(Agreed(n, "кожна ", "кожні ", "кожні ")) + Digits(n) + " системи " +
           std::to_string(regrouping.root) + " — одна цифра системи " +
           std::to_string(ToBase(regrouping)) + GroupName(regrouping, regrouping.perToDigit);
}

// Both kinds of group fit the same two columns, as `from` is what is read and `to` what it becomes
// in either step. The title stays empty here, because it depends on how many tables there are.
RegroupingTable Table(std::vector<std::string> header, const std::vector<DigitGroup>& groups) {
    RegroupingTable table;
    table.header = std::move(header);
    for (const auto& group : groups) {
        table.rows.push_back({group.from, group.to});
    }
    return table;
}

// The value of a group of digits of the root, each one character.
std::int64_t GroupValue(const std::string& group, std::int64_t root) {
    std::int64_t value = 0;
    for (const char c : group) {
        // The digits come before the letters in the character set, so one comparison tells them
        // apart. With root 16, "1A" gives 1 * 16 + 10 = 26.
        value = value * root + (c <= '9' ? c - '0' : c - 'A' + 10);
    }
    return value;
}

// As the result field writes a digit, except that beyond base 36 it is read as its decimal value.
std::string SpokenDigit(const std::string& digit, const std::string& rootGroup,
                        const Regrouping& regrouping, std::int64_t base) {
    // The value is worked out from the root digits, as the digit's own text may be a letter: in
    // base 64 the group "001010" is spoken as "10" and not as "A".
    return base > 36 ? std::to_string(GroupValue(rootGroup, regrouping.root)) : digit;
}

// Lists each digit with its group, in the order they are written: for 37 in base 8 the list is "3
// → 011, 7 → 111".
std::string SplitDescription(const Regrouping& regrouping) {
    const std::int64_t from = FromBase(regrouping);
    std::string text = "Кожна цифра по " + std::to_string(regrouping.perFromDigit) + ": ";
    for (std::size_t i = 0; i < regrouping.split.size(); ++i) {
        const DigitGroup& group = regrouping.split[i];
        if (i > 0) {
            text += ", ";
        }
        // In a split the group of root digits is `to`; in a join it is `from`, so the first two
        // arguments change places there.
        text += SpokenDigit(group.from, group.to, regrouping, from);
        text += kArrow;
        text += group.to;
    }
    return text;
}

std::string JoinDescription(const Regrouping& regrouping) {
    const std::int64_t to = ToBase(regrouping);
    std::string groups, digits;
    for (const DigitGroup& group : regrouping.join) {
        // Both lists grow by one entry per turn, so testing one of them is enough to place the
        // spaces in both.
        if (!groups.empty()) {
            groups += ' ';
            digits += ' ';
        }
        groups += group.from;
        // The digits are kept apart by spaces, as the groups are, so that the two lists can be
        // matched entry by entry.
        digits += SpokenDigit(group.to, group.from, regrouping, to);
    }
    std::string text = "Групи по " + std::to_string(regrouping.perToDigit) +
                       " справа наліво: " + groups + std::string(kArrow) + digits;
    // The groups above already contain the added zeros; this tells a reader who cannot see the
    // drawing how many of their digits were not in the number.
    if (regrouping.padding > 0) {
        text += ", зліва дописано нулів: " + std::to_string(regrouping.padding);
    }
    return text;
}

}  // namespace

std::string RegroupingRuleLine(const Regrouping& regrouping) {
    // Filled in step, so the powers and the rules come in the same order on the two sides of the
    // colon. Regroup refuses equal bases, so the two exponents differ and at least one is above 1,
    // which leaves neither side empty.
    std::vector<std::string> powers, halves;
    if (regrouping.perFromDigit > 1) {
        powers.push_back(PowerOfRoot(FromBase(regrouping), regrouping, regrouping.perFromDigit));
        halves.push_back(SplitRule(regrouping));
    }
    // From 8 to 16 both conditions hold and the line names 8 and 16 as powers of 2; from 2 to 16
    // only this one does.
    if (regrouping.perToDigit > 1) {
        powers.push_back(PowerOfRoot(ToBase(regrouping), regrouping, regrouping.perToDigit));
        halves.push_back(JoinRule(regrouping));
    }
    std::string line;
    for (std::size_t i = 0; i < powers.size(); ++i) {
        // The separator goes before an entry and not after it, so a line with a single half has no
        // stray comma.
        line += (i > 0 ? ", " : "") + powers[i];
    }
    line += ": ";
    for (std::size_t i = 0; i < halves.size(); ++i) {
        line += (i > 0 ? ", " : "") + halves[i];
    }
    return line + ".";
}

std::vector<RegroupingTable> RegroupingTables(const Regrouping& regrouping) {
    std::vector<RegroupingTable> tables;
    // The split comes first, as its root digits are what the join then groups. The two headers are
    // mirrored because a digit is the input of one step and the output of the other.
    if (!regrouping.split.empty()) {
        tables.push_back(Table({"Цифра", "Група"}, regrouping.split));
    }
    if (!regrouping.join.empty()) {
        tables.push_back(Table({"Група", "Цифра"}, regrouping.join));
    }
    // Steps are numbered only when there are two; a single table keeps an empty title, which
    // RegroupingTablesText takes as a sign to leave the title line out.
    if (tables.size() > 1) {
        for (std::size_t i = 0; i < tables.size(); ++i) {
            tables[i].title = "Крок " + std::to_string(i + 1);
        }
    }
    return tables;
}

// Built from the same tables that RegroupingTables returns, so the text has the same rows in the
// same order, with a header line before the rows of each table.
std::string RegroupingTablesText(const Regrouping& regrouping) {
    std::string text;
    for (const RegroupingTable& table : RegroupingTables(regrouping)) {
        if (!table.title.empty()) {
            text += table.title + "\n";
        }
        text += TabLine(table.header);
        for (const auto& row : table.rows) {
            text += TabLine(row);
        }
    }
    return text;
}

std::string PaddingLine(const Regrouping& regrouping) {
    const std::size_t zeros = regrouping.padding;
    // An empty text means that the leftmost group was already full, or that there was no join, and
    // RegroupingLines then leaves the line out.
    if (zeros == 0) {
        return {};
    }
    // The zeros are counted in figures because CountInWords gives feminine forms, which do not fit
    // the masculine "нуль"; the noun still has to agree, so 1 gives "нуль" and 2 "нулі".
    return "Зліва дописано " + std::to_string(zeros) + " " +
           std::string(Agreed(zeros, "нуль", "нулі", "нулів")) + ", щоб у першій групі було " +
           Digits(static_cast<std::size_t>(regrouping.perToDigit)) + ".";
}

// Cuts the result so that each digit carries the index of its group in `join`, while the label,
// the minus and the spaces carry none.
TextPieces RegroupingResultPieces(const Regrouping& regrouping) {
    TextPieces pieces = {{"Результат: ", std::nullopt}};
    // Without a join the result is the root digits themselves and has no groups to refer to, so it
    // goes out as one piece, its minus included.
    if (regrouping.join.empty()) {
        pieces.push_back({regrouping.digits, std::nullopt});
        return pieces;
    }
    // The groups hold the magnitude alone, so the sign has to be taken from the finished digits.
    if (regrouping.digits.starts_with('-')) {
        pieces.push_back({"-", std::nullopt});
    }
    const std::int64_t to = ToBase(regrouping);
    for (std::size_t i = 0; i < regrouping.join.size(); ++i) {
        const DigitGroup& group = regrouping.join[i];
        // Beyond base 36 a digit may take several characters, and without a space 1 and 37 would
        // read as 137. Up to 36 each digit is one character and they stand together.
        if (i > 0 && to > 36) {
            pieces.push_back({" ", std::nullopt});
        }
        pieces.push_back({SpokenDigit(group.to, group.from, regrouping, to), i});
    }
    return pieces;
}

// Gives one line or two: the note on added zeros when there are any, and then the result, so the
// zeros are explained before the digits made from them.
std::vector<TextPieces> RegroupingLines(const Regrouping& regrouping) {
    std::vector<TextPieces> lines;
    if (std::string padding = PaddingLine(regrouping); !padding.empty()) {
        lines.push_back({{std::move(padding), std::nullopt}});
    }
    lines.push_back(RegroupingResultPieces(regrouping));
    return lines;
}

// Puts the drawing into words, split before join, as the drawing has its rows from top to bottom.
std::string GroupsDescription(const Regrouping& regrouping) {
    std::string text;
    if (!regrouping.split.empty()) {
        text = SplitDescription(regrouping);
    }
    if (!regrouping.join.empty()) {
        // The separator appears only after a split, so a join on its own starts the text.
        text += (text.empty() ? "" : "; ") + JoinDescription(regrouping);
    }
    return text;
}

}  // namespace conversion
