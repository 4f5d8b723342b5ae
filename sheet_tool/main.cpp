// numbase-sheet: the task sheet and its exports from a command line, for scripts and tests.

#include "conversion/sheet.h"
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

QByteArray Bytes(const std::string& text) {
    return QByteArray::fromStdString(text);
}

std::vector<sheet::FileToSave> Outputs(const sheet_tool::Request& request) {
    const conversion::SheetDescription& description = request.description;
    const std::vector<conversion::Variant> variants = conversion::MakeVariants(description);
    std::vector<sheet::FileToSave> files;
    const auto add = [&files](const std::string& path, auto bytes) {
        if (!path.empty()) {
            files.push_back({QFile::decodeName(path.c_str()), bytes()});
        }
    };
    add(request.pdf, [&] {
        return sheet::SheetPdf(description, variants, {request.room, request.solutions});
    });
    add(request.gift, [&] { return Bytes(conversion::GiftText(description, variants)); });
    add(request.moodleXml, [&] { return Bytes(conversion::MoodleXmlText(description, variants)); });
    add(request.csv, [&] { return Bytes(conversion::CsvText(variants)); });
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
