// The largest sheet, 40 variants of 20 tasks of the three topics with solutions, made from its
// description into its PDF and its three exports, next to the floor it is measured against:
// as many A4 pages of plain text written with QPdfWriter, each filled with lines of the same
// tasks' texts in the same font. Named "sheet/full" and "sheet/plain_pages"; both write into
// memory. Then the window's preview: a changed field to the preview's new text, for 20 tasks
// of the three topics at «Складний», against setting the same text on a bare QPlainTextEdit
// ("preview/window", "preview/plain_text").
#include "conversion/sheet.h"
#include "sheet/sheet_pdf.h"
#include "sheet/sheet_window.h"
#include "toolkit/controls.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QSpinBox>
#include <QTemporaryFile>

#include <benchmark/benchmark.h>

namespace {

conversion::SheetDescription Largest() {
    conversion::SheetDescription description;
    description.topics = {conversion::Topic::FromDecimal, conversion::Topic::ToDecimal,
                          conversion::Topic::Groups};
    description.level = conversion::Level::Hard;
    description.variants = conversion::kMostVariants;
    description.tasks = conversion::kMostTasks;
    description.seed = 2026;
    return description;
}

const sheet::PdfOptions kWithSolutions{.room = true, .solutions = true};

// The sheet's page count, read from the PDF it writes.
int PagesOf(const QByteArray& pdf) {
    QTemporaryFile file;
    if (!file.open() || file.write(pdf) != pdf.size() || !file.flush()) {
        return 0;
    }
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {file.fileName()});
    info.waitForFinished(60000);
    for (const QByteArray& line : info.readAllStandardOutput().split('\n')) {
        if (line.startsWith("Pages:")) {
            return line.mid(6).trimmed().toInt();
        }
    }
    return 0;
}

void Full(benchmark::State& state) {
    const conversion::SheetDescription description = Largest();
    qint64 bytes = 0;
    for (auto _ : state) {
        const auto variants = conversion::MakeVariants(description);
        const QByteArray pdf = sheet::SheetPdf(description, variants, kWithSolutions);
        const std::string gift = conversion::GiftText(description, variants);
        const std::string xml = conversion::MoodleXmlText(description, variants);
        const std::string csv = conversion::CsvText(variants);
        bytes = pdf.size() + static_cast<qint64>(gift.size() + xml.size() + csv.size());
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void PlainPages(benchmark::State& state) {
    const conversion::SheetDescription description = Largest();
    const auto variants = conversion::MakeVariants(description);
    static const int pages = PagesOf(sheet::SheetPdf(description, variants, kWithSolutions));
    QStringList lines;
    for (const auto& variant : variants) {
        for (const auto& task : variant.tasks) {
            lines.push_back(QString::fromStdString(task.text));
        }
    }
    QFont font = toolkit::UiFont(12, false);
    font.setPointSizeF(11.5);
    for (auto _ : state) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&buffer);
            writer.setPageSize(QPageSize(QPageSize::A4));
            writer.setPageMargins(QMarginsF(15, 15, 15, 12), QPageLayout::Millimeter);
            QPainter painter(&writer);
            painter.setFont(font);
            const QFontMetricsF metrics(font, &writer);
            qsizetype next = 0;
            for (int page = 0; page < pages; ++page) {
                if (page > 0) {
                    writer.newPage();
                }
                for (double y = metrics.ascent(); y < writer.height(); y += metrics.lineSpacing()) {
                    painter.drawText(QPointF(0, y), lines[next++ % lines.size()]);
                }
            }
        }
        benchmark::DoNotOptimize(bytes.size());
    }
    state.counters["pages"] = pages;
}

// 19 and 20 tasks in turn, so that every step changes the field and the preview.
void WindowPreview(benchmark::State& state) {
    sheet::SheetWindow window(nullptr);
    for (const conversion::Topic topic : conversion::kTopics) {
        window.findChild<QCheckBox*>(sheet::TopicBoxName(topic))->setChecked(true);
    }
    window.findChild<QComboBox*>(QStringLiteral("level"))->setCurrentIndex(2);
    auto& tasksBox = *window.findChild<QSpinBox*>(QStringLiteral("tasks"));
    const auto& preview = *window.findChild<QPlainTextEdit*>(QStringLiteral("preview"));
    int tasks = 19;
    for (auto _ : state) {
        tasks = tasks == 20 ? 19 : 20;
        tasksBox.setValue(tasks);
        benchmark::DoNotOptimize(preview.document());
    }
}

void PlainPreview(benchmark::State& state) {
    conversion::SheetDescription description = Largest();
    description.variants = 1;
    QStringList texts;
    for (const int tasks : {19, 20}) {
        description.tasks = tasks;
        texts.push_back(QString::fromStdString(
            conversion::PreviewText(conversion::MakeVariants(description).front())));
    }
    QPlainTextEdit preview;
    int next = 0;
    for (auto _ : state) {
        preview.setPlainText(texts[next]);
        next = 1 - next;
        benchmark::DoNotOptimize(preview.document());
    }
}

BENCHMARK(Full)->Name("sheet/full")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PlainPages)->Name("sheet/plain_pages")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(WindowPreview)->Name("preview/window")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(PlainPreview)->Name("preview/plain_text")->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
