// From a click on «Перевірити» to «Висновок» painted, for a 31-row working (2147483647 in base 2)
// and for the way back to decimal of the same 31 digits: all right, a wrong cell in the last
// row, and a wrong answer, taken in turns so that every click changes the verdict. The floor is a
// bare window with the same table filled in, a label and a button whose click only sets the label
// to a text of the same length.
#include "conversion/tasks.h"
#include "conversion/working.h"
#include "self_check/learner_table.h"
#include "self_check/self_check_window.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

using self_check::LearnerTable;
using self_check::SelfCheckWindow;

namespace {

// A control of the window, found by its object name.
template <class Control>
Control* Part(const QWidget* window, const char* name) {
    return window->findChild<Control*>(QLatin1String(name));
}

using Clock = std::chrono::steady_clock;

constexpr std::int32_t kNumber = 2147483647;
constexpr std::int32_t kBase = 2;
constexpr int kRounds = 200;

// Notes when a widget has been painted.
class PaintSpy : public QObject {
  public:
    explicit PaintSpy(QWidget* widget) { widget->installEventFilter(this); }
    bool painted = false;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted = true;
        }
        return false;
    }
};

// Milliseconds from the click to the end of the event-loop pass that painted the widget.
// `atOnce` counts the clicks that painted it inside the click itself, which would make a figure
// look better than a paint through the event loop.
double TimeClickToPaint(QAbstractButton& button, PaintSpy& spy, int& atOnce) {
    QCoreApplication::processEvents();
    spy.painted = false;
    const auto start = Clock::now();
    button.click();
    atOnce += spy.painted ? 1 : 0;
    while (!spy.painted) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    const auto end = Clock::now();
    return std::chrono::duration<double, std::milli>(end - start).count();
}

struct Figures {
    double median, p90, worst;
};

Figures Summarise(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    const auto at = [&](double share) {
        return samples[static_cast<std::size_t>(share * static_cast<double>(samples.size() - 1))];
    };
    return {at(0.5), at(0.9), samples.back()};
}

void FillRightWorking(QTableWidget& table, int firstColumnOfCells) {
    const auto working = conversion::WorkOut(kNumber, kBase);
    for (const auto& row : working.rows) {
        const int at = static_cast<int>(row.place);
        const QString cells[] = {QString::number(row.dividend), QString::number(row.divisor),
                                 QString::number(row.quotient), QString::number(row.remainder),
                                 QString::fromStdString(row.digit)};
        for (int column = firstColumnOfCells; column < 5; ++column) {
            if (!table.item(at, column)) {
                table.setItem(at, column, new QTableWidgetItem());
            }
            table.item(at, column)->setText(cells[column]);
        }
    }
}

// Places, powers and products of the 31 ones, most significant first, after the given digit.
void FillRightPlaces(QTableWidget& table) {
    for (int row = 0; row < 31; ++row) {
        const int place = 30 - row;
        const QString power = QString::number(std::int64_t{1} << place);
        const QString cells[] = {QString::number(place), power, power};
        for (int column = 1; column <= 3; ++column) {
            table.item(row, column)->setText(cells[column - 1]);
        }
    }
}

struct Scenario {
    const char* name;
    const char* what;
    SelfCheckWindow* window;
    std::function<void()> prepare;
    std::vector<double> samples;
    int atOnce = 0;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);

    SelfCheckWindow window(nullptr);
    window.SetTask(kNumber, kBase);
    // The table grows a row as each is written in; writing them top down builds all 31.
    LearnerTable& table = *Part<LearnerTable>(&window, "table");
    FillRightWorking(table, 0);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "the self-check window was not exposed\n");
        return 1;
    }

    SelfCheckWindow back(nullptr);
    back.OpenTask(conversion::Topic::ToDecimal, kNumber, kBase, 10);
    LearnerTable& places = *Part<LearnerTable>(&back, "table");
    FillRightPlaces(places);
    if (!QTest::qWaitForWindowExposed(&back)) {
        std::fprintf(stderr, "the self-check window of the way back was not exposed\n");
        return 1;
    }

    QTableWidgetItem& lastQuotient = *table.item(30, LearnerTable::kQuotient);
    QTableWidgetItem& lastProduct = *places.item(30, 3);
    const QString rightAnswer(31, QLatin1Char('1'));
    const QString wrongAnswer(32, QLatin1Char('1'));
    std::vector<Scenario> scenarios = {
        {"all right",
         "all 31 rows and the 31-digit answer right: every cell is checked",
         &window,
         [&] {
             lastQuotient.setText(QStringLiteral("0"));
             Part<toolkit::Edit>(&window, "answer")->setText(rightAnswer);
         },
         {}},
        {"wrong cell in row 31",
         "the last quotient wrong: every cell checked, the last one framed and given the focus",
         &window,
         [&] { lastQuotient.setText(QStringLiteral("1")); },
         {}},
        {"wrong 32-digit answer",
         "the table right, the answer one digit too long",
         &window,
         [&] {
             lastQuotient.setText(QStringLiteral("0"));
             Part<toolkit::Edit>(&window, "answer")->setText(wrongAnswer);
         },
         {}},
        {"to decimal: all right",
         "31 places, powers and products and the answer right: every cell is checked",
         &back,
         [&] {
             lastProduct.setText(QStringLiteral("1"));
             Part<toolkit::Edit>(&back, "answer")->setText(QStringLiteral("2147483647"));
         },
         {}},
        {"to decimal: row 31 wrong",
         "the last product wrong: framed and given the focus",
         &back,
         [&] { lastProduct.setText(QStringLiteral("2")); },
         {}},
        {"to decimal: copied",
         "the table right, the binary digits copied as the answer",
         &back,
         [&] {
             lastProduct.setText(QStringLiteral("1"));
             Part<toolkit::Edit>(&back, "answer")->setText(rightAnswer);
         },
         {}},
    };

    // The floor: the same table, a label and a button, no checking.
    QWidget bare;
    auto* bareLayout = new QVBoxLayout(&bare);
    auto* bareTable = new QTableWidget(31, 5, &bare);
    FillRightWorking(*bareTable, 0);
    auto* bareLabel = new QLabel(&bare);
    bareLabel->setWordWrap(true);
    auto* bareButton = new QPushButton(QStringLiteral("Перевірити"), &bare);
    bareLayout->addWidget(bareTable, 1);
    bareLayout->addWidget(bareLabel);
    bareLayout->addWidget(bareButton);
    bare.resize(window.size());
    bare.show();
    if (!QTest::qWaitForWindowExposed(&bare)) {
        std::fprintf(stderr, "the bare window was not exposed\n");
        return 1;
    }

    PaintSpy verdictPainted(Part<toolkit::Label>(&window, "verdict"));
    PaintSpy backPainted(Part<toolkit::Label>(&back, "verdict"));
    PaintSpy barePainted(bareLabel);
    QStringList bareTexts;
    std::vector<double> floor;
    int floorAtOnce = 0;

    for (int round = 0; round < kRounds; ++round) {
        for (Scenario& scenario : scenarios) {
            scenario.prepare();
            scenario.samples.push_back(TimeClickToPaint(
                *Part<toolkit::Button>(scenario.window, "check"),
                scenario.window == &window ? verdictPainted : backPainted, scenario.atOnce));
            const QString said = Part<toolkit::Label>(scenario.window, "verdict")->text();
            // The same text the window just showed, with one character changed so that the
            // floor's label changes on every click too.
            const QString text = said.left(said.size() - 1) + QChar(u'0' + round % 10);
            QObject::disconnect(bareButton, nullptr, nullptr, nullptr);
            QObject::connect(bareButton, &QPushButton::clicked, bareLabel,
                             [bareLabel, text] { bareLabel->setText(text); });
            floor.push_back(TimeClickToPaint(*bareButton, barePainted, floorAtOnce));
        }
    }

    const Figures bareFigures = Summarise(floor);
    std::printf("\n%d rounds under %s; milliseconds from the click to the verdict painted\n",
                kRounds, qPrintable(QGuiApplication::platformName()));
    std::printf("%-24s%10s%10s%10s%10s%10s  target < 16 ms (median)\n", "case", "median", "p90",
                "worst", "/bare", "at once");
    for (Scenario& scenario : scenarios) {
        const Figures figures = Summarise(scenario.samples);
        std::printf("%-24s%10.2f%10.2f%10.2f%9.2fx%10d  %s\n", scenario.name, figures.median,
                    figures.p90, figures.worst, figures.median / bareFigures.median,
                    scenario.atOnce, figures.median < 16.0 ? "met" : "MISSED");
    }
    std::printf("%-24s%10.2f%10.2f%10.2f%10s%10d\n", "bare label (floor)", bareFigures.median,
                bareFigures.p90, bareFigures.worst, "", floorAtOnce);
    std::printf("(the floor's clicks take the same turns; its label gets each verdict's text)\n");
    std::printf(
        "cases: median, 90th percentile and worst of the click to the verdict painted; "
        "/bare, the median over the floor's; at once, clicks painted within the click\n");
    for (const Scenario& scenario : scenarios) {
        std::printf("  %-22s%s\n", scenario.name, scenario.what);
    }
    return 0;
}
