#pragma once

#include <QColor>

#include <cstddef>

namespace explanation {

// The colour that ties a row of the division table to its digit and its term in the check.
// Cycles on long tables; every colour keeps a contrast of about 4.4:1 against both white and
// black, so the text stays readable on light and dark themes.
QColor StepColour(std::size_t row);

}  // namespace explanation
