#pragma once

#include <QColor>

#include <cstddef>

namespace explanation {

// The colour that ties a row of the division table to its digit and its term in the check.
// Cycles on long tables, the hues in the same order in both sets, so that a step keeps its
// colour family on any theme. Each keeps a contrast of at least 4.5:1 against its background.

// For a light background: white paper (the PDF).
QColor StepColour(std::size_t row);

// For text drawn on background: the light set on a light one, the dark set on a dark one.
QColor StepColour(std::size_t row, const QColor& background);

}  // namespace explanation
