/*
 * Turns the argument strings into a Request or a one-line error, stopping at the first fault.
 * ParseArguments walks the arguments once, splits option from value, and hands each valued option
 * to Apply, which checks the value and writes it into the request. Checks that need the whole
 * command line, for required options and output paths, wait until the walk is over. kValued is
 * both the list of valued options and the source of their messages, so an option added there also
 * needs a branch in Apply; without one it would be stored as the Moodle XML path.
 */
#include "sheet_tool/options.h"

#include "conversion/learner_text.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>

namespace sheet_tool {
namespace {

using conversion::Quoted;

// Has to stand above kValued: objects at namespace scope in one file are built in order of
// definition, and kValued copies this string.
const std::string kTopicsAccepted =
    "from-decimal, to-decimal або groups через кому, кожна тема один раз";

// The options that take a value, with what they accept for the messages; --title is free text.
const std::map<std::string, std::string, std::less<>> kValued = {
    {"--title", "один рядок тексту"},
    {"--topics", kTopicsAccepted},
    {"--level", "easy, medium або hard"},
    {"--variants", "ціле число від 1 до 40"},
    {"--tasks", "ціле число від 1 до 20"},
    {"--seed", "ціле число від 0 до 4294967295"},
    {"--pdf", "шлях до файлу"},
    {"--gift", "шлях до файлу"},
    {"--moodle-xml", "шлях до файлу"},
    {"--csv", "шлях до файлу"},
};
// A flag added here also needs a line in ParseArguments, or it is accepted and does nothing.
const std::set<std::string, std::less<>> kFlags = {"--no-room", "--solutions", "--help"};
// Each name must be a key of kValued, since the message for a missing one looks it up with at(),
// which throws on an unknown key. The order decides which missing option is reported first.
const char* const kRequired[] = {"--topics", "--level", "--variants", "--tasks", "--seed"};

// The option must be a key of kValued, or at() throws.
std::string Refused(const std::string& option, const std::string& value) {
    return option + ": очікується " + kValued.at(option) + ", а не «" + Quoted(value, 40) + "»";
}

// Splits at commas and keeps the given order. For "from-decimal,groups" the first comma is at 12,
// so the second pass starts at 13, finds no comma and takes the rest. An empty piece, as after a
// trailing comma, is looked up like any other name.
std::optional<std::vector<conversion::Topic>> Topics(const std::string& list) {
    std::vector<conversion::Topic> topics;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = list.find(',', start);
        const auto topic = conversion::TopicNamed(std::string_view(list).substr(
            start, comma == std::string::npos ? std::string::npos : comma - start));
        // One unknown or repeated name refuses the whole list; no partial result gets out.
        if (!topic || std::find(topics.begin(), topics.end(), *topic) != topics.end()) {
            return std::nullopt;
        }
        topics.push_back(*topic);
        // Tested after the push, so the last piece is kept and a returned list holds at least one
        // topic.
        if (comma == std::string::npos) {
            return topics;
        }
        start = comma + 1;
    }
}

// The value checked and stored; empty on success, else the message.
std::string Apply(Request& request, const std::string& option, const std::string& value) {
    // A reference into the request: each branch assigns only after its check, so a refused value
    // leaves the field as it was.
    conversion::SheetDescription& description = request.description;
    if (option == "--title") {
        const std::string fault = conversion::TitleFault(value);
        if (!fault.empty()) {
            return option + ": " + fault;
        }
        description.title = value;
    } else if (option == "--topics") {
        const auto topics = Topics(value);
        if (!topics) {
            return Refused(option, value);
        }
        description.topics = *topics;
    } else if (option == "--level") {
        const auto level = conversion::LevelNamed(value);
        if (!level) {
            return Refused(option, value);
        }
        description.level = *level;
    } else if (option == "--variants" || option == "--tasks") {
        // The limits come from conversion, but the messages in kValued and the text of Usage spell
        // them as plain digits, so a changed limit has to be repeated in both.
        const int most = option == "--tasks" ? conversion::kMostTasks : conversion::kMostVariants;
        const auto count = conversion::ReadWhole(value, 1, static_cast<std::uint64_t>(most));
        if (!count) {
            return Refused(option, value);
        }
        (option == "--tasks" ? description.tasks : description.variants) = static_cast<int>(*count);
    } else if (option == "--seed") {
        // Zero is a valid seed, and the upper bound is what lets the cast to 32 bits keep the
        // value.
        const auto seed = conversion::ReadWhole(value, 0, UINT32_MAX);
        if (!seed) {
            return Refused(option, value);
        }
        description.seed = static_cast<std::uint32_t>(*seed);
    } else {
        // An empty path means "not asked for" everywhere else, so without this refusal "--pdf="
        // would be dropped in silence.
        if (value.empty()) {
            return Refused(option, value);
        }
        (option == "--pdf"    ? request.pdf
         : option == "--gift" ? request.gift
         : option == "--csv"  ? request.csv
                              : request.moodleXml) = value;
    }
    return {};
}

// The names come out in the sorted order of the containers, --csv first, not as written above.
// Flags always follow a valued option, so they take the comma without a test.
std::string KnownOptions() {
    std::string known;
    for (const auto& [option, accepted] : kValued) {
        known += (known.empty() ? "" : ", ") + option;
    }
    for (const auto& flag : kFlags) {
        known += ", " + flag;
    }
    return known;
}

// Refuses a path given to two outputs, where one file would have to hold both, and a request with
// no output at all. Paths are compared as plain text, without looking at the disk.
std::string OutputsFault(const Request& request) {
    std::vector<std::string> outputs;
    for (const std::string* path :
         {&request.pdf, &request.gift, &request.moodleXml, &request.csv}) {
        if (!path->empty()) {
            if (std::find(outputs.begin(), outputs.end(), *path) != outputs.end()) {
                return "--pdf, --gift, --moodle-xml, --csv: кожен файл лише для одного виводу, "
                       "а «" +
                       Quoted(*path, 40) + "» названо двічі";
            }
            outputs.push_back(*path);
        }
    }
    if (outputs.empty()) {
        return "немає жодного виводу: очікується хоча б один з --pdf, --gift, --moodle-xml, "
               "--csv";
    }
    return {};
}

}  // namespace

// Takes "--seed 7" and "--seed=7" alike. The result carries a request on success and otherwise
// only the error.
Parsed ParseArguments(const std::vector<std::string>& arguments) {
    Request request;
    std::set<std::string, std::less<>> given;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string option = arguments[i];
        std::optional<std::string> value;
        // Only the first equals sign splits, so "--title=a=b" gives the value "a=b". "--title="
        // gives an empty value, which is still different from no value.
        if (const std::size_t equals = option.find('=');
            option.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = option.substr(equals + 1);
            option.resize(equals);
        }
        const bool valued = kValued.count(option) > 0;
        if (!valued && !kFlags.count(option)) {
            return {std::nullopt,
                    "невідомий параметр «" + Quoted(option, 40) + "»; відомі: " + KnownOptions()};
        }
        // Names are compared after the split, so "--seed=1 --seed 2" counts as given twice. The
        // set is used again below to find missing options.
        if (!given.insert(option).second) {
            return {std::nullopt, option + ": задано двічі"};
        }
        if (!valued) {
            // Even "--help=" is refused, because an empty value is still a value.
            if (value) {
                return {std::nullopt, option + ": не бере значення"};
            }
            // Each line touches its field only for its own flag and otherwise keeps what an
            // earlier flag set.
            request.help = request.help || option == "--help";
            request.room = request.room && option != "--no-room";
            request.solutions = request.solutions || option == "--solutions";
            continue;
        }
        if (!value) {
            if (i + 1 == arguments.size()) {
                return {std::nullopt,
                        option + ": бракує значення; очікується " + kValued.at(option)};
            }
            // The next argument is taken as it stands, even when it begins with two dashes, and
            // the increment keeps the loop from reading it again as an option.
            value = arguments[++i];
        }
        if (std::string fault = Apply(request, option, *value); !fault.empty()) {
            return {std::nullopt, fault};
        }
    }
    // Help excuses missing options and outputs, but not a bad argument: the whole line has been
    // walked by now, so a fault before or after --help has already been returned.
    if (request.help) {
        return {request, {}};
    }
    // Asks what was given, not what the request holds, because a default there looks the same as a
    // typed value.
    for (const char* required : kRequired) {
        if (!given.count(required)) {
            return {std::nullopt, std::string(required) + ": бракує параметра; очікується " +
                                      kValued.at(required)};
        }
    }
    if (std::string fault = OutputsFault(request); !fault.empty()) {
        return {std::nullopt, fault};
    }
    return {request, {}};
}

// The ranges, the default title and the exit codes are plain text here and must be kept in step
// with conversion and with the constants in main.cpp.
std::string Usage() {
    return "Використання:\n"
           "  numbase-sheet [--title TEXT] --topics LIST --level easy|medium|hard --variants N\n"
           "                --tasks M --seed S [--no-room] [--solutions] [--pdf FILE]\n"
           "                [--gift FILE] [--moodle-xml FILE] [--csv FILE]\n"
           "\n"
           "Пише аркуш завдань: варіанти для учнів і відповіді до них.\n"
           "\n"
           "  --title TEXT        назва (типово «Самостійна робота. Системи числення»)\n"
           "  --topics LIST       теми через кому, по черзі: from-decimal, to-decimal, groups\n"
           "  --level LEVEL       рівень: easy, medium або hard\n"
           "  --variants N        кількість варіантів, від 1 до 40\n"
           "  --tasks M           завдань у варіанті, від 1 до 20\n"
           "  --seed S            зерно, від 0 до 4294967295: те саме зерно дає той самий аркуш\n"
           "  --no-room           без місця для розв'язання під завданнями\n"
           "  --solutions         розв'язки після відповідей\n"
           "  --pdf FILE          аркуш у PDF (A4)\n"
           "  --gift FILE         питання для Moodle у форматі GIFT\n"
           "  --moodle-xml FILE   питання у форматі Moodle XML\n"
           "  --csv FILE          таблиця CSV: variant,task,topic,question,answer\n"
           "  --help              ця довідка\n"
           "\n"
           "Потрібен хоча б один з --pdf, --gift, --moodle-xml, --csv. Файли з'являються лише\n"
           "тоді, коли записано всі. Код виходу: 0 успіх, 1 не вдалося записати, 2 неправильний\n"
           "параметр.\n";
}

}  // namespace sheet_tool
