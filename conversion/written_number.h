#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A number as a learner writes it in some base, read back to its value: the start of every
// conversion that does not begin in decimal.
namespace conversion {

// A number as a learner writes it in a base: most significant digit first.
struct WrittenNumber {
    std::int32_t base = 0;
    bool minus = false;                // only in a positive base, never for zero
    std::vector<std::int64_t> digits;  // values, most significant first, leading zeros dropped
                                       // ({0} for zero)
    std::size_t droppedZeros = 0;      // leading zeros the learner wrote
    std::int32_t value = 0;

    friend bool operator==(const WrittenNumber&, const WrittenNumber&) = default;
};

struct WrittenNumberRead {
    std::optional<WrittenNumber> number;  // set when the text is a number in that base
    std::size_t position = 0;             // else: the first character at fault, from 0
    std::string message;                  // else: why, in Ukrainian, for the learner
};

// Any bytes; the base has a positional notation. Spaces around and between digits are
// ignored; beyond base 36 the digits are separated by spaces, each a decimal number or a
// single letter for 10-35.
WrittenNumberRead ReadWrittenNumber(std::string_view text, std::int32_t base);

}  // namespace conversion
