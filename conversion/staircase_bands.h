#pragma once

#include "conversion/staircase_layout.h"

#include <cstddef>
#include <string>
#include <vector>

namespace conversion {

// A piece of a staircase cut to fit a page: what the drawing holds within x0..x1 and y0..y1 (in
// the layout's units), drawn with x0 at the page's left. Divisions firstRow..lastRow (from 0),
// or a piece of the line of digits and the result.
struct StaircaseBand {
    double x0 = 0;
    double y0 = 0;
    double x1 = 0;
    double y1 = 0;
    bool whole = false;   // the whole drawing, uncut
    bool digits = false;  // a piece of the digits' line
    std::size_t firstRow = 0;
    std::size_t lastRow = 0;

    friend bool operator==(const StaircaseBand&, const StaircaseBand&) = default;
};

// The whole drawing where it fits within width by height units. Else bands of as many divisions
// as fit, each starting at the left with its dividend and reaching down past its remainders,
// then the line of digits and the result, cut before a digit where it is wider (the result and
// its base stay together).
std::vector<StaircaseBand> CutStaircase(const StaircaseLayout& layout, double width, double height);

// What a band draws: the texts and frames of its own divisions, or its piece of the digits'
// line (a piece of the spaced digits as a text of its own), each wholly inside the band; the
// lines and the arrow whole, for the painter to clip to the band.
StaircaseLayout BandLayout(const StaircaseLayout& layout, const StaircaseBand& band);

// The band's heading: the drawing's title alone for the whole drawing, else with the divisions it
// holds, «Ділення кутом: ділення 1–8 з 31», or «Ділення кутом: цифри знизу вгору».
std::string BandTitle(const std::string& title, const StaircaseBand& band, std::size_t divisions);

}  // namespace conversion
