/*
 * Checks a learner's conversion to decimal in two stages: the table of places, powers and
 * products, and then the final answer. CheckExpansion goes through the table from the top and each
 * row from left to right, stopping at the first wrong cell, so a later check may rely on the cells
 * before it. CheckDecimalAnswer reads the typed number, compares it with the task's value and
 * otherwise tries a series of typical slips before a general message. Values are computed in 128
 * bits, and an empty optional stands for one too far from 0 to compare.
 */
#include "conversion/expansion_check.h"

#include "conversion/check_text.h"
#include "conversion/conversion.h"
#include "conversion/explanation.h"
#include "conversion/learner_text.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <variant>

namespace conversion {
namespace {

// A power, product or value this far from 0 can equal no cell of 64 bits nor any answer worth
// comparing, and every step that builds one stays far inside 128 bits.
constexpr Int128 kFar = Int128{1} << 112;

std::string Text(std::int64_t value) {
    return std::to_string(value);
}

Int128 Magnitude(Int128 value) {
    return value < 0 ? -value : value;
}

// The values index both the result's column and the names in AtCell, so the two lists must keep
// the same order.
enum Column : std::size_t { kPlace = 0, kPower = 1, kProduct = 2 };

ExpansionCheck AtCell(ExpansionVerdict verdict, std::size_t row, std::size_t column,
                      std::string message) {
    static constexpr std::string_view kNames[] = {"Розряд", "Степінь", "Добуток"};
    return {verdict, row, column, CellPrefix(row, kNames[column]) + message};
}

// base^0 .. base^(count - 1); nothing from the first that is too far from 0.
std::vector<std::optional<Int128>> Powers(std::int64_t base, std::size_t count) {
    std::vector<std::optional<Int128>> powers;
    powers.reserve(count);
    std::optional<Int128> power = 1;
    for (std::size_t k = 0; k < count; ++k) {
        powers.push_back(power);
        // Dividing the bound instead of multiplying the power tests the next step before it is
        // made. In base 10 the powers up to 10^33 are kept and 10^34 is not, as 2^112 is about
        // 5.19 · 10^33. Once empty, the power stays empty for all higher places. The base must not
        // be 0.
        if (power && Magnitude(*power) <= kFar / Magnitude(base)) {
            power = *power * base;
        } else {
            power.reset();
        }
    }
    return powers;
}

// The digits' value in the base, most significant first or, reversed, least; nothing when it
// is too far from 0.
std::optional<Int128> ValueIn(const std::vector<std::int64_t>& digits, std::int64_t base,
                              bool reversed) {
    // Horner's scheme: 1, 7 in base 8 gives 1, then 1 · 8 + 7 = 15; reversed it gives 7, then 7 ·
    // 8 + 1 = 57. The bound is tested before each multiplication, so neither the product nor the
    // digit added to it can overflow.
    Int128 value = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (Magnitude(value) > kFar / Magnitude(base)) {
            return std::nullopt;
        }
        value = value * base + digits[reversed ? digits.size() - 1 - i : i];
    }
    return value;
}

// A value that is too far from 0 stays empty, with or without the minus.
std::optional<Int128> WithMinus(std::optional<Int128> value, bool minus) {
    if (value && minus) {
        return -*value;
    }
    return value;
}

struct RowTask {
    std::size_t index;  // in the table, from the top
    // Counted from the right, starting at 0, so index + place is the number of digits less one.
    std::int64_t place;
    std::int64_t digit;
    std::int64_t base;
    // Empty when the power lies beyond kFar, where no 64-bit cell can equal it.
    std::optional<Int128> power;
    std::int64_t value;  // the task's, which no message may give away
};

using CellReading = std::variant<std::int64_t, ExpansionCheck>;

// Gives either the number or a finished verdict on the cell, which lets CheckRow return at once
// without a separate error path.
CellReading NumberIn(const std::string& cell, std::size_t row, std::size_t column) {
    const NumberCell read = ReadNumberCell(cell);
    switch (read.reading) {
        case NumberCell::Reading::Number:
            return read.value;
        case NumberCell::Reading::Blank:
            return AtCell(ExpansionVerdict::CellNotFilled, row, column, BlankCellText());
        case NumberCell::Reading::TooLarge:
            return AtCell(
                ExpansionVerdict::NotANumber, row, column,
                InQuotes(TrimSpaces(cell)) + " — завелике число: у цій таблиці таких не буває.");
        case NumberCell::Reading::NotANumber:
            // Leaves the switch for the return below, which also gives the function a result on
            // every path.
            break;
    }
    return AtCell(ExpansionVerdict::NotANumber, row, column, NotAnIntegerText(cell));
}

std::optional<ExpansionCheck> CheckPlace(const RowTask& at, std::int64_t place,
                                         const std::string& cell) {
    if (place == at.place) {
        return std::nullopt;
    }
    // With four digits the top row has place 3: a 4 there means counting from one, a 0 counting
    // from the left. At index 2, place 1, a 2 would fit both, and this test comes first; a learner
    // who counts the same way throughout is already told apart in the top row.
    if (place == at.place + 1) {
        return AtCell(ExpansionVerdict::PlacesFromOne, at.index, kPlace,
                      "розряди рахують справа наліво з нуля, а не з одиниці.");
    }
    if (place == static_cast<std::int64_t>(at.index)) {
        return AtCell(ExpansionVerdict::PlacesFromLeft, at.index, kPlace,
                      "розряди рахують справа наліво, а у вас — зліва направо: найменший розряд "
                      "має крайня права цифра.");
    }
    return AtCell(ExpansionVerdict::WrongPlace, at.index, kPlace,
                  InQuotes(TrimSpaces(cell)) +
                      " — не розряд цієї цифри: розряд показує, скільки цифр стоїть праворуч від "
                      "неї.");
}

// "8·8·8", shortened from four factors on: what the power multiplies out.
std::string Factors(std::int64_t base, std::int64_t place) {
    const std::string factor = Bracketed(base);
    // Place 3 gives 8·8·8 and place 4 gives 8·8·…·8. Both callers come here only for places from 2
    // up, so there is always a product to show.
    if (place <= 3) {
        std::string text = factor;
        for (std::int64_t i = 1; i < place; ++i) {
            text += "·" + factor;
        }
        return text;
    }
    return factor + "·" + factor + "·…·" + factor;
}

constexpr std::string_view kZeroPowerRule =
    "Пригадайте, чому дорівнює будь-яке число в нульовому степені.";

// Never the power itself: at place 1 not even the base, which is that power.
std::string WrongPowerText(const RowTask& at, std::int64_t power, const std::string& learner) {
    const std::string shown = Bracketed(at.base) + Superscript(at.place);
    // The sign is looked at before the place, so -8 at place 1 in base 8 is called a wrong sign,
    // not a wrong power. An empty power matches nothing and falls through to the later messages.
    if (at.power && Int128{power} == -*at.power) {
        if (at.base < 0) {
            return learner +
                   " — знак не той: від'ємна основа в парному степені дає додатне число, а в "
                   "непарному — від'ємне.";
        }
        return learner + " — знак не той: степінь додатної основи завжди додатний.";
    }
    if (at.place == 0) {
        return learner + " — не " + shown + ". " + std::string(kZeroPowerRule);
    }
    if (at.place == 1) {
        return learner +
               " — не степінь основи з показником 1: у розряді 1 степінь — це сама "
               "основа системи.";
    }
    return learner + " — не " + shown + ": " + shown + " — це добуток " + Text(at.place) +
           " множників " + Bracketed(at.base) + " (" + Factors(at.base, at.place) +
           "); перемножте ще раз.";
}

std::optional<ExpansionCheck> CheckPower(const RowTask& at, std::int64_t power,
                                         const std::string& cell) {
    // An empty power means that the right one is beyond 64 bits, so no number typed here can be
    // accepted.
    if (at.power && Int128{power} == *at.power) {
        return std::nullopt;
    }
    const std::string learner = InQuotes(TrimSpaces(cell));
    // The two usual slips at place 0: taking the power for 0, or for the base itself.
    if (at.place == 0 && (power == 0 || power == at.base)) {
        const std::string why = power == 0
                                    ? " — не степінь: основа в нульовому степені не дорівнює нулю. "
                                    : " — це " + Bracketed(at.base) + "¹, а в розряді 0 потрібен " +
                                          Bracketed(at.base) + "⁰. ";
        return AtCell(ExpansionVerdict::ZeroPower, at.index, kPower,
                      learner + why + std::string(kZeroPowerRule));
    }
    // In base 8 at place 2 a 16 is 8·2 instead of 8·8. Place 1 is left out because there the
    // product is the power itself; 2·2 in base 2 is also right and has returned above. The product
    // is taken in 128 bits so that it cannot overflow.
    if (at.place >= 2 && Int128{power} == Int128{at.base} * at.place) {
        return AtCell(ExpansionVerdict::PowerAsProduct, at.index, kPower,
                      learner + " — це " + Bracketed(at.base) + "·" + Text(at.place) + ", а " +
                          Bracketed(at.base) + Superscript(at.place) + " — це добуток " +
                          Text(at.place) + " множників " + Bracketed(at.base) + ": " +
                          Factors(at.base, at.place) + ".");
    }
    return AtCell(ExpansionVerdict::WrongPower, at.index, kPower,
                  WrongPowerText(at, power, learner));
}

// The first of A, B, C whose value is neither the digit, nor the product, nor the task's value.
std::string ExampleLetter(std::int64_t digit, Int128 product, std::int64_t value) {
    std::int64_t example = 10;
    // Keeps the example from giving away an answer. The digit is at least 10, and its product is
    // the digit itself at place 0 or at least 20 elsewhere when |base| is 2 or more, so at most
    // two candidates drop out. For 1A in base -21, worth -11, the digit A excludes 10 and the
    // value 11, which leaves C.
    while (example == digit || example == Magnitude(product) || example == Magnitude(value)) {
        ++example;
    }
    return DigitText(static_cast<std::int32_t>(example)) + " означає " + Text(example);
}

// A letter taken one off, or counted from A = 1.
std::optional<ExpansionCheck> LetterValue(const RowTask& at, Int128 product, Int128 power,
                                          const std::string& learner) {
    const std::int64_t d = at.digit;
    // Applies only where digits are written as letters. For B (11) in base 16 at place 1 the right
    // product is 176; 160 and 192 come from a letter taken as 10 or 12, and 32 from counting A as
    // 1, which makes B 2, or d - 9.
    if (at.base < -36 || at.base > 36 || d < 10 ||
        (product != (d - 1) * power && product != (d + 1) * power && product != (d - 9) * power)) {
        return std::nullopt;
    }
    const std::string example = ExampleLetter(d, d * power, at.value);
    return AtCell(ExpansionVerdict::LetterValue, at.index, kProduct,
                  learner + " — не добуток: перевірте, яке число означає цифра " +
                      DigitText(static_cast<std::int32_t>(d)) +
                      ". Цифри-літери йдуть за 9 по абетці: " + example +
                      ", а кожна наступна літера — на одиницю більше.");
}

std::optional<ExpansionCheck> CheckProduct(const RowTask& at, std::int64_t product,
                                           const std::string& cell) {
    // The power cell before this one was right, so the power is known.
    const Int128 power = *at.power;
    // The power equals a cell that was read as 64 bits, so its product with a 64-bit digit fits in
    // 128 bits.
    const Int128 right = at.digit * power;
    if (Int128{product} == right) {
        return std::nullopt;
    }
    const std::string learner = InQuotes(TrimSpaces(cell));
    if (auto letter = LetterValue(at, product, power, learner)) {
        return letter;
    }
    // With digit 0 the right product equals its own negation, but a 0 has already been accepted
    // above, so this always means a real change of sign.
    if (Int128{product} == -right) {
        return AtCell(ExpansionVerdict::WrongProduct, at.index, kProduct,
                      learner + " — знак не той: у добутку той самий знак, що й у степені.");
    }
    return AtCell(ExpansionVerdict::WrongProduct, at.index, kProduct,
                  learner + " — не добуток цифри на степінь у цьому рядку: перемножте їх ще раз.");
}

// The order of the cells matters: each is read only once the one before it is right, and
// CheckProduct dereferences the power, which exists only after CheckPower has accepted it. A blank
// or unreadable cell is thus reported when its turn comes, even if a later cell is wrong too.
std::optional<ExpansionCheck> CheckRow(const RowTask& at, const ExpansionRow& row) {
    auto place = NumberIn(row.place, at.index, kPlace);
    if (auto* problem = std::get_if<ExpansionCheck>(&place)) {
        return std::move(*problem);
    }
    if (auto problem = CheckPlace(at, std::get<std::int64_t>(place), row.place)) {
        return problem;
    }
    auto power = NumberIn(row.power, at.index, kPower);
    if (auto* problem = std::get_if<ExpansionCheck>(&power)) {
        return std::move(*problem);
    }
    if (auto problem = CheckPower(at, std::get<std::int64_t>(power), row.power)) {
        return problem;
    }
    auto product = NumberIn(row.product, at.index, kProduct);
    if (auto* problem = std::get_if<ExpansionCheck>(&product)) {
        return std::move(*problem);
    }
    return CheckProduct(at, std::get<std::int64_t>(product), row.product);
}

bool IsBlank(const ExpansionRow& row) {
    // A cell of spaces alone counts as blank.
    return TrimSpaces(row.place).empty() && TrimSpaces(row.power).empty() &&
           TrimSpaces(row.product).empty();
}

DecimalAnswerCheck AnswerVerdict(DecimalAnswerVerdict verdict, std::string message) {
    return {verdict, std::move(message)};
}

// The answer's value, nothing for one too far from 0, or why it is no decimal integer.
using DecimalReading = std::variant<std::optional<Int128>, DecimalAnswerCheck>;

// Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on " " + CharShown(...).
DecimalAnswerCheck NotDecimalAt(std::size_t index, const TextChar& c, std::string_view text) {
    // The index counts decoded characters, not bytes, so the position matches what the learner
    // sees even after a multi-byte character.
    std::string message = Position(index);
    // ReadDecimal has already stepped over the spaces at both ends and after the minus, so a space
    // that gets here stands inside the number.
    if (IsSpace(c)) {
        message += " — пробіл між цифрами: запишіть число разом, без пробілів.";
        return AnswerVerdict(DecimalAnswerVerdict::NotANumber, std::move(message));
    }
    message += ' ';
    message += CharShown(c, text);
    // Letters, including those that are digits in larger bases, get a reminder about decimal
    // notation. A minus here is a second or a misplaced one, as the leading one has been taken
    // off.
    if (IsCyrillic(c) || DigitCharValue(c)) {
        message += ": у десятковому записі лише цифри 0–9.";
    } else if (IsMinus(c)) {
        message += ": мінус може стояти лише перед числом.";
    } else {
        message +=
            " — не цифра: відповідь — ціле десяткове число, лише цифри 0–9, перед ними може "
            "стояти мінус.";
    }
    return AnswerVerdict(DecimalAnswerVerdict::NotANumber, std::move(message));
}

DecimalReading ReadDecimal(std::string_view text) {
    const std::vector<TextChar> chars = DecodeText(text);
    std::size_t begin = 0;
    std::size_t end = chars.size();
    while (begin < end && IsSpace(chars[begin])) {
        ++begin;
    }
    bool minus = false;
    if (begin < end && IsMinus(chars[begin])) {
        minus = true;
        ++begin;
        // Spaces between the minus and the first digit are accepted, so "- 15" reads as -15.
        while (begin < end && IsSpace(chars[begin])) {
            ++begin;
        }
    }
    while (end > begin && IsSpace(chars[end - 1])) {
        --end;
    }
    // A minus with nothing after it also ends up here and counts as an empty answer.
    if (begin == end) {
        return AnswerVerdict(DecimalAnswerVerdict::Empty,
                             "Відповідь порожня: запишіть значення числа десятковими цифрами — "
                             "суму добутків із таблиці.");
    }
    std::optional<Int128> magnitude = 0;
    for (std::size_t i = begin; i < end; ++i) {
        if (!IsAsciiDigit(chars[i])) {
            return NotDecimalAt(i, chars[i], text);
        }
        // Tested before the multiplication: 2^112 · 10 + 9 is still below 2^116. The loop goes on
        // after the value is dropped, so a wrong character further along is still reported rather
        // than hidden by the length of the number.
        if (magnitude && *magnitude > kFar) {
            magnitude.reset();
        }
        if (magnitude) {
            magnitude = *magnitude * 10 + (chars[i].code - U'0');
        }
    }
    return WithMinus(magnitude, minus);
}

bool Equal(std::optional<Int128> answer, std::optional<Int128> value) {
    // Comparing the optionals directly would make two empty ones equal; here a value too far from
    // 0 equals nothing, not even another such value.
    return answer && value && *answer == *value;
}

DecimalAnswerCheck SignVerdict(const WrittenNumber& task) {
    // Called only when the answer is the value negated, and never for 0, which has matched as
    // correct by then. A negative base can make the value negative with no minus written, as 10 in
    // base -2 is -2, so the wording depends on how the task was written.
    if (task.value < 0) {
        return AnswerVerdict(DecimalAnswerVerdict::MissingMinus,
                             task.minus ? "Число завдання записано з мінусом, тож і відповідь "
                                          "від'ємна: поставте мінус перед нею."
                                        : "Сума добутків тут від'ємна: поставте мінус перед "
                                          "відповіддю.");
    }
    return AnswerVerdict(DecimalAnswerVerdict::UnexpectedMinus,
                         task.base < 0 ? "Мінус зайвий: сума добутків тут додатна."
                                       : "Мінус зайвий: число завдання додатне.");
}

// The typical slips, in the order they are told apart; nothing when none fits.
std::optional<DecimalAnswerCheck> TypicalSlip(const WrittenNumber& task,
                                              std::optional<Int128> answer) {
    const auto& digits = task.digits;
    const std::int64_t base = task.base;
    // In base -8 the digits 1, 7 are worth -8 + 7 = -1, while the same powers of 8 give 15.
    if (base < 0 && Equal(answer, ValueIn(digits, -base, false))) {
        return AnswerVerdict(DecimalAnswerVerdict::IgnoredBaseSign,
                             "Ви рахували степені так, ніби основа додатна, а вона від'ємна: у "
                             "непарних розрядах степінь від'ємний, тож і ці добутки від'ємні.");
    }
    // A digit of 10 or more cannot be copied as one decimal digit, so the slip is ruled out for a
    // number such as 1F.
    const bool decimalDigits =
        std::all_of(digits.begin(), digits.end(), [](std::int64_t d) { return d < 10; });
    // 17 in base 8 is 15, and 17 typed as the answer is the digits read in base 10.
    if (decimalDigits && Equal(answer, WithMinus(ValueIn(digits, 10, false), task.minus))) {
        return AnswerVerdict(DecimalAnswerVerdict::CopiedDigits,
                             "Ви переписали цифри завдання без змін, а в цій системі ті самі "
                             "цифри означають інше число: додайте добутки цифр на їхні степені "
                             "з таблиці.");
    }
    // Tried before the sum of digits, which can give the same number: for 10 in base 8 both come
    // to 1, and the reversed order is the one reported. A number that reads the same both ways
    // cannot match here, as its value has been accepted already.
    if (Equal(answer, WithMinus(ValueIn(digits, base, true), task.minus))) {
        return AnswerVerdict(DecimalAnswerVerdict::ReversedDigits,
                             "Схоже, цифри взято у зворотному порядку: розряди рахують справа "
                             "наліво, найменший — у крайньої правої цифри.");
    }
    // Counting places from one raises every power by one, which multiplies the whole sum by the
    // base: 15 becomes 120 for 17 in base 8.
    if (Equal(answer, Int128{task.value} * base)) {
        return AnswerVerdict(DecimalAnswerVerdict::PlacesFromOne,
                             "Схоже, розряди пораховано з одиниці: їх рахують з нуля, тож у "
                             "крайньої правої цифри степінь основи нульовий.");
    }
    // For 17 in base 8 this is 1 + 7 = 8.
    Int128 sum = 0;
    for (const std::int64_t d : digits) {
        sum += d;
    }
    if (Equal(answer, WithMinus(sum, task.minus))) {
        return AnswerVerdict(DecimalAnswerVerdict::DigitSum,
                             "Ви додали самі цифри, а додавати треба добутки: кожну цифру множать "
                             "на степінь основи в її розряді.");
    }
    return std::nullopt;
}

}  // namespace

ExpansionCheck CheckExpansion(const WrittenNumber& task, const std::vector<ExpansionRow>& rows) {
    const std::size_t count = task.digits.size();
    // A mismatch is the caller's error and not the learner's, so it throws instead of giving a
    // verdict. It also guarantees that rows[i] and powers[place] below stay in range.
    if (count == 0 || rows.size() != count) {
        throw std::invalid_argument("CheckExpansion: one row for each digit of the task");
    }
    // A wholly blank table gets one message about what to fill in; a partly filled one is reported
    // at its first blank cell, in checking order.
    if (std::all_of(rows.begin(), rows.end(), IsBlank)) {
        return AtCell(ExpansionVerdict::Empty, 0, kPlace,
                      "таблиця порожня — для кожної цифри запишіть її розряд, степінь основи й "
                      "добуток цифри на цей степінь.");
    }
    const auto powers = Powers(task.base, count);
    for (std::size_t i = 0; i < count; ++i) {
        // Rows run from the most significant digit down: three digits take places 2, 1 and 0. As i
        // is below count, the unsigned subtraction cannot wrap.
        const std::size_t place = count - 1 - i;
        const RowTask at{.index = i,
                         .place = static_cast<std::int64_t>(place),
                         .digit = task.digits[i],
                         .base = task.base,
                         .power = powers[place],
                         .value = task.value};
        if (auto problem = CheckRow(at, rows[i])) {
            return std::move(*problem);
        }
    }
    // The row and column are 0 only as a filler here: no cell is at fault.
    return {ExpansionVerdict::Correct, 0, 0, std::string(kCorrect)};
}

DecimalAnswerCheck CheckDecimalAnswer(const WrittenNumber& task, std::string_view answer) {
    auto reading = ReadDecimal(answer);
    if (auto* problem = std::get_if<DecimalAnswerCheck>(&reading)) {
        return std::move(*problem);
    }
    const auto value = std::get<std::optional<Int128>>(reading);
    // Widened to 128 bits so that the negation below holds even for the lowest 64-bit value.
    const Int128 v = task.value;
    if (Equal(value, v)) {
        return AnswerVerdict(DecimalAnswerVerdict::Correct, std::string(kCorrect));
    }
    // Comes after the test for the right answer, so for a value of 0 the missing difference in
    // sign never reads as a slip.
    if (Equal(value, -v)) {
        return SignVerdict(task);
    }
    if (auto slip = TypicalSlip(task, value)) {
        return std::move(*slip);
    }
    // An answer too far from 0 to be held matches none of the comparisons above and arrives here,
    // so it is still called a wrong value and is shown as typed.
    std::string message = InQuotes(TrimSpaces(answer)) +
                          " — не значення цього числа: перевірте добутки в таблиці й додайте "
                          "їх ще раз.";
    if (task.base < 0) {
        message += " Пам'ятайте: у непарних розрядах степінь від'ємної основи від'ємний.";
    }
    return AnswerVerdict(DecimalAnswerVerdict::WrongValue, std::move(message));
}

}  // namespace conversion
