// numbase-sheet: the task sheet and its exports from a command line, for scripts and tests.

#include "conversion/sheet.h"
#include "sheet/outputs.h"
#include "sheet/save_files.h"
#include "sheet/sheet_pdf.h"
#include "sheet_tool/options.h"

#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kWriteFailed = 1;
constexpr int kBadOption = 2;

// The tool reports its own outcome in one line; Qt's warnings (a missing runtime folder and
// the like) would only bury it.
void KeepQuiet(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fprintf(stderr, "numbase-sheet: %s\n", message.toLocal8Bit().constData());
    }
}

std::vector<sheet::FileToSave> Outputs(const sheet_tool::Request& request) {
    const conversion::SheetDescription& description = request.description;
    const std::vector<conversion::Variant> variants = conversion::MakeVariants(description);
    const sheet::PdfOptions options{request.room, request.solutions};
    std::vector<sheet::FileToSave> files;
    for (const auto& [path, output] : {std::pair{&request.pdf, sheet::Output::Pdf},
                                       {&request.gift, sheet::Output::Gift},
                                       {&request.moodleXml, sheet::Output::MoodleXml},
                                       {&request.csv, sheet::Output::Csv}}) {
        if (!path->empty()) {
            files.push_back({QFile::decodeName(path->c_str()),
                             sheet::OutputBytes(output, description, variants, options)});
        }
    }
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    const sheet_tool::Parsed parsed = sheet_tool::ParseArguments({argv + 1, argv + argc});
    if (!parsed.request) {
        std::fprintf(stderr, "numbase-sheet: %s\n", parsed.error.c_str());
        return kBadOption;
    }
    if (parsed.request->help) {
        std::fputs(sheet_tool::Usage().c_str(), stdout);
        return 0;
    }
    // Never a display, whatever DISPLAY or the caller's platform says: the PDF needs fonts only.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(KeepQuiet);
    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);
    const QString failure = sheet::SaveFiles(Outputs(*parsed.request));
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "numbase-sheet: %s\n", failure.toLocal8Bit().constData());
        return kWriteFailed;
    }
    return 0;
}
