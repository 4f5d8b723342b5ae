#pragma once

#include "conversion/explanation_model.h"
#include "conversion/regrouping.h"
#include "conversion/task_row.h"
#include "conversion/written_number.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The explanations of a task the learner types into the explanation's row, one for each route
// a task can take; the division from decimal is ExplainDivision's.
namespace conversion {

// The row of the to-decimal table that holds the digit of that place: the table runs from the
// most significant digit, the working from the least. Rows, pieces and the drawing of the places
// take their step colour by this row.
std::size_t PlaceRow(const Working& working, std::size_t place);

// «У десяткову»: a row per digit with its value, place, power and product; the zeros dropped, the
// expansion, Horner's scheme and the result; the drawing of the places, «Розряди».
Explanation ExplainToDecimal(const WrittenNumber& number);

// The number as it is written and «Основи однакові: запис не змінюється.»
Explanation ExplainSameBase(const WrittenNumber& number);

// «Крок 1: у десяткову», then «Крок 2: з десяткової» into the other base, each with its drawing.
Explanation ExplainThroughDecimal(const WrittenNumber& number, std::int32_t to);

// «Групами» (or «Крок 1» and «Крок 2» where the digits are split and then joined): the rule, the
// tables of groups, the zeros put in front and the result; the drawing «Групи».
Explanation ExplainByGroups(const WrittenNumber& number, std::int32_t to,
                            const Regrouping& regrouping);

// The route the task takes: from decimal the division, to decimal the powers, between two bases
// that are powers of one root the groups, else through decimal. Titled by TaskTitle, saved
// under TaskFileName.
Explanation ExplainTask(const Task& task);

// What «Копіювати таблицю» puts on the clipboard: one section's copied columns as they are; two
// or more, each under its title line.
std::string CopiedSections(const Explanation& explanation);

}  // namespace conversion
