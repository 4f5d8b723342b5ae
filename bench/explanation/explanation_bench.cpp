// Time from F1 to the first paint of the explanation of 2147483647 in base 2 (31 rows), against a
// bare window with a table widget (and, in a tab beside it, the staircase's texts painted with
// plain drawText) and a text view holding the same texts, opened by F1 from a
// bare owner in the same way, in turns in the same process. Prints the medians and their ratio.
//   explanation_bench [runs, default 31]   (run it on a real X server: see
//   run-explanation-bench.sh)
#include "conversion/explanation.h"
#include "conversion/staircase_layout.h"
#include "conversion/working.h"
#include "window/form1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QPainter>
#include <QScrollArea>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <sstream>
#include <vector>

namespace {

constexpr std::int32_t kNumber = 2147483647;
constexpr std::int32_t kBase = 2;

// The explanation's table: the division columns and each digit's place.
std::vector<QStringList> TableLines() {
    std::vector<QStringList> lines;
    std::istringstream table(conversion::DivisionTable(kNumber, kBase));
    for (std::string line; std::getline(table, line);) {
        lines.push_back(QString::fromStdString(line).split(QLatin1Char('\t')));
    }
    return lines;
}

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

// The floor: Qt's own table and text view with the explanation's texts, and beside the table a
// tab with the drawing's texts, nothing else.
QWidget* BareExplanation(QWidget* owner) {
    auto* window = new QWidget(owner, Qt::Window);
    window->setWindowTitle(QStringLiteral("Пояснення: 2147483647 → система 2"));
    auto* layout = new QVBoxLayout(window);
    const std::vector<QStringList> lines = TableLines();
    auto* table = new QTableWidget(static_cast<int>(lines.size()) - 1,
                                   static_cast<int>(lines.front().size()), window);
    table->setHorizontalHeaderLabels(lines.front());
    for (std::size_t row = 1; row < lines.size(); ++row) {
        for (int column = 0; column < lines[row].size(); ++column) {
            table->setItem(static_cast<int>(row) - 1, column,
                           new QTableWidgetItem(lines[row][column]));
        }
    }
    table->resizeColumnsToContents();
    auto* tabs = new QTabWidget(window);
    tabs->addTab(table, QStringLiteral("Таблиця"));
    auto* drawing = new QScrollArea(tabs);
    drawing->setWidget(new PlainTexts(drawing));
    tabs->addTab(drawing, QStringLiteral("Ділення кутом"));
    layout->addWidget(tabs, 1);
    const conversion::Working working = conversion::WorkOut(kNumber, kBase);
    auto* text = new QTextEdit(window);
    text->setReadOnly(true);
    text->setPlainText(
        QStringLiteral("Цифри від останнього ділення до першого: ") +
        QString::fromStdString(conversion::Joined(conversion::DigitsWithPlaces(working))) +
        QStringLiteral("\nРезультат: ") + QString::fromStdString(working.digits) +
        QStringLiteral("\nПеревірка: ") +
        QString::fromStdString(conversion::PowersCheckLine(kNumber, kBase)) +
        QStringLiteral("\nСхема Горнера: ") +
        QString::fromStdString(conversion::HornerLine(kNumber, kBase)));
    layout->addWidget(text);
    window->resize(860, 808);
    return window;
}

// Milliseconds from the F1 key press in owner's focus widget to the end of the first paint of
// a window that is not owner.
std::vector<double> handlerMs;

double TimeF1ToFirstPaint(QWidget* owner) {
    QElapsedTimer clock;
    struct PaintWatch : QObject {
        QWidget* owner = nullptr;
        QElapsedTimer* clock = nullptr;
        bool painted = false;
        double elapsed = -1;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Paint && !painted) {
                auto* widget = qobject_cast<QWidget*>(watched);
                if (widget && widget->window() != owner) {
                    painted = true;
                    // Queued: it runs once the whole window has been painted and flushed.
                    QTimer::singleShot(0, qApp, [this] {
                        elapsed = static_cast<double>(clock->nsecsElapsed()) / 1e6;
                    });
                }
            }
            return false;
        }
    } watch;
    watch.owner = owner;
    watch.clock = &clock;
    qApp->installEventFilter(&watch);
    clock.start();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    handlerMs.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    while (watch.elapsed < 0 && clock.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    qApp->removeEventFilter(&watch);
    if (watch.elapsed < 0) {
        std::fprintf(stderr, "no paint within 5 s\n");
        std::exit(1);
    }
    return watch.elapsed;
}

void Settle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(20);
    }
}

double Ours() {
    auto form = std::make_unique<TForm1>();
    form->ShowCentred();
    (void)QTest::qWaitForWindowExposed(form.get());
    form->activateWindow();
    (void)QTest::qWaitForWindowActive(form.get());
    form->Edit1->SetText(QString::number(kNumber));
    form->Edit3->SetText(QString::number(kBase));
    form->Button1->click();
    Settle();
    return TimeF1ToFirstPaint(form.get());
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

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 31;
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
    std::printf("%-28s%9.2f ms%9.2f ms%7.2fx  target 1.2x %s, under 50 ms %s\n", "", oursMedian,
                bareMedian, ratio, ratio <= 1.2 ? "met" : "MISSED",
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
