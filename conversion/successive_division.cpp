#include "conversion/conversion.h"
#include "conversion/division_rule.h"

namespace conversion {
namespace {

constexpr std::size_t kFieldWidth = 6;

void AppendMostSignificantFirst(const std::vector<TDivisionStep>& steps, std::string& digits) {
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        if (step->digit.size() == 1) {
            digits.push_back(step->digit[0]);
        } else {
            digits += step->digit;
        }
    }
}

}  // namespace

std::string FormatStepLine(const TDivisionStep& step) {
    std::string line = PadField(IntegerToText(step.dividend), kFieldWidth);
    line += "  ";
    line += PadField(IntegerToText(step.quotient), kFieldWidth);
    line += "  ";
    line += PadField(step.digit, kFieldWidth);
    return line;
}

// WorkOut's rows as the trace lists them, made by the same rule without the rest of each row.
// A 32-bit number and base keep every dividend and quotient within 32 bits.
TConversion ConvertBySuccessiveDivision(std::int32_t number, std::int32_t base) {
    TConversion result;
    if (!HasPositionalNotation(base)) {
        return result;
    }
    result.steps.reserve(division_rule::MostDivisionsFor(number, base));
    division_rule::DivideToZero(number, base, [&](const division_rule::Division& division) {
        auto& step = result.steps.emplace_back();
        step.dividend = static_cast<std::int32_t>(division.dividend);
        step.quotient = static_cast<std::int32_t>(division.quotient);
        division_rule::AppendDigit(step.digit, division.digitValue);
    });
    const bool minus = base > 0 && number < 0;
    result.digits.reserve(result.steps.size() + (minus ? 1 : 0));
    if (minus) {
        result.digits.push_back('-');
    }
    AppendMostSignificantFirst(result.steps, result.digits);
    return result;
}

}  // namespace conversion
