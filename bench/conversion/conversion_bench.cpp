// Each library routine next to the standard library doing the same job on the same inputs, named
// "<pair>/ours" and "<pair>/std" so that run-benchmarks.sh can put them side by side. The
// self-checks are set beside the conversion of the same number instead ("<pair>/check" and
// "<pair>/convert"): that is the work a learner's click costs on top of what Result does. The
// checks of the other topics are set beside WorkOut of the same number, the working that the
// explanation of the task is made from.
#include "conversion/conversion.h"
#include "conversion/self_check.h"
#include "conversion/working.h"

#include <benchmark/benchmark.h>

#include <bit>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

constexpr std::size_t kTextCount = 1024;
constexpr std::int32_t kLargest = 2147483647;
constexpr std::int32_t kSmallest = -2147483647 - 1;

// Texts as a user types them: mostly bare, some with blanks or a sign, of every length.
std::vector<std::string> MakeTexts(bool hexadecimal) {
    std::mt19937 random(hexadecimal ? 16 : 10);
    std::vector<std::string> texts;
    texts.reserve(kTextCount);
    const int most_digits = hexadecimal ? 8 : 10;
    const char* digits = hexadecimal ? "0123456789ABCDEF" : "0123456789";
    const int radix = hexadecimal ? 16 : 10;
    while (texts.size() < kTextCount) {
        std::string text(random() % 4 == 0 ? random() % 3 : 0, ' ');
        switch (random() % 4) {
            case 0:
                text += '-';
                break;
            case 1:
                text += '+';
                break;
            default:
                break;
        }
        if (hexadecimal) {
            text += '$';
        }
        const auto length = 1 + random() % static_cast<unsigned>(most_digits);
        for (unsigned i = 0; i < length; ++i) {
            text += digits[random() % static_cast<unsigned>(radix)];
        }
        // Ten-digit decimals beyond 32 bits would only measure the rejection; keep them valid.
        if (conversion::ParseIntegerText(text)) {
            texts.push_back(text);
        }
    }
    return texts;
}

const std::vector<std::string>& DecimalTexts() {
    static const std::vector<std::string> texts = MakeTexts(false);
    return texts;
}

const std::vector<std::string>& HexTexts() {
    static const std::vector<std::string> texts = MakeTexts(true);
    return texts;
}

// The same rules by std::from_chars: blanks, one sign, "$" for hexadecimal, and the range checks
// from_chars cannot do for a magnitude read without its sign.
template <int Radix>
std::optional<std::int32_t> StdParse(std::string_view text) {
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p != end && *p == ' ') {
        ++p;
    }
    bool negative = false;
    if (p != end && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
    }
    if constexpr (Radix == 16) {
        if (p == end || *p != '$') {
            return std::nullopt;
        }
        ++p;
    }
    std::uint32_t magnitude = 0;
    const auto [ptr, ec] = std::from_chars(p, end, magnitude, Radix);
    if (ec != std::errc{} || ptr != end) {
        return std::nullopt;
    }
    if (Radix == 10 && magnitude > (negative ? 2147483648u : 2147483647u)) {
        return std::nullopt;
    }
    return std::bit_cast<std::int32_t>(negative ? 0u - magnitude : magnitude);
}

template <typename Parse>
void ParseAll(benchmark::State& state, const std::vector<std::string>& texts, Parse parse) {
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (const auto& text : texts) {
            const auto value = parse(std::string_view(text));
            sum += value ? *value : 1;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}

void ParseDecimalOurs(benchmark::State& state) {
    ParseAll(state, DecimalTexts(), conversion::ParseIntegerText);
}
void ParseDecimalStd(benchmark::State& state) {
    ParseAll(state, DecimalTexts(), StdParse<10>);
}
void ParseHexOurs(benchmark::State& state) {
    ParseAll(state, HexTexts(), conversion::ParseIntegerText);
}
void ParseHexStd(benchmark::State& state) {
    ParseAll(state, HexTexts(), StdParse<16>);
}

// Number and base pass through DoNotOptimize each time, so neither side can fold the base in.
void ConvertOurs(benchmark::State& state) {
    std::int32_t number = kLargest;
    auto base = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(number);
        benchmark::DoNotOptimize(base);
        auto result = conversion::ConvertBySuccessiveDivision(number, base);
        benchmark::DoNotOptimize(result);
    }
}

void ConvertStd(benchmark::State& state) {
    std::int32_t number = kLargest;
    auto base = static_cast<int>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(number);
        benchmark::DoNotOptimize(base);
        char buffer[40];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, number, base).ptr;
        benchmark::DoNotOptimize(buffer);
        benchmark::DoNotOptimize(end);
    }
}

// The rows a user sees for the benchmark's own conversions.
std::vector<conversion::TDivisionStep> StepRows() {
    std::vector<conversion::TDivisionStep> rows;
    for (const std::int32_t base : {2, 3, 10, 36}) {
        const auto steps = conversion::ConvertBySuccessiveDivision(kLargest, base).steps;
        rows.insert(rows.end(), steps.begin(), steps.end());
    }
    return rows;
}

void FormatOurs(benchmark::State& state) {
    const auto rows = StepRows();
    for (auto _ : state) {
        for (const auto& row : rows) {
            auto line = conversion::FormatStepLine(row);
            benchmark::DoNotOptimize(line);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(rows.size()));
}

std::string_view StdFormat(const conversion::TDivisionStep& row, char (&line)[64]) {
    char dividend[12];
    char quotient[12];
    std::snprintf(dividend, sizeof dividend, "%d", static_cast<int>(row.dividend));
    std::snprintf(quotient, sizeof quotient, "%d", static_cast<int>(row.quotient));
    const int length =
        std::snprintf(line, sizeof line, "%-6s  %-6s  %-6s", dividend, quotient, row.digit.c_str());
    return std::string_view(line, static_cast<std::size_t>(length));
}

void FormatStd(benchmark::State& state) {
    const auto rows = StepRows();
    for (auto _ : state) {
        for (const auto& row : rows) {
            char line[64];
            StdFormat(row, line);
            benchmark::DoNotOptimize(line);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(rows.size()));
}

// The largest number in base 2 is the longest working of a positive base: 31 rows.
std::vector<conversion::LearnerRow> LongestWorking() {
    std::vector<conversion::LearnerRow> rows;
    for (const auto& row : conversion::WorkOut(kLargest, 2).rows) {
        rows.push_back({std::to_string(row.dividend), std::to_string(row.quotient),
                        std::to_string(row.remainder), row.digit});
    }
    return rows;
}

// The smallest number in base 2: a minus and 32 digits.
const std::string kLongestAnswer = "-1" + std::string(31, '0');

void CheckWorkingBench(benchmark::State& state) {
    const auto rows = LongestWorking();
    std::int32_t number = kLargest;
    std::int32_t base = 2;
    for (auto _ : state) {
        benchmark::DoNotOptimize(number);
        benchmark::DoNotOptimize(base);
        auto check = conversion::CheckWorking(number, base, rows);
        benchmark::DoNotOptimize(check);
    }
}

void CheckAnswerBench(benchmark::State& state) {
    std::int32_t number = kSmallest;
    std::int32_t base = 2;
    for (auto _ : state) {
        benchmark::DoNotOptimize(number);
        benchmark::DoNotOptimize(base);
        auto check = conversion::CheckAnswer(number, base, kLongestAnswer);
        benchmark::DoNotOptimize(check);
    }
}

template <std::int32_t Number>
void ConvertSameNumber(benchmark::State& state) {
    std::int32_t number = Number;
    std::int32_t base = 2;
    for (auto _ : state) {
        benchmark::DoNotOptimize(number);
        benchmark::DoNotOptimize(base);
        auto result = conversion::ConvertBySuccessiveDivision(number, base);
        benchmark::DoNotOptimize(result);
    }
}

// The largest number in base 2, 31 digits: the longest table of the way to decimal in base 2.
conversion::WrittenNumber LargestInBinary() {
    conversion::WrittenNumber number;
    number.base = 2;
    number.digits.assign(31, 1);
    number.value = kLargest;
    return number;
}

std::vector<conversion::ExpansionRow> LongestExpansion() {
    std::vector<conversion::ExpansionRow> rows;
    for (int place = 30; place >= 0; --place) {
        const std::int64_t power = std::int64_t{1} << place;
        rows.push_back({std::to_string(place), std::to_string(power), std::to_string(power)});
    }
    return rows;
}

// The same 31 binary digits in triads for base 8: a group of one, then ten of three (17777777777).
std::vector<conversion::GroupRow> LongestGrouping() {
    std::vector<conversion::GroupRow> rows = {{"1", "1"}};
    for (int i = 0; i < 10; ++i) {
        rows.push_back({"111", "7"});
    }
    return rows;
}

void CheckExpansionBench(benchmark::State& state) {
    const auto task = LargestInBinary();
    const auto rows = LongestExpansion();
    for (auto _ : state) {
        auto check = conversion::CheckExpansion(task, rows);
        benchmark::DoNotOptimize(check);
    }
}

void CheckGroupingBench(benchmark::State& state) {
    const auto task = LargestInBinary();
    const auto rows = LongestGrouping();
    std::int32_t to = 8;
    for (auto _ : state) {
        benchmark::DoNotOptimize(to);
        auto check = conversion::CheckGrouping(task, to, rows);
        benchmark::DoNotOptimize(check);
    }
}

void WorkOutLargestInBinary(benchmark::State& state) {
    std::int64_t number = kLargest;
    std::int64_t base = 2;
    for (auto _ : state) {
        benchmark::DoNotOptimize(number);
        benchmark::DoNotOptimize(base);
        auto working = conversion::WorkOut(number, base);
        benchmark::DoNotOptimize(working);
    }
}

// A ratio means nothing if the two sides do different work, so they must agree first.
bool BothSidesAgree() {
    bool agree = true;
    for (const auto& text : DecimalTexts()) {
        agree = agree && conversion::ParseIntegerText(text) == StdParse<10>(text);
    }
    for (const auto& text : HexTexts()) {
        agree = agree && conversion::ParseIntegerText(text) == StdParse<16>(text);
    }
    for (const int base : {2, 3, 10, 36}) {
        char buffer[40];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, kLargest, base).ptr;
        std::string expected(buffer, end);
        for (char& c : expected) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        agree = agree && conversion::ConvertBySuccessiveDivision(kLargest, base).digits == expected;
    }
    for (const auto& row : StepRows()) {
        char line[64];
        agree = agree && conversion::FormatStepLine(row) == StdFormat(row, line);
    }
    // The checks are timed on the whole way to Correct, not on an early way out.
    agree = agree && conversion::CheckWorking(kLargest, 2, LongestWorking()).verdict ==
                         conversion::WorkingVerdict::Correct;
    agree = agree && conversion::CheckAnswer(kSmallest, 2, kLongestAnswer).verdict ==
                         conversion::AnswerVerdict::Correct;
    agree = agree && conversion::CheckExpansion(LargestInBinary(), LongestExpansion()).verdict ==
                         conversion::ExpansionVerdict::Correct;
    agree = agree && conversion::CheckGrouping(LargestInBinary(), 8, LongestGrouping()).verdict ==
                         conversion::GroupingVerdict::Correct;
    agree = agree && conversion::WorkOut(kLargest, 2).rows.size() == 31;
    agree = agree && LongestWorking().size() == 31 &&
            conversion::ConvertBySuccessiveDivision(kSmallest, 2).digits == kLongestAnswer;
    return agree;
}

}  // namespace

BENCHMARK(ParseDecimalOurs)->Name("parse_decimal/ours");
BENCHMARK(ParseDecimalStd)->Name("parse_decimal/std");
BENCHMARK(ParseHexOurs)->Name("parse_hex/ours");
BENCHMARK(ParseHexStd)->Name("parse_hex/std");
BENCHMARK(ConvertOurs)->Name("convert/ours")->Arg(2)->Arg(3)->Arg(10)->Arg(36);
BENCHMARK(ConvertStd)->Name("convert/std")->Arg(2)->Arg(3)->Arg(10)->Arg(36);
BENCHMARK(FormatOurs)->Name("format_step/ours");
BENCHMARK(FormatStd)->Name("format_step/std");
BENCHMARK(CheckWorkingBench)->Name("check_working/check");
BENCHMARK(ConvertSameNumber<kLargest>)->Name("check_working/convert");
BENCHMARK(CheckAnswerBench)->Name("check_answer/check");
BENCHMARK(ConvertSameNumber<kSmallest>)->Name("check_answer/convert");
BENCHMARK(CheckExpansionBench)->Name("check_expansion/check");
BENCHMARK(WorkOutLargestInBinary)->Name("check_expansion/convert");
BENCHMARK(CheckGroupingBench)->Name("check_grouping/check");
BENCHMARK(WorkOutLargestInBinary)->Name("check_grouping/convert");

int main(int argc, char** argv) {
    if (!BothSidesAgree()) {
        std::fputs("conversion_bench: the library and its baseline disagree\n", stderr);
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
