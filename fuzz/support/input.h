#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// What the fuzzers read from their bytes: a header (a flag byte, a number and a base of four
// bytes each as the machine stores them, and any bytes a fuzzer adds), then a text. A short
// input reads as zeros.
struct Input {
    static constexpr std::size_t kMostHeader = 16;
    std::array<unsigned char, kMostHeader> header{};
    // The flag byte's lowest bit clear: half the inputs, which a fuzzer keeps small.
    bool small = false;
    std::int32_t number = 0;   // bytes 1 to 4
    std::int32_t rawBase = 0;  // bytes 5 to 8
    std::string_view text;     // what follows the header
};

inline Input ReadInput(const std::uint8_t* data, std::size_t size, std::size_t headerSize) {
    Input input;
    const std::size_t taken = std::min({size, headerSize, Input::kMostHeader});
    std::memcpy(input.header.data(), data, taken);
    input.small = (input.header[0] & 1) == 0;
    std::memcpy(&input.number, input.header.data() + 1, sizeof input.number);
    std::memcpy(&input.rawBase, input.header.data() + 5, sizeof input.rawBase);
    const std::size_t skipped = std::min(size, headerSize);
    input.text = std::string_view(reinterpret_cast<const char*>(data) + skipped, size - skipped);
    return input;
}

// A learner's table written in the text: rows end at U+001E, cells at U+001F; each row has
// `cells` cells, blank where the text has fewer; at most 64 rows.
constexpr char kCellEnd = '\x1F';
constexpr char kRowEnd = '\x1E';

inline std::vector<std::vector<std::string>> SplitRows(std::string_view text, std::size_t cells) {
    std::vector<std::vector<std::string>> rows;
    while (!text.empty() && rows.size() < 64) {
        const auto end = std::min(text.find(kRowEnd), text.size());
        std::string_view row = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        std::vector<std::string> line;
        for (std::size_t i = 0; i < cells; ++i) {
            const auto cut = std::min(row.find(kCellEnd), row.size());
            line.emplace_back(row.substr(0, cut));
            row.remove_prefix(std::min(cut + 1, row.size()));
        }
        rows.push_back(std::move(line));
    }
    return rows;
}

}  // namespace fuzz
