#include "conversion/check_text.h"

namespace conversion {

std::string CountedFrom1(std::size_t index) {
    return std::to_string(index + 1);
}

std::string CellPrefix(std::size_t row, std::string_view column) {
    return "Рядок " + CountedFrom1(row) + ", «" + std::string(column) + "»: ";
}

std::string Position(std::size_t index) {
    return "Символ " + CountedFrom1(index);
}

std::string CharShown(const TextChar& c, std::string_view text) {
    if (!c.valid) {
        return "(байт, що не є символом UTF-8)";
    }
    if (c.code == U'\t') {
        return "(табуляція)";
    }
    if (c.code == U'\u00A0') {
        return "(нерозривний пробіл; між цифрами можна ставити лише звичайні пробіли)";
    }
    const std::string shown = Quoted(text.substr(c.offset, c.size));
    if (shown == "\uFFFD") {
        return "(невидимий символ)";
    }
    return "(«" + shown + "»)";
}

std::string InQuotes(std::string_view text) {
    return "«" + Quoted(text) + "»";
}

std::string BlankCellText() {
    return "клітинка порожня — впишіть ціле десяткове число.";
}

std::string NotAnIntegerText(std::string_view cell) {
    return InQuotes(TrimSpaces(cell)) +
           " — не ціле десяткове число: лише цифри 0–9, перед ними може стояти мінус.";
}

}  // namespace conversion
