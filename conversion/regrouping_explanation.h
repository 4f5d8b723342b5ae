#pragma once

#include "conversion/explanation.h"
#include "conversion/regrouping.h"

#include <string>
#include <vector>

// The texts that explain a conversion by groups of digits: the rule, the tables of groups, the
// zeros put in front, the result and the drawing in words. UTF-8.
namespace conversion {

// "8 = 2³, 16 = 2⁴: кожна цифра системи 8 — три цифри системи 2 (тріада), кожні чотири цифри
// системи 2 — одна цифра системи 16 (тетрада)." A base that is the root itself names no power and
// no half of the rule: 2 → 8 only joins, 8 → 2 only splits.
std::string RegroupingRuleLine(const Regrouping& regrouping);

// One table per half of the working; row i of a table has the step colour of its group i.
struct RegroupingTable {
    std::string title;                // "Крок 1", "Крок 2" when there are two
    std::vector<std::string> header;  // "Цифра", "Група" to split; reversed to join
    std::vector<std::vector<std::string>> rows;  // a DigitGroup's from and to
};

// The split, then the join, as each exists.
std::vector<RegroupingTable> RegroupingTables(const Regrouping& regrouping);

// The tables as text: a header line and one tab-separated line per group, each ending in a line
// feed; with two tables, each under its title line.
std::string RegroupingTablesText(const Regrouping& regrouping);

// "Зліва дописано 1 нуль, щоб у першій групі було три цифри."; empty when none were.
std::string PaddingLine(const Regrouping& regrouping);

// "Результат: 377", each digit of the joined result tagged with its group; beyond base 36 the
// digits are decimal values separated by spaces, so that "3 62 16" cannot be misread.
TextPieces RegroupingResultPieces(const Regrouping& regrouping);

// The lines under the tables: the zeros put in front, where there were any, and the result.
std::vector<TextPieces> RegroupingLines(const Regrouping& regrouping);

// The drawing in words, for a screen reader: "Кожна цифра по 3: 3 → 011, 7 → 111, 7 → 111; Групи
// по 4 справа наліво: 1111 1111 → F F", and ", зліва дописано нулів: 2" after zeros put in front.
// Digits of a base beyond 36 are their decimal values.
std::string GroupsDescription(const Regrouping& regrouping);

}  // namespace conversion
