#pragma once

#include "conversion/tasks.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A sheet of tasks for a class: one variant per pupil, an answer key apart, and the same tasks
// as files for Moodle and for spreadsheets. UTF-8 throughout.
namespace conversion {

inline constexpr int kMostVariants = 40;
inline constexpr int kMostTasks = 20;

struct SheetDescription {
    std::string title = "Самостійна робота. Системи числення";
    std::vector<Topic> topics = {Topic::FromDecimal};  // in the order tasks take turns
    Level level = Level::Easy;
    int variants = 4;  // 1 .. kMostVariants
    int tasks = 5;     // 1 .. kMostTasks
    std::uint32_t seed = 0;
};

// Decimal digits only, nothing around them, within lowest .. highest: the counts and the seed as
// a teacher types them.
std::optional<std::uint64_t> ReadWhole(std::string_view text, std::uint64_t lowest,
                                       std::uint64_t highest);

// Empty when the title can head every page and every file: one line of valid UTF-8, not
// empty, no control characters (a line break would end a GIFT category early). Else why, in
// Ukrainian.
std::string TitleFault(std::string_view title);

struct Variant {
    int number = 0;  // from 1
    std::vector<PracticeTask> tasks;
};

// The topics are distinct and not empty, the counts within their limits. Task M of every
// variant has the ((M - 1) mod k) + 1-th of the k topics; within a variant no task repeats.
// The variants depend on the topics, level, counts and seed, never on the title.
std::vector<Variant> MakeVariants(const SheetDescription& description);

// "1. 377", "2. 1F", …: a variant's answers numbered as its tasks.
std::vector<std::string> AnswerItems(const Variant& variant);

// The items on one line, three spaces apart: "1. 377   2. 1F".
std::string AnswerLine(const Variant& variant);

// A variant's tasks, «1. …» a line each, then a blank line and «Відповіді: » with its answer
// line: what the sheet's window shows of variant 1.
std::string PreviewText(const Variant& variant);

// «Відповіді», then per variant «Варіант N» and its answers on one line, three spaces apart.
std::string AnswerKeyText(const std::vector<Variant>& variants);

// GIFT for Moodle's import: LF line ends, no byte-order mark.
std::string GiftText(const SheetDescription& description, const std::vector<Variant>& variants);

// Moodle XML: per variant a category and one short-answer question per task.
std::string MoodleXmlText(const SheetDescription& description,
                          const std::vector<Variant>& variants);

// RFC 4180 with a byte-order mark: variant,task,topic,question,answer.
std::string CsvText(const std::vector<Variant>& variants);

// Each of ~ = # { } : with a backslash in front.
std::string GiftEscaped(std::string_view text);

// One of a task's worked tables, as the explanation shows it for that task: the title (empty
// unless a task has two tables), the header's cells, then each row's.
struct SolutionTable {
    std::string title;
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
};

// The divisions for «З десяткової», the digits times the powers for «У десяткову», the groups
// (a table per half of the working) for «Групами».
std::vector<SolutionTable> SolutionTablesOf(const PracticeTask& task);

// «В<N>-<M>», the question's name in both Moodle files.
std::string QuestionName(int variant, std::size_t task);

}  // namespace conversion
