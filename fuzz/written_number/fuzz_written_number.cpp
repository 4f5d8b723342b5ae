// Reads arbitrary bytes as a number written in an arbitrary base, and as a task row, and holds
// the results to what must always be true: a refusal has a message in UTF-8 and a position
// inside the text; a number has digits of its base and reads back from its own written form;
// and any 32-bit number written in the base reads back to itself.
#include "conversion/conversion.h"
#include "conversion/explanation.h"
#include "conversion/task_row.h"
#include "conversion/to_decimal.h"
#include "conversion/written_number.h"
#include "fuzz/support/input.h"
#include "fuzz/support/utf8_count.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr std::size_t kHeader = 9;
constexpr char kFieldEnd = '\x1F';

[[noreturn]] void Mismatch(const char* what, std::int32_t base, std::string_view text) {
    std::fprintf(stderr, "MISMATCH: %s in base %ld\n%.*s\n", what, static_cast<long>(base),
                 static_cast<int>(text.size()), text.data());
    std::abort();
}

void CheckMessage(const std::string& message, std::int32_t base) {
    std::size_t count = 0;
    if (message.empty() || !fuzz::CountUtf8(message, count)) {
        Mismatch("message empty or not UTF-8", base, message);
    }
}

void CheckDigits(const conversion::WrittenNumber& number, std::string_view text) {
    const std::int64_t radix = number.base < 0 ? -std::int64_t{number.base} : number.base;
    if (number.digits.empty()) {
        Mismatch("no digits", number.base, text);
    }
    for (const std::int64_t digit : number.digits) {
        if (digit < 0 || digit >= radix) {
            Mismatch("a digit outside the base", number.base, text);
        }
    }
    if (number.digits.size() > 1 && number.digits.front() == 0) {
        Mismatch("a leading zero kept", number.base, text);
    }
    if (number.minus != (number.base > 0 && number.value < 0)) {
        Mismatch("a minus that does not match the value", number.base, text);
    }
    if (conversion::DigitsValue(number.digits, number.base, number.minus) != number.value) {
        Mismatch("digits not worth the value", number.base, text);
    }
}

// The number written as the program writes it reads back to itself, and its route to decimal
// checks by the same powers as the division into its base.
void CheckRoundTrip(std::int32_t value, std::int32_t base, std::string_view source) {
    const std::string written = conversion::WrittenDigits(value, base);
    const auto again = conversion::ReadWrittenNumber(written, base);
    if (!again.number || again.number->value != value || again.number->droppedZeros != 0) {
        Mismatch("the written form does not read back", base, source);
    }
    CheckDigits(*again.number, written);
    const auto lines = conversion::ToDecimalLines(*again.number);
    if (conversion::Joined(lines[lines.size() - 3]) !=
        "Розгорнутий запис: " + conversion::PowersCheckLine(value, base)) {
        Mismatch("the powers differ from the division's", base, source);
    }
}

void FuzzNumber(std::string_view text, std::int32_t base) {
    const auto read = conversion::ReadWrittenNumber(text, base);
    if (!read.number) {
        CheckMessage(read.message, base);
        const std::size_t count = fuzz::CharCount(text);
        const bool noDigit = read.message == "Немає жодної цифри: запишіть число.";
        if (read.position > count || (!noDigit && read.position == count)) {
            Mismatch("position beyond the text", base, text);
        }
        return;
    }
    if (read.number->base != base) {
        Mismatch("another base", base, text);
    }
    CheckDigits(*read.number, text);
    CheckRoundTrip(read.number->value, base, text);
}

std::string_view NextField(std::string_view& text) {
    const auto end = std::min(text.find(kFieldEnd), text.size());
    const std::string_view field = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    return field;
}

void FuzzTask(std::string_view text) {
    const std::string_view number = NextField(text);
    const std::string_view from = NextField(text);
    const std::string_view to = NextField(text);
    const auto read = conversion::ReadTask(number, from, to);
    if (!read.task) {
        CheckMessage(read.message, 0);
        return;
    }
    const auto alone = conversion::ReadWrittenNumber(number, read.task->number.base);
    if (!alone.number || *alone.number != read.task->number ||
        !conversion::HasPositionalNotation(read.task->toBase)) {
        Mismatch("the task's number is not the number read alone", read.task->number.base, number);
    }
    CheckMessage(conversion::TaskTitle(read.task), read.task->number.base);
    const std::string name = conversion::TaskFileName(*read.task);
    if (name.find("--") != std::string::npos || name.find(' ') != std::string::npos) {
        Mismatch("a file name with a double dash or a space", read.task->toBase, name);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::Input input = fuzz::ReadInput(data, size, kHeader);
    const std::int32_t number = input.number;
    // Half the inputs keep the base small, where most texts have digits of the base.
    const std::int32_t base = input.small ? input.rawBase % 41 : input.rawBase;
    const std::string_view text = input.text;
    FuzzTask(text);
    if (!conversion::HasPositionalNotation(base)) {
        return 0;
    }
    CheckRoundTrip(number, base, text);
    FuzzNumber(text, base);
    return 0;
}
