#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The fuzzers' own count of a text's characters, kept apart from the library's decoder so that
// a fault there cannot hide itself.
namespace fuzz {

// Counts code points, or fails on any byte sequence that is not well-formed UTF-8.
inline bool CountUtf8(std::string_view text, std::size_t& count) {
    count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80   ? 1
                                   : lead < 0xC2 ? 0
                                   : lead < 0xE0 ? 2
                                   : lead < 0xF0 ? 3
                                   : lead < 0xF5 ? 4
                                                 : 0;
        if (length == 0 || i + length > text.size()) {
            return false;
        }
        std::uint32_t code = length == 1 ? lead : lead & (0x7Fu >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            code = (code << 6) | (next & 0x3Fu);
        }
        const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

// Code points, with each byte that is not UTF-8 counted as one, the way the check counts.
inline std::size_t CharCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) {
        std::size_t good = 0;
        for (std::size_t length = 1; length <= 4 && i + length <= text.size(); ++length) {
            std::size_t one = 0;
            if (CountUtf8(text.substr(i, length), one) && one == 1) {
                good = length;
                break;
            }
        }
        i += good == 0 ? 1 : good;
    }
    return count;
}

}  // namespace fuzz
