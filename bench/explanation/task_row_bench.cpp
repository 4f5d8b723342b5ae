// A keystroke in the explanation's task row to the end of the repaint it brings, for the 31
// binary digits of 2147483647 from base 2 to base 10 and to base 16, against a bare window whose
// line edit's keystroke fills a table widget and a text view with the same texts, in turns in
// the same process. Prints the medians and their ratio.
//   task_row_bench [runs, default 31]   (run it on a real X server: see run-task-row-bench.sh)
#include "bench/support/paint_timing.h"
#include "conversion/explanation.h"
#include "conversion/task_explanation.h"
#include "conversion/task_row.h"
#include "explanation/explanation_window.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using bench::Median;
using bench::Settle;

const QString kDigits = QStringLiteral("1111111111111111111111111111111");

// The floor: the same texts into Qt's own table and text view, nothing else.
class BareWindow : public QWidget {
  public:
    BareWindow() {
        auto* layout = new QVBoxLayout(this);
        field_ = new QLineEdit(this);
        layout->addWidget(field_);
        tabs_ = new QTabWidget(this);
        table_ = new QTableWidget(this);
        tabs_->addTab(table_, QStringLiteral("Таблиця"));
        layout->addWidget(tabs_, 1);
        text_ = new QTextEdit(this);
        text_->setReadOnly(true);
        layout->addWidget(text_);
        resize(860, 808);
        connect(field_, &QLineEdit::textChanged, this, [this] { Fill(); });
    }

    QLineEdit* Field() const { return field_; }
    int toBase = 10;

  private:
    void Fill() {
        const conversion::TaskRead read =
            conversion::ReadTask(field_->text().toStdString(), "2", std::to_string(toBase));
        if (!read.task) {
            return;
        }
        const conversion::Explanation explanation = conversion::ExplainTask(*read.task);
        const auto& table = explanation.sections.back().table;
        table_->clear();
        table_->setColumnCount(static_cast<int>(table.columns.size()));
        table_->setRowCount(static_cast<int>(table.rows.size()));
        QStringList header;
        for (const auto& column : table.columns) {
            header << QString::fromStdString(column.header);
        }
        table_->setHorizontalHeaderLabels(header);
        for (std::size_t row = 0; row < table.rows.size(); ++row) {
            for (std::size_t column = 0; column < table.rows[row].size(); ++column) {
                table_->setItem(
                    static_cast<int>(row), static_cast<int>(column),
                    new QTableWidgetItem(QString::fromStdString(table.rows[row][column])));
            }
        }
        QString lines;
        for (const auto& section : explanation.sections) {
            for (const auto& line : section.lines) {
                lines += QString::fromStdString(conversion::Joined(line.pieces)) + '\n';
            }
        }
        text_->setPlainText(lines);
    }

    QLineEdit* field_;
    QTabWidget* tabs_;
    QTableWidget* table_;
    QTextEdit* text_;
};

// Milliseconds from the key press into the field to the end of the paint it brings.
double TimeKeyToRepaint(QWidget* window, QLineEdit* field) {
    return bench::TimeToFirstPaint([field] { QTest::keyClick(field, Qt::Key_1); },
                                   [window](const QWidget& widget) {
                                       return widget.window() == window && &widget != window;
                                   })
        .painted;
}

// One digit taken off, then typed again: the keystroke explains all 31 digits.
double Once(QWidget* window, QLineEdit* field) {
    field->setFocus();
    field->end(false);
    QTest::keyClick(field, Qt::Key_Backspace);
    Settle();
    return TimeKeyToRepaint(window, field);
}

void Compare(int runs, int toBase) {
    QWidget owner;
    owner.show();
    explanation::ExplanationWindow ours(&owner);
    ours.Open();
    (void)QTest::qWaitForWindowExposed(&ours);
    auto* number = ours.findChild<QLineEdit*>(QStringLiteral("taskNumber"));
    ours.findChild<QLineEdit*>(QStringLiteral("taskToBase"))->setText(QString::number(toBase));
    ours.findChild<QLineEdit*>(QStringLiteral("taskFromBase"))->setText(QStringLiteral("2"));
    number->setText(kDigits);
    BareWindow bare;
    bare.toBase = toBase;
    bare.show();
    (void)QTest::qWaitForWindowExposed(&bare);
    bare.Field()->setText(kDigits);
    Settle();
    std::vector<double> oursMs;
    std::vector<double> bareMs;
    Once(&ours, number);
    Once(&bare, bare.Field());
    for (int run = 0; run < runs; ++run) {
        ours.activateWindow();
        oursMs.push_back(Once(&ours, number));
        bare.activateWindow();
        bareMs.push_back(Once(&bare, bare.Field()));
    }
    const double oursMedian = Median(oursMs);
    const double bareMedian = Median(bareMs);
    const double ratio = oursMedian / bareMedian;
    std::printf(
        "31 binary digits to base %-3d %9.2f ms%9.2f ms%7.2fx  target 1.5x %s, "
        "under 16 ms %s\n",
        toBase, oursMedian, bareMedian, ratio, ratio <= 1.5 ? "met" : "MISSED",
        oursMedian < 16 ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 31;
    std::printf("%d runs of each after one warm-up, alternating, platform %s\n", runs,
                qPrintable(QGuiApplication::platformName()));
    std::printf("%-28s%12s%12s%8s\n", "keystroke to repaint", "explanation", "bare", "ratio");
    Compare(runs, 10);
    Compare(runs, 16);
    return 0;
}
