// The explanation of 2147483647 in base 2 (31 rows) against a bare window that shows the same:
// the task row's captions and fields, a table widget with all 31 rows in view at the same row
// height, a tab beside it with the staircase's texts painted with plain drawText, and each line
// of the explanation in a wrapped label, at the explanation's own size; each figure in turns
// with its baseline in one process.
//   explanation_bench [runs, default 31] [f1|result|resize|copy, default f1]
//   f1: F1 to the first paint;
//   result: «Результат» to its paint with the explanation open, closed after opening, and never
//     opened;
//   resize: each step of a 20-step drag of the window's edge to its paint, against the bare
//     window dragged alike;
//   copy: «Копіювати малюнок» to the clipboard holding the image, at zoom 1 and the largest,
//     against painting the picture alone.
// Run it on a real X server: see run-explanation-bench.sh.
#include "bench/support/paint_timing.h"
#include "conversion/explanation.h"
#include "conversion/explanation_model.h"
#include "conversion/staircase_layout.h"
#include "conversion/working.h"
#include "explanation/explanation_window.h"
#include "explanation/step_colours.h"
#include "staircase/staircase_view.h"
#include "toolkit/controls.h"
#include "window/form1.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using bench::Median;
using bench::Settle;

constexpr std::int32_t kNumber = 2147483647;
constexpr std::int32_t kBase = 2;

// The floor for the drawing of the divisions: its texts at their places, with plain drawText.
class PlainTexts : public QWidget {
  public:
    explicit PlainTexts(QWidget* parent)
        : QWidget(parent),
          layout_(conversion::LayOutStaircase(conversion::WorkOut(kNumber, kBase))) {
        setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        const QFontMetricsF metrics(font());
        column_ = metrics.horizontalAdvance(QLatin1Char('0'));
        line_ = metrics.lineSpacing();
        setFixedSize(static_cast<int>(layout_.width * column_),
                     static_cast<int>(layout_.height * line_));
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        for (const auto& text : layout_.texts) {
            painter.drawText(QPointF(text.x * column_, (text.y + 1) * line_),
                             QString::fromStdString(text.text));
        }
    }

  private:
    conversion::StaircaseLayout layout_;
    double column_ = 0;
    double line_ = 0;
};

// The explanation's size, taken from the first one opened, so that the floor shows as much.
QSize explanationSize(860, 808);

// The floor: the task row's captions and fields, Qt's own table with the explanation's cells in
// their colours, every row in view at the explanation's row height, beside it a tab with the
// drawing's texts, under it the explanation's lines in wrapped labels and its four buttons,
// nothing else.
QWidget* BareExplanation(QWidget* owner) {
    auto* window = new QWidget(owner, Qt::Window);
    window->setWindowTitle(QStringLiteral("Пояснення: 2147483647 → система 2"));
    window->setFont(toolkit::UiFont(toolkit::kReadingTextHeight, false));
    auto* layout = new QVBoxLayout(window);
    auto* taskRow = new QHBoxLayout;
    for (const char* caption : {"Число", "з основи", "в основу"}) {
        taskRow->addWidget(new QLabel(QString::fromUtf8(caption), window));
        taskRow->addWidget(new QLineEdit(window));
    }
    layout->addLayout(taskRow);
    const conversion::Explanation model = conversion::ExplainDivision(kNumber, kBase);
    const conversion::ExplanationTable& cells = model.sections.front().table;
    auto* table = new QTableWidget(static_cast<int>(cells.rows.size()),
                                   static_cast<int>(cells.columns.size()), window);
    QStringList header;
    for (const auto& column : cells.columns) {
        header << QString::fromStdString(column.header);
    }
    table->setHorizontalHeaderLabels(header);
    QFont bold = table->font();
    bold.setBold(true);
    for (std::size_t row = 0; row < cells.rows.size(); ++row) {
        for (std::size_t column = 0; column < cells.columns.size(); ++column) {
            auto* cell = new QTableWidgetItem(QString::fromStdString(cells.rows[row][column]));
            if (cells.columns[column].coloured) {
                cell->setForeground(explanation::StepColour(cells.rowColours[row]));
                cell->setFont(bold);
            }
            table->setItem(static_cast<int>(row), static_cast<int>(column), cell);
        }
    }
    table->verticalHeader()->hide();
    table->verticalHeader()->setMinimumSectionSize(1);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 4);
    table->resizeColumnsToContents();
    auto* tabs = new QTabWidget(window);
    tabs->addTab(table, QStringLiteral("Таблиця"));
    auto* drawing = new QScrollArea(tabs);
    drawing->setWidget(new PlainTexts(drawing));
    tabs->addTab(drawing, QStringLiteral("Ділення кутом"));
    layout->addWidget(tabs, 1);
    for (const auto& section : model.sections) {
        for (const auto& line : section.lines) {
            auto* label =
                new QLabel(QString::fromStdString(conversion::Joined(line.pieces)), window);
            label->setWordWrap(true);
            layout->addWidget(label);
        }
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (const char* text : {"Копіювати таблицю", "Зберегти PDF…", "Перевір себе", "Закрити"}) {
        buttons->addWidget(new QPushButton(QString::fromUtf8(text), window));
    }
    layout->addLayout(buttons);
    window->resize(explanationSize);
    return window;
}

// The time each F1 handler took, in the order of the openings.
std::vector<double> handlerMs;

// Milliseconds from the F1 key press in owner's focus widget to the end of the first paint of
// a window that is not owner.
double TimeF1ToFirstPaint(QWidget* owner) {
    const bench::PaintTime time = bench::TimeToFirstPaint(
        [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1); },
        [owner](const QWidget& widget) { return widget.window() != owner; });
    handlerMs.push_back(time.act);
    return time.painted;
}

std::unique_ptr<TForm1> ConvertedForm() {
    auto form = std::make_unique<TForm1>();
    form->ShowCentred();
    (void)QTest::qWaitForWindowExposed(form.get());
    form->activateWindow();
    (void)QTest::qWaitForWindowActive(form.get());
    form->Edit1->SetText(QString::number(kNumber));
    form->Edit3->SetText(QString::number(kBase));
    form->Button1->click();
    Settle();
    return form;
}

// The window has no meta-object of its own, so findChild cannot tell it apart.
explanation::ExplanationWindow* ExplanationOf(TForm1& form) {
    for (QObject* child : form.children()) {
        if (auto* window = dynamic_cast<explanation::ExplanationWindow*>(child)) {
            return window;
        }
    }
    std::fprintf(stderr, "no explanation window\n");
    std::exit(1);
}

// Milliseconds from a resize of window to the end of its first paint at the new size.
double TimeResize(QWidget* window, QSize size) {
    struct PaintWatch : QObject {
        QWidget* window = nullptr;
        QSize size;
        bool painted = false;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Paint && window->size() == size && watched == window) {
                painted = true;
            }
            return false;
        }
    } watch;
    watch.window = window;
    watch.size = size;
    qApp->installEventFilter(&watch);
    QElapsedTimer clock;
    double elapsed = -1;
    clock.start();
    window->resize(size);
    while (elapsed < 0 && clock.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        if (watch.painted) {
            QCoreApplication::processEvents();
            elapsed = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        }
    }
    qApp->removeEventFilter(&watch);
    if (elapsed < 0) {
        std::fprintf(stderr, "no paint at the new size within 5 s\n");
        std::exit(1);
    }
    return elapsed;
}

double Ours() {
    auto form = ConvertedForm();
    const double elapsed = TimeF1ToFirstPaint(form.get());
    explanationSize = ExplanationOf(*form)->size();
    return elapsed;
}

// Milliseconds from act to the end of the events it posts, paints included.
double TimeToIdle(const std::function<void()>& act) {
    QElapsedTimer clock;
    double elapsed = -1;
    clock.start();
    act();
    QTimer::singleShot(0, qApp, [&] { elapsed = static_cast<double>(clock.nsecsElapsed()) / 1e6; });
    while (elapsed < 0) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return elapsed;
}

double Bare() {
    auto owner = std::make_unique<QWidget>();
    owner->resize(453, 187);
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_F1), owner.get());
    QObject::connect(shortcut, &QShortcut::activated, owner.get(), [&owner] {
        QWidget* window = BareExplanation(owner.get());
        window->show();
        window->raise();
        window->activateWindow();
    });
    owner->show();
    (void)QTest::qWaitForWindowExposed(owner.get());
    owner->activateWindow();
    (void)QTest::qWaitForWindowActive(owner.get());
    owner->setFocus();
    Settle();
    return TimeF1ToFirstPaint(owner.get());
}

double Percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(std::ceil(share * static_cast<double>(values.size())));
    return values[std::min(values.size() - 1, at == 0 ? 0 : at - 1)];
}

void Report(const char* name, const std::vector<double>& values) {
    std::printf("  %-44s median %8.2f ms  min %8.2f  max %8.2f  p99 %8.2f\n", name, Median(values),
                *std::min_element(values.begin(), values.end()),
                *std::max_element(values.begin(), values.end()), Percentile(values, 0.99));
}

void BackTo(QWidget* window) {
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window);
    Settle();
}

// «Результат» on three windows in turns: the explanation open, closed after it was opened, and
// never opened.
int BenchResult(int runs) {
    auto open = ConvertedForm();
    (void)TimeF1ToFirstPaint(open.get());
    BackTo(open.get());
    auto closed = ConvertedForm();
    (void)TimeF1ToFirstPaint(closed.get());
    ExplanationOf(*closed)->close();
    BackTo(closed.get());
    auto never = ConvertedForm();
    std::vector<double> shown, hidden, none;
    for (int run = 0; run <= runs; ++run) {
        const double a = TimeToIdle([&] { open->Button1->click(); });
        const double b = TimeToIdle([&] { closed->Button1->click(); });
        const double c = TimeToIdle([&] { never->Button1->click(); });
        if (run > 0) {
            shown.push_back(a);
            hidden.push_back(b);
            none.push_back(c);
        }
    }
    std::printf("\n%d clicks of «Результат» on each after one warm-up, in turns, platform %s\n",
                runs, qPrintable(QGuiApplication::platformName()));
    Report("explanation open", shown);
    Report("explanation closed after opening", hidden);
    Report("explanation never opened (baseline)", none);
    const auto over = std::count_if(shown.begin(), shown.end(), [](double v) { return v > 16; });
    std::printf("open: median %s 16 ms, %ld of %zu over 16 ms; closed/never %.2fx (target 1.2x)\n",
                Median(shown) < 16 ? "under" : "NOT under", static_cast<long>(over), shown.size(),
                Median(hidden) / Median(none));
    return 0;
}

// Each step widens the window by 8 pixels and waits for its paint; a drag is 20 steps out and
// 20 back.
std::vector<double> Drag(QWidget* window) {
    std::vector<double> steps;
    const QSize start = window->size();
    for (int step = 1; step <= 40; ++step) {
        const int wider = step <= 20 ? step : 40 - step;
        steps.push_back(TimeResize(window, QSize(start.width() + 8 * wider, start.height())));
    }
    return steps;
}

int BenchResize(int runs) {
    auto form = ConvertedForm();
    (void)TimeF1ToFirstPaint(form.get());
    QWidget* ours = ExplanationOf(*form);
    // Dragged from the same size, the bare window repaints as many pixels.
    explanationSize = ours->size();
    auto owner = std::make_unique<QWidget>();
    QWidget* bare = BareExplanation(owner.get());
    owner->show();
    bare->show();
    (void)QTest::qWaitForWindowExposed(bare);
    Settle();
    std::vector<double> oursSteps, bareSteps;
    for (int run = 0; run <= runs; ++run) {
        const auto a = Drag(ours);
        const auto b = Drag(bare);
        if (run > 0) {
            oursSteps.insert(oursSteps.end(), a.begin(), a.end());
            bareSteps.insert(bareSteps.end(), b.begin(), b.end());
        }
    }
    std::printf(
        "\n%d drags of 40 steps (20 out, 20 back) of each after one warm-up, in turns, "
        "platform %s\n",
        runs, qPrintable(QGuiApplication::platformName()));
    Report("explanation, a step", oursSteps);
    Report("bare window, a step (baseline)", bareSteps);
    std::printf("explanation p99 %.2f ms: %s 16 ms\n", Percentile(oursSteps, 0.99),
                Percentile(oursSteps, 0.99) < 16 ? "under" : "NOT under");
    return 0;
}

double TimeCopy(staircase::StaircaseView* view) {
    QGuiApplication::clipboard()->clear();
    return TimeToIdle([view] {
        view->CopyPicture();
        if (!QGuiApplication::clipboard()->mimeData()->hasImage()) {
            std::fprintf(stderr, "no image on the clipboard\n");
            std::exit(1);
        }
    });
}

int BenchCopy(int runs) {
    auto form = ConvertedForm();
    (void)TimeF1ToFirstPaint(form.get());
    auto* tabs = ExplanationOf(*form)->findChild<QTabWidget*>(QStringLiteral("tabs"));
    tabs->setCurrentIndex(tabs->count() - 1);
    Settle();
    auto* view = ExplanationOf(*form)->findChild<staircase::StaircaseView*>();
    for (const bool largest : {false, true}) {
        view->ResetZoom();
        while (largest) {
            const double zoom = view->Zoom();
            view->ZoomIn();
            if (view->Zoom() == zoom) {
                break;
            }
        }
        Settle();
        std::vector<double> copy, paint;
        for (int run = 0; run <= runs; ++run) {
            const double a = TimeCopy(view);
            const double b = TimeToIdle([view] { (void)view->Picture(); });
            if (run > 0) {
                copy.push_back(a);
                paint.push_back(b);
            }
        }
        const QImage picture = view->Picture();
        std::printf("\nzoom %.2f, picture %dx%d, %d runs of each after one warm-up, in turns\n",
                    view->Zoom(), picture.width(), picture.height(), runs);
        Report("«Копіювати малюнок» to the clipboard", copy);
        Report("painting the picture alone (baseline)", paint);
        std::printf("copy median %s 100 ms, max %.2f ms\n",
                    Median(copy) < 100 ? "under" : "NOT under",
                    *std::max_element(copy.begin(), copy.end()));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 31;
    const std::string mode = argc > 2 ? argv[2] : "f1";
    if (mode == "result") {
        return BenchResult(runs);
    }
    if (mode == "resize") {
        return BenchResize(runs);
    }
    if (mode == "copy") {
        return BenchCopy(runs);
    }
    std::vector<double> ours;
    std::vector<double> bare;
    // One warm-up of each, then in turns so that drifts in the machine hit both alike.
    Ours();
    Bare();
    for (int run = 0; run < runs; ++run) {
        ours.push_back(Ours());
        Settle();
        bare.push_back(Bare());
        Settle();
    }
    const double oursMedian = Median(ours);
    const double bareMedian = Median(bare);
    const double ratio = oursMedian / bareMedian;
    std::printf("\n%d runs of each after one warm-up, alternating, platform %s\n", runs,
                qPrintable(QGuiApplication::platformName()));
    std::printf("%-28s%12s%12s%8s\n", "F1 to first paint (median)", "explanation", "bare", "ratio");
    std::printf("%-28s%9.2f ms%9.2f ms%7.2fx  target 1.15x %s, under 50 ms %s\n", "", oursMedian,
                bareMedian, ratio, ratio <= 1.15 ? "met" : "MISSED",
                oursMedian < 50 ? "met" : "MISSED");
    std::printf(
        "spread: explanation %.2f..%.2f ms, bare %.2f..%.2f ms\n",
        *std::min_element(ours.begin(), ours.end()), *std::max_element(ours.begin(), ours.end()),
        *std::min_element(bare.begin(), bare.end()), *std::max_element(bare.begin(), bare.end()));
    std::vector<double> oursHandler;
    std::vector<double> bareHandler;
    for (std::size_t i = 2; i + 1 < handlerMs.size(); i += 2) {
        oursHandler.push_back(handlerMs[i]);
        bareHandler.push_back(handlerMs[i + 1]);
    }
    std::printf("of which in the F1 handler (median): explanation %.2f ms, bare %.2f ms\n",
                Median(oursHandler), Median(bareHandler));
    return 0;
}
