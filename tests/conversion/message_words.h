#pragma once

#include <string>
#include <vector>

namespace test_support {

// The runs of ASCII letters and digits a message writes ("8²" gives "8", "(-8)·2" gives "8" and
// "2"), leaving out its row and column and what it quotes of the learner's own text, which may
// hold anything.
inline std::vector<std::string> WordsIn(std::string message) {
    if (message.starts_with("Рядок ")) {
        message = message.substr(message.find("»: ") + 4);
    }
    std::string bare;
    for (std::size_t i = 0; i < message.size();) {
        if (message.compare(i, 2, "«") == 0) {
            const auto close = message.find("»", i);
            i = close == std::string::npos ? message.size() : close + 2;
            continue;
        }
        bare += message[i++];
    }
    std::vector<std::string> words;
    std::string run;
    for (const char c : bare + " ") {
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            run += c;
        } else if (!run.empty()) {
            words.push_back(run);
            run.clear();
        }
    }
    return words;
}

}  // namespace test_support
