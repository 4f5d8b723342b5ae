#pragma once

#include "conversion/sheet.h"

#include <optional>
#include <string>
#include <vector>

// The command line of numbase-sheet, read without Qt so that a bad option is refused before
// anything starts.
namespace sheet_tool {

struct Request {
    bool help = false;
    conversion::SheetDescription description;
    bool room = true;
    bool solutions = false;
    std::string pdf, gift, moodleXml, csv;  // empty: not asked for
};

struct Parsed {
    std::optional<Request> request;
    std::string error;  // else: one line naming the option and the values it takes
};

// The arguments after the program's name.
Parsed ParseArguments(const std::vector<std::string>& arguments);

// For --help: the synopsis and what each option takes.
std::string Usage();

}  // namespace sheet_tool
