/*
 * Draws the tasks of a class sheet from a seeded generator and writes them out as text for a
 * teacher, for Moodle and for spreadsheets. MakeVariants comes first; its variants then go
 * unchanged into the writers, which number tasks from 1 and join strings. Escaping belongs to each
 * format and is applied as a value is inserted, so the variants themselves hold plain text.
 * SolutionTablesOf stands apart: it works a single task again from its fields to get the tables.
 */
#include "conversion/sheet.h"

#include "conversion/explanation_model.h"

#include "conversion/explanation.h"
#include "conversion/learner_text.h"
#include "conversion/regrouping.h"
#include "conversion/regrouping_explanation.h"
#include "conversion/to_decimal.h"
#include "conversion/working.h"
#include "conversion/written_number.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <random>

namespace conversion {
namespace {

// Refuses the control ranges below 0x20 and 0x7F to 0x9F, the Unicode line and paragraph
// separators, and two noncharacters that XML 1.0 does not allow. A space passes; a tab or a line
// feed does not.
bool IsLineCharacter(const TextChar& c) {
    return c.valid && c.code >= 0x20 && !(c.code >= 0x7F && c.code <= 0x9F) && c.code != 0x2028 &&
           c.code != 0x2029 && c.code != 0xFFFE && c.code != 0xFFFF;
}

// The wording, the written form and the answer are left out: two tasks that agree in these four
// fields count as a repeat.
bool SameTask(const PracticeTask& a, const PracticeTask& b) {
    return a.topic == b.topic && a.number == b.number && a.from == b.from && a.to == b.to;
}

bool Repeats(const std::vector<PracticeTask>& tasks, const PracticeTask& task) {
    return std::any_of(tasks.begin(), tasks.end(),
                       [&task](const PracticeTask& other) { return SameTask(other, task); });
}

// Moodle reads "/" in a category path as a step down; "//" is a slash in the name.
std::string CategoryTitle(std::string_view title) {
    std::string doubled;
    for (const char c : title) {
        // "8/16" becomes "8//16", while the single slash the Moodle writers put before the
        // variant's title stays a step down.
        doubled += c;
        if (c == '/') {
            doubled += '/';
        }
    }
    return doubled;
}

// One pass over the input, so the "&" of an inserted entity is not escaped again: "a<b" gives
// "a&lt;b". Going byte by byte cannot split a letter, since the bytes of a multi-byte UTF-8
// character are all 0x80 or above.
std::string XmlEscaped(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

// Holds nothing that GIFT or XML reserves, so the writers insert it without escaping.
std::string VariantTitle(int number) {
    return "Варіант " + std::to_string(number);
}

}  // namespace

std::optional<std::uint64_t> ReadWhole(std::string_view text, std::uint64_t lowest,
                                       std::uint64_t highest) {
    // The empty text needs its own test, because all_of holds for an empty range.
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too large for 64 bits comes back as a fault, not as a wrapped value. Both limits
    // are inclusive: with 1 and 40, "40" is read and "41" is refused. Leading zeros are accepted,
    // so "007" is 7.
    if (fault != std::errc() || end != text.data() + text.size() || value < lowest ||
        value > highest) {
        return std::nullopt;
    }
    return value;
}

std::string TitleFault(std::string_view title) {
    // Tested first because the character test below would let an empty title through.
    if (TrimSpaces(title).empty()) {
        return "Назва не може бути порожньою.";
    }
    const std::vector<TextChar> characters = DecodeText(title);
    if (!std::all_of(characters.begin(), characters.end(), IsLineCharacter)) {
        return "Назва має бути одним рядком тексту, без керівних символів.";
    }
    return {};
}

std::vector<Variant> MakeVariants(const SheetDescription& description) {
    // The caller has to keep these limits: with no topics, the modulo below would divide by zero.
    assert(!description.topics.empty());
    assert(description.variants >= 1 && description.variants <= kMostVariants);
    assert(description.tasks >= 1 && description.tasks <= kMostTasks);
    // One generator runs through all variants in order, so each draw depends on those before it.
    // Reordering the loops or drawing an extra number would change the sheet that a given seed
    // yields.
    std::mt19937 generator(description.seed);
    std::vector<Variant> variants;
    const std::size_t turns = description.topics.size();
    for (int number = 1; number <= description.variants; ++number) {
        Variant variant;
        variant.number = number;
        for (int m = 0; m < description.tasks; ++m) {
            // With three topics and five tasks, m = 0, 1, 2, 3, 4 takes topics 0, 1, 2, 0, 1.
            const Topic topic = description.topics[static_cast<std::size_t>(m) % turns];
            // Every topic and level has hundreds of tasks, far more than a variant holds, so
            // a repeat is soon replaced.
            PracticeTask task;
            // Compares only with the tasks already in this variant, so two variants may share a
            // task. Each rejected draw still advances the generator.
            do {
                task = DrawTask(topic, description.level, generator);
            } while (Repeats(variant.tasks, task));
            variant.tasks.push_back(std::move(task));
        }
        variants.push_back(std::move(variant));
    }
    return variants;
}

std::vector<std::string> AnswerItems(const Variant& variant) {
    std::vector<std::string> items;
    for (std::size_t m = 0; m < variant.tasks.size(); ++m) {
        items.push_back(std::to_string(m + 1) + ". " + variant.tasks[m].answer);
    }
    return items;
}

std::string AnswerLine(const Variant& variant) {
    std::string line;
    for (const std::string& item : AnswerItems(variant)) {
        // An empty line means the first item, as each item starts with its number and is never
        // empty.
        if (!line.empty()) {
            line += "   ";
        }
        line += item;
    }
    return line;
}

std::string PreviewText(const Variant& variant) {
    std::string text;
    for (std::size_t m = 0; m < variant.tasks.size(); ++m) {
        text += std::to_string(m + 1);
        text += ". ";
        text += variant.tasks[m].text;
        text += "\n";
    }
    // The last task's line has already ended, so this line break leaves the blank line before the
    // answers.
    text += "\nВідповіді: ";
    text += AnswerLine(variant);
    return text;
}

std::string AnswerKeyText(const std::vector<Variant>& variants) {
    std::string text = "Відповіді\n";
    for (const Variant& variant : variants) {
        text += "\n";
        text += VariantTitle(variant.number);
        text += "\n";
        text += AnswerLine(variant);
        text += "\n";
    }
    return text;
}

// The search is for single ASCII bytes, so Cyrillic text passes through untouched; "2:10" becomes
// "2\:10". Apply it to inserted values alone, not to the marks that give a question its shape.
std::string GiftEscaped(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        if (std::string_view("~=#{}:").find(c) != std::string_view::npos) {
            escaped += '\\';
        }
        escaped += c;
    }
    return escaped;
}

namespace {

// The columns of the explanation's table that «Копіювати таблицю» copies.
SolutionTable CopiedColumns(const ExplanationTable& shown) {
    SolutionTable table;
    for (const ExplanationColumn& column : shown.columns) {
        if (column.copied) {
            table.header.push_back(column.header);
        }
    }
    for (const auto& cells : shown.rows) {
        std::vector<std::string>& row = table.rows.emplace_back();
        // The same flag filters header and cells, which keeps them aligned. Cells are looked up by
        // column index, so a row needs a cell for each shown column, copied or not.
        for (std::size_t column = 0; column < shown.columns.size(); ++column) {
            if (shown.columns[column].copied) {
                row.push_back(cells[column]);
            }
        }
    }
    return table;
}

}  // namespace

std::vector<SolutionTable> SolutionTablesOf(const PracticeTask& task) {
    if (task.topic == Topic::FromDecimal) {
        // The division table is taken from the explanation's first section, which therefore has to
        // exist.
        return {CopiedColumns(ExplainDivision(task.number, task.to).sections.front().table)};
    }
    // The other topics start from the number as written in its own base. It must be readable
    // there, as the optional is dereferenced in both branches below.
    const WrittenNumberRead read = ReadWrittenNumber(task.written, task.from);
    assert(read.number);
    if (task.topic == Topic::ToDecimal) {
        SolutionTable table{{}, ToDecimalTableHeader(), {}};
        for (ToDecimalRow& row : ToDecimalRows(WorkingOf(*read.number))) {
            table.rows.push_back(std::move(row.cells));
        }
        return {table};
    }
    // Whatever is neither from nor to decimal is regrouped, so the task's two bases must be a pair
    // that Regroup accepts.
    const std::optional<Regrouping> regrouping = Regroup(*read.number, task.to);
    assert(regrouping);
    std::vector<SolutionTable> tables;
    for (RegroupingTable& table : RegroupingTables(*regrouping)) {
        tables.push_back({std::move(table.title), std::move(table.header), std::move(table.rows)});
    }
    return tables;
}

// The task counts from 1 here, so callers holding an index pass m + 1: the third task of variant 2
// ends in "2-3".
std::string QuestionName(int variant, std::size_t task) {
    return "В" + std::to_string(variant) + "-" + std::to_string(task);
}

std::string GiftText(const SheetDescription& description, const std::vector<Variant>& variants) {
    const std::string category = GiftEscaped(CategoryTitle(description.title));
    std::string text;
    for (const Variant& variant : variants) {
        // In GIFT a category line holds for the questions after it until the next one, so it has
        // to come before its variant's tasks.
        text += "$CATEGORY: " + category + "/" + VariantTitle(variant.number) + "\n\n";
        for (std::size_t m = 0; m < variant.tasks.size(); ++m) {
            const PracticeTask& task = variant.tasks[m];
            // The colons, braces and equals sign written here are GIFT syntax and stay bare; only
            // the task's text and answer are escaped.
            text += "::" + QuestionName(variant.number, m + 1) + ":: " + GiftEscaped(task.text) +
                    " {=" + GiftEscaped(task.answer) + "}\n\n";
        }
    }
    return text;
}

std::string MoodleXmlText(const SheetDescription& description,
                          const std::vector<Variant>& variants) {
    const std::string category = XmlEscaped(CategoryTitle(description.title));
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n";
    for (const Variant& variant : variants) {
        // A question of type "category" asks nothing: it tells Moodle where to put the questions
        // that follow, so it leads each variant.
        text += "  <question type=\"category\">\n    <category>\n      <text>$course$/" + category +
                "/" + VariantTitle(variant.number) + "</text>\n    </category>\n  </question>\n";
        for (std::size_t m = 0; m < variant.tasks.size(); ++m) {
            const PracticeTask& task = variant.tasks[m];
            // A usecase of 0 makes Moodle ignore letter case, so "1f" is accepted for "1F"; the
            // fraction of 100 gives the full mark.
            text += "  <question type=\"shortanswer\">\n    <name>\n      <text>" +
                    QuestionName(variant.number, m + 1) +
                    "</text>\n    </name>\n    <questiontext format=\"plain_text\">\n"
                    "      <text>" +
                    XmlEscaped(task.text) +
                    "</text>\n    </questiontext>\n    <usecase>0</usecase>\n"
                    "    <answer fraction=\"100\" format=\"plain_text\">\n      <text>" +
                    XmlEscaped(task.answer) + "</text>\n    </answer>\n  </question>\n";
        }
    }
    return text + "</quiz>\n";
}

std::string CsvText(const std::vector<Variant>& variants) {
    // No task text or answer holds a comma, a quote or a line break, so no field is quoted.
    std::string text = "\xEF\xBB\xBFvariant,task,topic,question,answer\r\n";
    for (const Variant& variant : variants) {
        for (std::size_t m = 0; m < variant.tasks.size(); ++m) {
            const PracticeTask& task = variant.tasks[m];
            // The topic's name goes in unquoted too, so it must also stay free of commas, quotes
            // and line breaks, or the columns would shift.
            text += std::to_string(variant.number) + "," + std::to_string(m + 1) + "," +
                    TopicName(task.topic) + "," + task.text + "," + task.answer + "\r\n";
        }
    }
    return text;
}

}  // namespace conversion
