/*
 * Judges a learner's conversion of a whole number to another base, either from the final answer or
 * from a table of repeated divisions, and words a Ukrainian hint for the first mistake found. An
 * answer is first scanned into a sign and digits; what cannot be read is reported by position, and
 * the rest is compared with the worked-out digits, specific mistakes being tried before a plain
 * wrong value. A table is walked row by row against one working chosen from its first dividend.
 * Helpers return either a parsed value or a finished verdict, so a caller passes a problem
 * straight up and stops there.
 */
#include "conversion/self_check.h"

#include "conversion/check_text.h"
#include "conversion/conversion.h"
#include "conversion/explanation.h"
#include "conversion/learner_text.h"
#include "conversion/working.h"
#include "conversion/written_number.h"

#include <algorithm>
#include <variant>

namespace conversion {
namespace {

// The lowest 64-bit value has no positive counterpart, but the numbers and bases given here start
// as 32-bit values, so -2147483648 becomes 2147483648 without overflow.
std::int64_t Magnitude(std::int64_t value) {
    return value < 0 ? -value : value;
}

std::string Text(std::int64_t value) {
    return std::to_string(value);
}

std::string InBase(std::int64_t base) {
    return "у системі " + Text(base);
}

// As the result field writes them, but beyond base 36 spaced as a reader is shown them.
std::string DigitsText(const std::vector<std::int64_t>& digits, std::int64_t radix) {
    // Joined without spaces, the digits 1 and 12 would look the same as 11 and 2.
    if (HasMultiCharacterDigits(radix)) {
        return SpacedDigits(digits);
    }
    std::string text;
    for (const std::int64_t digit : digits) {
        text += DigitText(digit);
    }
    return text;
}

// Both forms of the typed digits are needed: the values, zeros in front included, to recognise a
// reversed answer, and the characters to recognise decimal numbers written in place of letters.
struct LearnerAnswer {
    bool minus = false;
    std::vector<std::int64_t> digits;  // as typed, leading zeros included
    std::string digitChars;            // |base| <= 36: the digit characters, nothing else
};

// For a fault at one character: the index is stored beside the message, so the place can be found
// without parsing the text. The optional value stays empty; WrongValue is where it gets filled.
AnswerCheck AtPosition(AnswerVerdict verdict, std::size_t index, std::string message) {
    return {verdict, index, std::nullopt, std::move(message)};
}

AnswerCheck NotADigitAt(std::size_t index, const TextChar& c, std::string_view text,
                        std::int64_t base) {
    // A minus out of place gets its own wording, because a list of the allowed digits would not
    // tell the learner what is wrong with it.
    if (IsMinus(c)) {
        return AtPosition(
            AnswerVerdict::NotADigit, index,
            Position(index) + " " + CharShown(c, text) + ": мінус може стояти лише перед числом.");
    }
    return AtPosition(
        AnswerVerdict::NotADigit, index,
        Position(index) + " " + CharShown(c, text) + " — не цифра. " + DigitAlphabet(base));
}

// Kept apart from other wrong characters because a Cyrillic С or А looks just like the Latin
// letter, and the learner would see nothing wrong in what was typed.
AnswerCheck CyrillicAt(std::size_t index, const TextChar& c, std::string_view text) {
    return AtPosition(AnswerVerdict::CyrillicLetter, index,
                      Position(index) + " " + CharShown(c, text) +
                          " — кирилична літера. Перемкніть розкладку клавіатури на англійську "
                          "й наберіть латинську літеру.");
}

// A letter's value is named, as a learner may not know it; a decimal group shows its own.
AnswerCheck TooLargeAt(std::size_t index, std::string_view shown,
                       std::optional<std::int64_t> letter, std::int64_t base) {
    // Both branches must end so that the shared words after them fit. A G in base 16 gives "«G»
    // означає 16, а це завелика цифра", while a 9 in base 8, with no letter value, gives "«9» —
    // завелика цифра".
    std::string message = Position(index) + ": «" + Quoted(shown) + "»";
    if (letter) {
        message += " означає " + Text(*letter) + ", а це";
    } else {
        message += " —";
    }
    message += " завелика цифра для системи " + Text(base) + ". " + DigitAlphabet(base);
    return AtPosition(AnswerVerdict::DigitTooLarge, index, std::move(message));
}

using AnswerReading = std::variant<LearnerAnswer, AnswerCheck>;

// Turns a scan into either an answer to judge or a finished verdict. The number serves only the
// message for an empty answer; whether the digits are right is left to JudgeAnswer.
AnswerReading ReadAnswer(std::string_view text, std::int64_t number, std::int64_t base) {
    using Fault = DigitsScan::Fault;
    DigitsScan scan = ScanDigits(text, base);
    const std::size_t at = scan.position;
    switch (scan.fault) {
        case Fault::None:
            return LearnerAnswer{scan.minus, std::move(scan.digits), std::move(scan.digitChars)};
        case Fault::NoDigit:
            return AnswerCheck{
                AnswerVerdict::Empty, 0, std::nullopt,
                "Відповідь порожня: запишіть число " + Text(number) + " " + InBase(base) + "."};
        case Fault::NotADigit:
            return NotADigitAt(at, scan.faultChar, text, base);
        case Fault::CyrillicLetter:
            return CyrillicAt(at, scan.faultChar, text);
        case Fault::DigitTooLarge:
            return TooLargeAt(at, scan.faulty, scan.letter, base);
        // Leaves the switch for the return below it, so each path returns and the switch needs no
        // default, which lets a compiler warn when a new fault is not handled.
        case Fault::NotAGroup:
            break;
    }
    return AtPosition(
        AnswerVerdict::NotADigit, at,
        Position(at) + ": «" + Quoted(scan.faulty) + "» — не цифра. " + DigitAlphabet(base));
}

// Needs at least one digit, since the search ends before the last one. That last digit is kept
// even when it is zero: 0 0 7 becomes 7, and 0 0 becomes 0 rather than an empty list.
std::vector<std::int64_t> WithoutLeadingZeros(const std::vector<std::int64_t>& digits) {
    const auto first = std::find_if(digits.begin(), digits.end() - 1,
                                    [](std::int64_t digit) { return digit != 0; });
    return {first, digits.end()};
}

// For a verdict on the whole answer, where no single character is to blame; the position 0 then
// points at no mistake.
AnswerCheck Verdict(AnswerVerdict verdict, std::string message) {
    return {verdict, 0, std::nullopt, std::move(message)};
}

std::string NegativeBaseHasNoSign(std::int64_t base) {
    return "у системі з від'ємною основою " + Text(base) + " кожне ціле число записують без знака";
}

// "3·8² + 6·8¹ + 7·8⁰", the middle left out beyond eight digits.
std::string PowersTerms(const std::vector<std::int64_t>& digits, std::int64_t base) {
    const std::string shownBase = Bracketed(base);
    std::string terms;
    const std::size_t count = digits.size();
    // Beyond eight digits the first three and the last three terms are shown. With nine digits, i
    // reaches 3, is set to 5 and the loop's increment makes it 6, so the terms with powers 5, 4
    // and 3 give way to the ellipsis. The exponents still come from the full count.
    for (std::size_t i = 0; i < count; ++i) {
        if (count > 8 && i == 3) {
            terms += " + …";
            i = count - 4;
            continue;
        }
        if (!terms.empty()) {
            terms += " + ";
        }
        terms += Text(digits[i]) + "·" + shownBase +
                 Superscript(static_cast<std::int64_t>(count - 1 - i));
    }
    return terms;
}

// The last resort, once no more specific mistake fits: the learner's own digits are evaluated and
// the sum is shown, so that the answer can be compared with the task.
AnswerCheck WrongValue(const LearnerAnswer& answer, std::int64_t number, std::int64_t base,
                       std::int64_t radix) {
    const auto digits = WithoutLeadingZeros(answer.digits);
    const auto value = DigitsValue(digits, base, answer.minus);
    // Nothing comes back when the typed digits do not fit in 64 bits; there is then no value to
    // show, and the sum is left out altogether.
    if (!value) {
        return Verdict(AnswerVerdict::WrongValue,
                       "Ваша відповідь " + InBase(base) +
                           " — завелике число (не вміщується в 64 біти), а не " + Text(number) +
                           ": перевірте, чи немає зайвих цифр.");
    }
    const std::string sign = answer.minus ? "-" : "";
    std::string terms = PowersTerms(digits, base);
    // The minus belongs to the whole number, so it goes before brackets around the sum; without
    // them it would seem to apply to the first term alone.
    if (answer.minus) {
        terms = "-(" + terms + ")";
    }
    AnswerCheck check = Verdict(AnswerVerdict::WrongValue,
                                sign + DigitsText(digits, radix) + " " + InBase(base) + " — це " +
                                    terms + " = " + Text(*value) + ", а не " + Text(number) + ".");
    check.value = value;
    return check;
}

// "15 записують як F, 11 — як B": each letter of the right digits, once, as the learner wrote it.
std::string LettersFor(const std::vector<std::int64_t>& right) {
    std::vector<std::int64_t> named;
    std::string text;
    for (const std::int64_t digit : right) {
        // Digits below 10 are written as they are and need no explanation. The list of named
        // digits keeps FF from explaining 15 twice, and while it is empty the longer opening
        // wording is used, so a digit must be added only after its text.
        if (digit < 10 || std::find(named.begin(), named.end(), digit) != named.end()) {
            continue;
        }
        text += named.empty() ? "" : ", ";
        text += Text(digit) + (named.empty() ? " записують як " : " — як ") + DigitText(digit);
        named.push_back(digit);
    }
    return text;
}

// Recognises 255 in base 16 answered as 1515 instead of FF: the right digits are written in
// decimal, joined and compared with the typed characters. Without a digit of 10 or more the two
// notations coincide, and beyond base 36 decimal groups are the proper notation, so neither case
// counts.
bool WroteNumbersForLetters(const LearnerAnswer& answer, const std::vector<std::int64_t>& right,
                            std::int64_t radix) {
    if (HasMultiCharacterDigits(radix) ||
        std::none_of(right.begin(), right.end(), [](std::int64_t digit) { return digit >= 10; })) {
        return false;
    }
    std::string decimals;
    for (const std::int64_t digit : right) {
        decimals += Text(digit);
    }
    return answer.digitChars == decimals;
}

// Expects right digits, a wrong sign and a number other than zero. A missing minus then implies a
// negative number in a positive base; an extra one implies either a negative base or a positive
// number, and these two are told apart because the reasons differ.
AnswerCheck SignVerdict(const LearnerAnswer& answer, std::int64_t number, std::int64_t base) {
    if (!answer.minus) {
        return Verdict(AnswerVerdict::MissingMinus,
                       "Цифри правильні, але " + Text(number) +
                           " — від'ємне число: поставте мінус перед цифрами.");
    }
    if (base < 0) {
        return Verdict(AnswerVerdict::UnexpectedMinus,
                       "Цифри правильні, але " + NegativeBaseHasNoSign(base) + ": мінус зайвий.");
    }
    return Verdict(AnswerVerdict::UnexpectedMinus,
                   "Цифри правильні, але " + Text(number) + " — додатне число: мінус зайвий.");
}

// The order of the tests decides which hint is given when several mistakes fit: right digits
// first, then a base taken without its sign, a needless minus, reversed digits, decimals for
// letters, and at last the wrong value.
AnswerCheck JudgeAnswer(const LearnerAnswer& answer, std::int64_t number, std::int64_t base) {
    const std::int64_t radix = Magnitude(base);
    const auto right = DigitValues(WorkOut(number, base));
    // In a negative base the digits alone carry the sign, so a minus is right only for a negative
    // number in a positive base.
    const bool rightMinus = base > 0 && number < 0;
    const auto digits = WithoutLeadingZeros(answer.digits);
    if (digits == right) {
        // A zero is accepted with or without a minus, as -0 is still 0.
        if (answer.minus == rightMinus || number == 0) {
            return Verdict(AnswerVerdict::Correct, std::string(kCorrect));
        }
        return SignVerdict(answer, number, base);
    }
    // Tells a learner who divided by 8 instead of -8. For 10 in base -8 the right digits are 1 7 2
    // (64 - 56 + 2), while 1 2 is 10 in base 8. It comes before the test for a minus because -12
    // for the number -10 has the same cause, and this hint explains more.
    if (base < 0 && digits == DigitValues(WorkOut(Magnitude(number), radix))) {
        const std::string written = (answer.minus ? "-" : "") + Text(Magnitude(number));
        return Verdict(AnswerVerdict::IgnoredBaseSign,
                       "Ви записали " + written + " " + InBase(radix) + ", а основа тут " +
                           Text(base) + ": діліть саме на " + Text(base) + ", з остачами " +
                           RangeText(0, radix - 1) + ".");
    }
    if (base < 0 && answer.minus) {
        return Verdict(AnswerVerdict::UnexpectedMinus,
                       "Мінус зайвий: " + NegativeBaseHasNoSign(base) + ".");
    }
    // Uses the digits as typed, not the trimmed ones: 8 in base 2 is 1000, which reads backwards
    // as 0001, and without its zeros that would be just 1. The sign plays no part here, so a
    // reversed answer that also lacks its minus gets this hint first.
    if (std::equal(answer.digits.rbegin(), answer.digits.rend(), right.begin(), right.end())) {
        return Verdict(AnswerVerdict::ReadTopDown,
                       "Цифри стоять у зворотному порядку: першою пишуть останню остачу — "
                       "остачі читають знизу вгору.");
    }
    // Must come before the plain wrong value, since 1515 is itself a readable number in base 16
    // and would otherwise be explained as 5397.
    if (WroteNumbersForLetters(answer, right, radix)) {
        return Verdict(AnswerVerdict::NumbersForLetters,
                       "Цифри від 10 " + InBase(base) +
                           " записують однією латинською літерою: " + LettersFor(right) + ".");
    }
    return WrongValue(answer, number, base, radix);
}

constexpr DivisionColumn kDividend = DivisionColumn::Dividend;
constexpr DivisionColumn kQuotient = DivisionColumn::Quotient;
constexpr DivisionColumn kRemainder = DivisionColumn::Remainder;
constexpr DivisionColumn kDigit = DivisionColumn::Digit;

// The qualified name reaches the function of the same name declared in the enclosing namespace.
// Unqualified, the call would find only this one, which hides the other and does not take a header
// text.
std::string CellPrefix(std::size_t row, DivisionColumn column) {
    return conversion::CellPrefix(row, ColumnHeader(column));
}

// The row is an index into the learner's table, blank rows counted, so that the verdict points at
// the cell the learner sees.
WorkingCheck AtCell(WorkingVerdict verdict, std::size_t row, DivisionColumn column,
                    std::string message) {
    return {verdict, row, column, CellPrefix(row, column) + message};
}

// A row with nothing but spaces in its cells is blank too, and CheckWorking skips it wherever it
// stands.
bool IsBlank(const LearnerRow& row) {
    return TrimSpaces(row.dividend).empty() && TrimSpaces(row.quotient).empty() &&
           TrimSpaces(row.remainder).empty() && TrimSpaces(row.digit).empty();
}

// The cell as a number, or the NotANumber verdict for it.
std::variant<std::int64_t, WorkingCheck> NumberIn(const std::string& cell, std::size_t row,
                                                  DivisionColumn column) {
    const NumberCell read = ReadNumberCell(cell);
    switch (read.reading) {
        case NumberCell::Reading::Number:
            return read.value;
        case NumberCell::Reading::Blank:
            return AtCell(WorkingVerdict::NotANumber, row, column, BlankCellText());
        case NumberCell::Reading::TooLarge:
            return AtCell(WorkingVerdict::NotANumber, row, column,
                          "«" + Quoted(TrimSpaces(cell)) +
                              "» — завелике число: таких у цьому діленні не буває.");
        case NumberCell::Reading::NotANumber:
            break;
    }
    return AtCell(WorkingVerdict::NotANumber, row, column, NotAnIntegerText(cell));
}

// The remainders a division of this dividend may leave, as the explanation shows them.
std::pair<std::int64_t, std::int64_t> RemainderRange(std::int64_t dividend, std::int64_t base) {
    if (base < 0) {
        return {0, -base - 1};
    }
    if (dividend < 0) {
        return {-(base - 1), 0};
    }
    return {0, base - 1};
}

std::string WhyThisRange(std::int64_t dividend, std::int64_t base) {
    const auto [low, high] = RemainderRange(dividend, base);
    if (base < 0) {
        return "у системі з від'ємною основою остача має бути " + RangeText(low, high);
    }
    if (dividend < 0) {
        return "у від'ємного діленого остача має бути " + RangeText(low, high);
    }
    return "остача має бути " + RangeText(low, high);
}

// "8 · 30 + 7 = 247": the learner's own check by multiplication, never overflowing.
std::string MultiplicationCheck(std::int64_t base, std::int64_t quotient, std::int64_t remainder) {
    // The learner's quotient may be as large as 64 bits allow, so the first factor is widened
    // before the multiplication; widening the finished product would come too late.
    const Int128 sum = Int128{base} * quotient + remainder;
    return Bracketed(base) + " · " + Bracketed(quotient) + " + " + Bracketed(remainder) + " = " +
           Int128Text(sum);
}

// "додайте 3 до остачі й 1 до частки": bring the remainder into range by a multiple of the base.
std::string HowToBringIntoRange(Int128 toRemainder, Int128 toQuotient) {
    const auto part = [](Int128 amount, std::string_view what, bool sameVerb) {
        // An amount of zero would read as a subtraction of 0. It does not occur: with the sum
        // right, an equal quotient would mean an equal remainder, and CheckDivision has already
        // returned for that.
        const bool add = amount > 0;
        const std::string size = Int128Text(add ? amount : -amount);
        const std::string preposition = add ? " до " : " від ";
        return (sameVerb ? "" : (add ? "додайте " : "відніміть ")) + size + preposition +
               std::string(what);
    };
    // With a positive base the two amounts have opposite signs and each needs its own verb. With a
    // negative base they share a sign, and the verb is said once.
    const bool same = (toRemainder > 0) == (toQuotient > 0);
    return part(toRemainder, "остачі", false) + " й " + part(toQuotient, "частки", same);
}

// Holds the right row by reference, so it must not outlive the working kept in CheckWorking. The
// index is the row's place in the learner's table, which differs from its place in the working
// when blank rows come before it.
struct RowContext {
    std::int64_t base;
    const WorkingRow& right;
    std::size_t index;
};

std::optional<WorkingCheck> CheckDivision(const RowContext& at, std::int64_t quotient,
                                          std::int64_t remainder) {
    const WorkingRow& right = at.right;
    if (quotient == right.quotient && remainder == right.remainder) {
        return std::nullopt;
    }
    const std::string check = MultiplicationCheck(at.base, quotient, remainder);
    // Tells a division that multiplies back correctly but stops at the wrong remainder from one
    // that is arithmetically wrong. The first needs advice on the range, the second the failed
    // product.
    if (Int128{at.base} * quotient + remainder == right.dividend) {
        // The sum is right, so the remainder is out of range by a whole multiple of the base.
        const Int128 steps = Int128{quotient} - right.quotient;
        // For 247 by 8 answered as 29 and 15, the sum is right and steps is -1: take 8 from the
        // remainder and add 1 to the quotient, which gives 30 and 7.
        return AtCell(WorkingVerdict::RemainderOutOfRange, at.index, kRemainder,
                      check + ", але " + WhyThisRange(right.dividend, at.base) + " — " +
                          HowToBringIntoRange(steps * at.base, -steps) + ".");
    }
    const std::string notDividend = check + ", а не " + Text(right.dividend);
    // When both cells are wrong the quotient is blamed, because the remainder depends on it.
    if (quotient != right.quotient) {
        return AtCell(WorkingVerdict::WrongQuotient, at.index, kQuotient,
                      "перевірка множенням дає " + notDividend + ".");
    }
    const auto [low, high] = RemainderRange(right.dividend, at.base);
    std::string message = notDividend + ". Остача — це ділене мінус добуток дільника на частку.";
    // A wrong remainder can also lie outside its range; that is said in addition, as the failed
    // product alone would not show it.
    if (remainder < low || remainder > high) {
        message += " До того ж " + WhyThisRange(right.dividend, at.base) + ".";
    }
    return AtCell(WorkingVerdict::WrongRemainder, at.index, kRemainder, message);
}

// A single character other than 0 to 9 that has a digit value is compared by that value in any
// base. Plain decimal text must match the digit exactly up to base 36, so 10 is refused where A is
// due, and is compared as a number beyond it.
bool IsRightDigit(std::string_view cell, std::int64_t value, std::int64_t radix) {
    const auto chars = DecodeText(cell);
    if (chars.size() == 1 && !IsAsciiDigit(chars[0]) && DigitCharValue(chars[0])) {
        return *DigitCharValue(chars[0]) == value;
    }
    if (cell.empty() || cell.find_first_not_of("0123456789") != std::string_view::npos) {
        return false;
    }
    if (!HasMultiCharacterDigits(radix)) {
        return cell == DigitText(value);
    }
    return SaturatedDecimal(cell, radix) == value;
}

std::optional<WorkingCheck> CheckDigit(const RowContext& at, const std::string& digitCell) {
    const std::string_view cell = TrimSpaces(digitCell);
    const std::int64_t value = at.right.digitValue;
    const std::int64_t radix = Magnitude(at.base);
    // A blank digit cell is not a mistake: the digit follows from the remainder, which has been
    // checked by now.
    if (cell.empty() || IsRightDigit(cell, value, radix)) {
        return std::nullopt;
    }
    const auto chars = DecodeText(cell);
    std::string message;
    const NumberCell asNumber = ReadNumberCell(cell);
    // Only a negative dividend in a positive base leaves a negative remainder.
    const bool remainderHasSign = at.base > 0 && at.right.dividend < 0;
    // Tested first because the letter may look exactly like the right one, and the other hints
    // would then only puzzle the learner.
    if (std::any_of(chars.begin(), chars.end(), IsCyrillic)) {
        message = "«" + Quoted(cell) +
                  "» — кирилична літера. Перемкніть розкладку клавіатури на англійську.";
    } else if (remainderHasSign && asNumber.reading == NumberCell::Reading::Number &&
               asNumber.value < 0 && asNumber.value == -value) {
        // For example -7 in the digit cell when -247 is divided by 8: the remainder is -7, but the
        // digit is 7.
        message = "цифра — це остача без знака: мінус тут не пишуть.";
    } else if (!HasMultiCharacterDigits(radix) && value >= 10 &&
               asNumber.reading == NumberCell::Reading::Number && asNumber.value == value) {
        // For example 15 in the digit cell in base 16, where F is due: the value is understood,
        // only its notation is wrong.
        message = "остачу " + Text(value) + " " + InBase(at.base) +
                  " записують однією цифрою — латинською літерою: 10 — A, 11 — B, … 35 — Z.";
    } else {
        message = "«" + Quoted(cell) + "» — не цифра остачі " + Text(at.right.remainder) +
                  ": цифра — це остача" + (remainderHasSign ? " без знака" : "") +
                  ", записана цифрою системи " + Text(at.base) + ".";
    }
    return AtCell(WorkingVerdict::WrongDigit, at.index, kDigit, message);
}

// Reports the first problem in the order of the work: both numbers must be readable, then the
// division right, then the digit. The dividend is not looked at here; the caller must have matched
// it first.
std::optional<WorkingCheck> CheckRow(const RowContext& at, const LearnerRow& row) {
    auto quotient = NumberIn(row.quotient, at.index, kQuotient);
    if (auto* problem = std::get_if<WorkingCheck>(&quotient)) {
        return std::move(*problem);
    }
    auto remainder = NumberIn(row.remainder, at.index, kRemainder);
    if (auto* problem = std::get_if<WorkingCheck>(&remainder)) {
        return std::move(*problem);
    }
    if (auto problem = CheckDivision(at, std::get<std::int64_t>(quotient),
                                     std::get<std::int64_t>(remainder))) {
        return problem;
    }
    return CheckDigit(at, row.digit);
}

// The working to check against: the number's own, or, for a negative number in a positive base,
// its magnitude's when the learner starts from that; nothing when the first dividend is wrong.
std::optional<Working> ChosenWorking(std::int64_t dividend, std::int64_t number,
                                     std::int64_t base) {
    if (dividend == number) {
        return WorkOut(number, base);
    }
    // Starting from the magnitude works only in a positive base, where both numbers have the same
    // digits. In base -8, 10 is 172 but -10 is 26. The arguments are 64 bits wide, so negating the
    // lowest 32-bit number does not overflow.
    if (base > 0 && number < 0 && dividend == -number) {
        return WorkOut(-number, base);
    }
    return std::nullopt;
}

WorkingCheck WrongFirstDividend(std::size_t index, std::int64_t dividend, std::int64_t number,
                                std::int64_t base) {
    std::string task = Text(number);
    if (base > 0 && number < 0) {
        task += " (або його модуль, " + Text(-number) + ")";
    }
    return AtCell(WorkingVerdict::WrongDividend, index, kDividend,
                  "першим ділять число завдання, " + task + ", а тут " + Text(dividend) + ".");
}

// The previous row is passed separately, as it need not be the one just above: blank rows may lie
// between them.
WorkingCheck WrongNextDividend(std::size_t index, std::size_t previous, std::int64_t dividend,
                               std::int64_t expected) {
    return AtCell(WorkingVerdict::WrongDividend, index, kDividend,
                  "ділене — це частка з попереднього рядка (" + Text(expected) + " у рядку " +
                      CountedFrom1(previous) + "), а тут " + Text(dividend) + ".");
}

// Either end is right: a quotient of 0, or one small enough to be the first digit itself.
WorkingCheck StoppedEarly(std::size_t index, const WorkingRow& right) {
    const std::int64_t base = right.divisor;
    // In a negative base a quotient can be small and still not be a digit: -1 divided by -8 gives
    // 1 and remainder 7, so the hint also asks for a positive one.
    const std::string when = base < 0 ? "додатна й " + SmallerThanTheBase(base, false)
                                      : SmallerThanTheBase(base, right.dividend < 0);
    return AtCell(WorkingVerdict::StoppedEarly, index, kQuotient,
                  "частка " + Text(right.quotient) +
                      " — ще не 0, тож ділення не закінчено: діліть далі, доки частка не стане "
                      "0. Можна зупинитися й раніше, коли частка " +
                      when + ": тоді вона стає першою цифрою.");
}

// Beyond base 36 a joined string has many readings; only the one the result field shows for this
// very task is taken, so that copying the main window's result is never refused.
bool IsTheResultField(std::int32_t number, std::int32_t base, std::string_view answer) {
    return HasMultiCharacterDigits(base) && TrimSpaces(answer) == WorkOut(number, base).digits;
}

}  // namespace

// The untouched text is compared with the result field first, since reading it as separate digits
// could give another number or a fault. Only then is it scanned, and only an answer that was read
// without a fault is judged.
AnswerCheck CheckAnswer(std::int32_t number, std::int32_t base, std::string_view answer) {
    if (IsTheResultField(number, base, answer)) {
        return Verdict(AnswerVerdict::Correct, std::string(kCorrect));
    }
    auto reading = ReadAnswer(answer, number, base);
    if (auto* problem = std::get_if<AnswerCheck>(&reading)) {
        return std::move(*problem);
    }
    return JudgeAnswer(std::get<LearnerAnswer>(reading), number, base);
}

WorkingCheck CheckWorking(std::int32_t number, std::int32_t base,
                          const std::vector<LearnerRow>& rows) {
    // Keeps the table positions of the rows in use. With rows 0 and 2 filled, step 1 of the
    // working is checked against row 2, and messages name the row the learner sees.
    std::vector<std::size_t> filled;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!IsBlank(rows[i])) {
            filled.push_back(i);
        }
    }
    if (filled.empty()) {
        return AtCell(
            WorkingVerdict::Empty, 0, kDividend,
            "таблиця порожня — почніть з ділення " + Text(number) + " на " + Text(base) + ".");
    }
    std::optional<Working> working;
    for (std::size_t step = 0; step < filled.size(); ++step) {
        const std::size_t index = filled[step];
        auto dividend = NumberIn(rows[index].dividend, index, kDividend);
        if (auto* problem = std::get_if<WorkingCheck>(&dividend)) {
            return std::move(*problem);
        }
        const std::int64_t value = std::get<std::int64_t>(dividend);
        if (step == 0) {
            // Chosen once, at the first filled row, and kept for the rest, so a learner who began
            // with the magnitude is held to its quotients and remainders throughout.
            working = ChosenWorking(value, number, base);
            if (!working) {
                return WrongFirstDividend(index, value, number, base);
            }
        } else if (value != working->rows[step - 1].quotient) {
            return WrongNextDividend(index, filled[step - 1], value,
                                     working->rows[step - 1].quotient);
        }
        // Stays within the working as long as its rows run until the quotient is 0: the step that
        // reaches 0 either is the last filled row or returns below.
        const WorkingRow& right = working->rows[step];
        if (auto problem = CheckRow({base, right, index}, rows[index])) {
            return std::move(*problem);
        }
        const bool last = step + 1 == filled.size();
        // Comes after the row's own checks, so a mistake in this row is reported before the
        // needless one that follows it.
        if (right.quotient == 0 && !last) {
            return AtCell(WorkingVerdict::ExtraRow, filled[step + 1], kDividend,
                          "цей рядок зайвий — у рядку " + CountedFrom1(index) +
                              " частка вже 0, і ділення закінчено.");
        }
        // Ending before 0 is allowed when the quotient is already the first digit. For 247 in base
        // 8 the quotients are 30, 3 and 0; stopping at 3 gives 367, stopping at 30 is too early.
        if (right.quotient != 0 && last && !QuotientIsFirstDigit(right)) {
            return StoppedEarly(index, right);
        }
    }
    return {WorkingVerdict::Correct, 0, kDividend, std::string(kCorrect)};
}

}  // namespace conversion
