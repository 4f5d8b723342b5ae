#pragma once

#include "conversion/working.h"
#include "conversion/written_number.h"

#include <cstdint>
#include <utility>
#include <vector>

// Numbers as a learner writes them, built without the reading of a written number, so that the
// tests of what is made from one do not depend on it.
namespace test_support {

// The value written in the base: the division's digits, most significant first.
inline conversion::WrittenNumber Written(std::int64_t value, std::int32_t base) {
    const auto working = conversion::WorkOut(value, base);
    conversion::WrittenNumber number;
    number.base = base;
    number.minus = value < 0;
    for (auto row = working.rows.rbegin(); row != working.rows.rend(); ++row) {
        number.digits.push_back(row->digitValue);
    }
    number.value = static_cast<std::int32_t>(value);
    return number;
}

// The digits' values, most significant first; the value is left at 0.
inline conversion::WrittenNumber WrittenDigits(std::int32_t base, std::vector<std::int64_t> digits,
                                               bool minus = false) {
    conversion::WrittenNumber number;
    number.base = base;
    number.minus = minus;
    number.digits = std::move(digits);
    return number;
}

}  // namespace test_support
