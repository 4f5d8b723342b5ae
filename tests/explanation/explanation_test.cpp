/*
 * Drives the main form and the explanation window with simulated keys and clicks, then reads back
 * what the widgets show, what lands on the clipboard and what a saved PDF holds. init gives each
 * test a fresh, active TForm1; cleanup destroys it, and the explanation window, its child, goes
 * with it. A typical test calls Convert, which leaves the focus in Memo1, then PressF1, which
 * needs the focus in the main window, and then inspects parts found by object name. One BoxWatcher
 * serves the whole run and is cleared before each test. The PDF tests run the external programs
 * pdftotext and pdftoppm.
 */
#include "box_watcher.h"
#include "explanation/explanation_window.h"
#include "explanation/step_colours.h"
#include "gui_test_main.h"
#include "paint_count.h"
#include "staircase/staircase_view.h"
#include "window/form1.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

using explanation::ExplanationWindow;
using explanation::StepColour;

namespace {

// What the window says when it has nothing to explain: before a Result, after Button2 and after a
// failed Result. The tests expect it to be the single visible label then, apart from the captions
// of the task row.
const QString kHint =
    QStringLiteral("Натисніть «Результат» у головному вікні або введіть завдання вище.");
// The six division columns, which TableLines reads by default. The place column «Розряд» follows
// at index 6, and «Поправка», when present, comes last.
const QString kHeader = QStringLiteral("Крок\tДілене\tДільник\tЧастка\tОстача\tЦифра");

// Under Qt's offscreen platform plugin the tests must ask for activation repeatedly, see
// BackToTheMainWindow.
bool Offscreen() {
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

// The explanation window among the top-level widgets, if there is one.
ExplanationWindow* FindExplanation() {
    // Searched anew on each call instead of being remembered, because the form creates the window
    // on first use and takes it along when it is destroyed. topLevelWidgets() lists hidden windows
    // too, so a closed explanation is still found; null means that none has been created.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* explanation = dynamic_cast<ExplanationWindow*>(window)) {
            return explanation;
        }
    }
    return nullptr;
}

// Both the object name and the type must match. A null window gives null, so a test can look for a
// part before the window exists and check one result.
template <class Widget>
Widget* Part(QWidget* window, const char* name) {
    return window ? window->findChild<Widget*>(QLatin1String(name)) : nullptr;
}

// A missing label gives a text such as "(no result)", which fails a comparison with readable
// output where a null pointer would crash the test.
QString LineText(QWidget* window, const char* name) {
    const auto* line = Part<QLabel>(window, name);
    return line ? line->accessibleName() : QStringLiteral("(no %1)").arg(QLatin1String(name));
}

// What the window shows as text, in layout order: every label still there and shown.
QStringList ShownTexts(QWidget* window) {
    QStringList texts;
    // isVisible() is false as well for a label inside a hidden page or window, so what is counted
    // is what can be seen at the moment, not what has merely not been hidden by itself.
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        // The task row's captions stand above every explanation.
        if (label->isVisible() && label->parentWidget()->objectName() != "taskRow") {
            texts << label->accessibleName();
        }
    }
    return texts;
}

// The table's cells in the division columns, one tab-separated line per row, header first.
QStringList TableLines(const QTableWidget& table, int columns = 6) {
    // With six columns the lines match the tables in the data rows. With columnCount() they match
    // the copied text, once the caller has added the newline that ends the last line.
    QStringList lines;
    QStringList header;
    for (int column = 0; column < columns; ++column) {
        header << table.horizontalHeaderItem(column)->text();
    }
    lines << header.join(QLatin1Char('\t'));
    for (int row = 0; row < table.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < columns; ++column) {
            cells << table.item(row, column)->text();
        }
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines;
}

// The adjustments column, empty when the table has none.
QStringList Adjustments(const QTableWidget& table) {
    QStringList adjustments;
    // The column is recognised by its header, not by the number of columns. When present it gives
    // one entry per row, empty where the remainder needed no change, so a table without the column
    // (empty list) stays distinct from one whose cells are blank.
    const int last = table.columnCount() - 1;
    if (table.horizontalHeaderItem(last)->text() != QStringLiteral("Поправка")) {
        return adjustments;
    }
    for (int row = 0; row < table.rowCount(); ++row) {
        adjustments << table.item(row, last)->text();
    }
    return adjustments;
}

// A run of text in one pair of colours. Where the format sets no background brush, background is
// an invalid QColor, which does not compare equal to a palette colour and so does not pass for a
// highlight.
struct Fragment {
    QString text;
    QColor foreground;
    QColor background;
};

// Digits drawn lowered are a place, read as the subscript a reader sees.
QString AsSubscript(const QString& digits) {
    QString text;
    for (const QChar c : digits) {
        // The subscript digits stand in a row from U+2080, so adding the digit's value finds the
        // right one: 2 becomes U+2082. Other characters pass through unchanged.
        text += c.isDigit() ? QChar(u'\u2080' + c.digitValue()) : c;
    }
    return text;
}

// The text a line paints, split where its colours change.
QList<Fragment> Fragments(const QLabel& line) {
    QList<Fragment> fragments;
    // The coloured text lives in a QTextDocument that is a child of the label, so the colours are
    // read from there. A label without one gives an empty list.
    const auto* document = line.findChild<QTextDocument*>();
    if (!document) {
        return fragments;
    }
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            const Fragment fragment{it.fragment().text(), format.foreground().color(),
                                    format.background().style() == Qt::NoBrush
                                        ? QColor()
                                        : format.background().color()};
            // A lowered run in the same two colours joins the piece before it: "3" followed by a
            // lowered "2" becomes the single fragment "3₂", the form in which the tests look it
            // up. A change of either colour starts a new fragment, and so would a lowered run at
            // the very start.
            if (format.baselineOffset() < 0 && !fragments.isEmpty() &&
                fragments.last().foreground == fragment.foreground &&
                fragments.last().background == fragment.background) {
                fragments.last().text += AsSubscript(fragment.text);
            } else {
                fragments.append(fragment);
            }
        }
    }
    return fragments;
}

// The sizes of the lowered and of the other characters a line paints, in points or pixels.
struct PlaceSizes {
    // The lowered runs in order, each followed by a space: "2 1 0 " for the digits of 377.
    // smallestPlace stays 0 when there are none; text is the largest size found among the other
    // characters.
    QString places;
    double smallestPlace = 0;
    double text = 0;
};

// A size set on the fragment itself wins, in points before pixels; otherwise the document's font
// decides, whose pointSizeF() is -1 when it was set in pixels. Two results can be compared as a
// ratio when both are in the same unit.
double SizeOf(const QTextCharFormat& format, const QFont& font) {
    if (format.hasProperty(QTextFormat::FontPointSize)) {
        return format.fontPointSize();
    }
    if (format.hasProperty(QTextFormat::FontPixelSize)) {
        return format.intProperty(QTextFormat::FontPixelSize);
    }
    return font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize();
}

PlaceSizes PlacesOf(const QLabel& line) {
    PlaceSizes sizes;
    const auto* document = line.findChild<QTextDocument*>();
    if (!document) {
        return sizes;
    }
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            const double size = SizeOf(format, document->defaultFont());
            if (format.baselineOffset() < 0) {
                sizes.places += it.fragment().text() + u' ';
                // Zero stands for "none seen yet". Taking the minimum with it straight away would
                // keep the result at 0 for good.
                sizes.smallestPlace =
                    sizes.smallestPlace == 0 ? size : std::min(sizes.smallestPlace, size);
            } else {
                // The largest normal size is kept against the smallest lowered one, so the ratio
                // checked later is the worst in the line.
                sizes.text = std::max(sizes.text, size);
            }
        }
    }
    return sizes;
}

QStringList Highlighted(const QLabel* line) {
    QStringList texts;
    if (!line) {
        // A list that no test expects: if the line were missing, an empty list would pass for
        // "nothing is highlighted".
        return {QStringLiteral("(no line)")};
    }
    const QColor highlight = line->palette().color(QPalette::Highlight);
    for (const Fragment& fragment : Fragments(*line)) {
        if (fragment.background == highlight) {
            texts << fragment.text;
        }
    }
    return texts;
}

// The whole fragment has to match, so "7₀" is found thanks to the joining in Fragments. Without a
// match the colour is invalid, and that compares unequal to a valid step colour.
QColor ForegroundOf(const QLabel& line, const QString& text) {
    for (const Fragment& fragment : Fragments(line)) {
        if (fragment.text == text) {
            return fragment.foreground;
        }
    }
    return {};
}

// selectedRows() lists rows selected across their full width, in no promised order, hence the sort
// before tests compare with a fixed list.
QList<int> SelectedRows(const QTableWidget& table) {
    QList<int> rows;
    for (const QModelIndex& index : table.selectionModel()->selectedRows()) {
        rows << index.row();
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Hidden entries are listed too, so a temporary file left under a dotted name beside the saved PDF
// would be noticed.
QStringList FilesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// A word of a PDF's text layer with its page (from 1) and its box in points.
struct PdfWord {
    QString text;
    int page;
    // Measured from the top left corner of the page with y growing downwards, so a larger top()
    // means lower on the page.
    QRectF box;
};

// A program that is not installed, runs longer than 20 seconds or exits with an error gives an
// empty list. Callers therefore check that there are words before they draw conclusions from their
// absence.
QList<PdfWord> PdfWords(const QString& path) {
    QProcess bbox;
    bbox.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    if (!bbox.waitForFinished(20000) || bbox.exitCode() != 0) {
        return {};
    }
    const QString html = QString::fromUtf8(bbox.readAllStandardOutput());
    // Page tags and words are found by one expression so that they come in document order, which
    // is what lets the loop attribute a word to its page. Groups 1 to 4 are the left, top, right
    // and bottom edges, group 5 is the text as it stands in the HTML.
    static const QRegularExpression tag(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<PdfWord> words;
    int page = 0;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto match = it.next();
        // A page's tag comes before its words, so the count is raised first and the words of the
        // first page get 1.
        if (match.captured(0) == QLatin1String("<page ")) {
            ++page;
            continue;
        }
        words.append({match.captured(5), page,
                      QRectF(QPointF(match.captured(1).toDouble(), match.captured(2).toDouble()),
                             QPointF(match.captured(3).toDouble(), match.captured(4).toDouble()))});
    }
    return words;
}

// One page of a PDF as pdftoppm renders it (to its output, given no file name), at the given
// pixels per point.
QImage PdfPage(const QString& path, int page, int pixelsPerPoint) {
    QProcess render;
    // A point is 1/72 inch, so the resolution is 72 times the pixels per point: 4 pixels per point
    // ask for 288 dpi. A word's box multiplied by the same factor then gives its place in the
    // image. -f and -l both name the page, so just that one is rendered.
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-r"),
                  QString::number(72 * pixelsPerPoint), QStringLiteral("-f"), QString::number(page),
                  QStringLiteral("-l"), QString::number(page), path});
    // A failed rendering gives a null image, which callers must check before they read pixels.
    if (!render.waitForFinished(20000) || render.exitCode() != 0) {
        return {};
    }
    return QImage::fromData(render.readAllStandardOutput(), "PNG");
}

bool HoldsColour(const QImage& image, const QRect& area, QColor colour) {
    // Clipped to the image, so a caller may pass an area that runs over the edge. An area wholly
    // outside leaves nothing to scan and gives false.
    const QRect within = area.intersected(image.rect());
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x) {
            const QColor seen = image.pixelColor(x, y);
            // One pixel is enough, with up to 30 of 255 allowed on each channel, so a tone shifted
            // slightly by smoothing or rendering still counts.
            if (std::abs(seen.red() - colour.red()) <= 30 &&
                std::abs(seen.green() - colour.green()) <= 30 &&
                std::abs(seen.blue() - colour.blue()) <= 30) {
                return true;
            }
        }
    }
    return false;
}

// Where a click turns a check box: on its mark and its text, not the rest of its width.
void ClickCheckBox(QCheckBox* box) {
    QStyleOptionButton option;
    option.initFrom(box);
    // initFrom() takes over state, palette and rectangle but not the text, and the style needs the
    // text to work out how wide the clickable part is.
    option.text = box->text();
    const QRect clickable =
        box->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, box);
    QTest::mouseClick(box, Qt::LeftButton, {}, clickable.center());
}

// Runs what the test does once a popup or a modal dialog of the given kind is up, from inside
// the event loop that the program runs for it.
template <class Shown>
void WhenShown(std::function<void(Shown*)> act) {
    // To be called before the action that opens the popup or dialog: that action does not return
    // until the popup is closed again, and this timer fires from inside its event loop.
    auto* poll = new QTimer(qApp);
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, qApp, [poll, act] {
        // A popup comes before a modal dialog, since a menu can be open on top of one.
        QWidget* up = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                        : QApplication::activeModalWidget();
        // Something of another type, or not visible yet, leaves the timer running, and the next
        // look comes 20 ms later.
        if (auto* shown = qobject_cast<Shown*>(up); shown && shown->isVisible()) {
            // Stopped before act runs, because act clicks and types and so may process events; a
            // timer still running could then call it a second time. deleteLater() is needed since
            // this code runs inside the timer's own signal.
            poll->stop();
            poll->deleteLater();
            act(shown);
        }
    });
    poll->start();
}

// Everything a learner sees or hears of the window's parts: the title, each tab's title, each
// table's name, header, cells with their colour and weight, the drawing's description and each
// line with its name, text and formatting, in order.
QStringList WhatIsShown(QWidget* window) {
    // Windows are compared by this flat list of strings, so geometry, object identity and
    // selection in the table play no part in it. A part that is missing adds nothing, which shows
    // up as a list of another length.
    QStringList shown{window->windowTitle()};
    const auto* tabs = Part<QTabWidget>(window, "tabs");
    for (int tab = 0; tabs && tab < tabs->count(); ++tab) {
        shown << tabs->tabText(tab);
    }
    for (const QTableWidget* table : window->findChildren<QTableWidget*>()) {
        shown << table->objectName() + QLatin1Char(':') + table->accessibleName();
        for (int column = 0; column < table->columnCount(); ++column) {
            shown << table->horizontalHeaderItem(column)->text();
        }
        for (int row = 0; row < table->rowCount(); ++row) {
            for (int column = 0; column < table->columnCount(); ++column) {
                const QTableWidgetItem* cell = table->item(row, column);
                // Text, colour and weight go into one string, so a failing comparison points at
                // the cell and shows which of the three differs.
                shown << cell->text() + QLatin1Char('|') + cell->foreground().color().name() +
                             QLatin1Char('|') + QString::number(cell->font().bold());
            }
        }
    }
    // The description stands in for the drawing, as it is there even while the drawing has not
    // been laid out because its tab is not in view.
    if (const auto* area = Part<staircase::StaircaseScrollArea>(window, "staircase")) {
        shown << area->View()->accessibleDescription();
    }
    // Hidden labels are included here, unlike in ShownTexts. The HTML carries the character
    // formats, so a highlight left in a line makes the lists differ even when the words agree.
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        const auto* document = label->findChild<QTextDocument*>();
        shown << label->objectName() + QLatin1Char(':') + label->accessibleName() +
                     QLatin1Char(':') + (document ? document->toHtml() : QString());
    }
    return shown;
}

}  // namespace

// The tests are the private slots. QtTest calls init and cleanup around each one, and for a
// data-driven slot around each of its rows, so a row too starts with a new form and without an
// explanation window.
class ExplanationTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { watcher_ = std::make_unique<testing_support::BoxWatcher>(); }

    void init() {
        // Boxes and clipboard outlive the form, so they are emptied here; a test must not read
        // what the one before it left.
        watcher_->Clear();
        QGuiApplication::clipboard()->clear();
        form_ = std::make_unique<TForm1>();
        form_->ShowCentred();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        // Convert and PressF1 work on the focus widget of the main window, which exists once that
        // window is active. A failure in init makes QtTest skip the test itself.
        QVERIFY(BackToTheMainWindow());
    }

    void cleanup() {
        // Destroyed before the check, because a failing QVERIFY returns at once and would skip
        // what stands after it.
        form_.reset();
        QVERIFY(!watcher_->TimedOut());
    }

    void cleanupTestCase() { watcher_.reset(); }

    void the_window_is_created_on_first_use() {
        QCOMPARE(FindExplanation(), nullptr);
        QVERIFY(Convert(QStringLiteral("255"), QStringLiteral("8")));
        // Result alone does not create the window; the F1 below does.
        QCOMPARE(FindExplanation(), nullptr);
        QVERIFY(PressF1());
        QVERIFY(Explanation());
        QCOMPARE(Explanation()->windowTitle(), QStringLiteral("Пояснення: 255 → система 8"));
        // It has the form as its parent and is still a window of its own. The parent link is what
        // ends its life together with the form.
        QVERIFY(Explanation()->isWindow());
        QCOMPARE(Explanation()->parentWidget(), form_.get());
    }

    void f1_and_both_context_menus_open_the_explanation_data() {
        // The string selects the branch in the test: the two f1 values press the key, the other
        // two name the control whose context menu is opened.
        QTest::addColumn<QString>("how");
        QTest::newRow("f1-in-the-number-field") << QStringLiteral("f1-number");
        QTest::newRow("f1-in-the-trace") << QStringLiteral("f1-trace");
        QTest::newRow("trace-menu") << QStringLiteral("Memo1");
        QTest::newRow("result-menu") << QStringLiteral("Edit2");
    }

    void f1_and_both_context_menus_open_the_explanation() {
        QFETCH(QString, how);
        QVERIFY(Convert(QStringLiteral("255"), QStringLiteral("8")));
        QVERIFY(BackToTheMainWindow());
        if (how == QLatin1String("f1-number")) {
            QTest::mouseClick(form_->Edit1, Qt::LeftButton);
            QTRY_COMPARE(QApplication::focusWidget(), form_->Edit1);
            QVERIFY(PressF1());
        } else if (how == QLatin1String("f1-trace")) {
            // Result has put the focus into the trace, so this case needs no click before the key.
            QCOMPARE(QApplication::focusWidget(), form_->Memo1);
            QVERIFY(PressF1());
        } else {
            QWidget* control = how == QLatin1String("Memo1") ? static_cast<QWidget*>(form_->Memo1)
                                                             : static_cast<QWidget*>(form_->Edit2);
            // This one call opens the menu, notes its entries and clicks the last of them, so by
            // the time the entries are checked the explanation has been asked for.
            const QStringList entries = ChooseFromContextMenu(control);
            // Checked before last() is used. More than three entries also means that the new one
            // was added to the field's usual menu and did not replace it.
            QVERIFY2(entries.size() > 3, qPrintable(entries.join(QLatin1Char('|'))));
            QCOMPARE(entries.last(), QStringLiteral("Пояснення\tF1"));
            // Qt's own entries come first.
            QVERIFY2(entries.filter(QStringLiteral("Copy")).size() == 1,
                     qPrintable(entries.join(QLatin1Char('|'))));
        }
        QVERIFY(Explanation());
        QTRY_VERIFY(Explanation()->isVisible());
        QTRY_VERIFY(Explanation()->isActiveWindow());
        QCOMPARE(Explanation()->windowTitle(), QStringLiteral("Пояснення: 255 → система 8"));

        // Open again from the main window: the same window comes back to the front.
        ExplanationWindow* first = Explanation();
        QVERIFY(BackToTheMainWindow());
        QVERIFY(PressF1());
        QCOMPARE(Explanation(), first);
        QTRY_VERIFY(first->isActiveWindow());
        QCOMPARE(watcher_->Boxes().size(), 0);
    }

    void exit_with_the_explanation_open_ends_the_program() {
        QVERIFY(Convert(QStringLiteral("255"), QStringLiteral("8")));
        QVERIFY(PressF1());
        QTRY_VERIFY(Explanation()->isVisible());
        // Windows without this attribute are left out when Qt decides whether the last window has
        // closed. That is why closing the form can end the event loop while the explanation is
        // still open.
        QVERIFY(!Explanation()->testAttribute(Qt::WA_QuitOnClose));

        QSignalSpy lastWindowClosed(qApp, &QGuiApplication::lastWindowClosed);
        // If the program does not quit, the deadline ends exec() with 1 after ten seconds, so the
        // test fails instead of hanging; a regular quit returns 0. As a local object the timer is
        // gone when the function returns and cannot fire in a later test.
        QTimer deadline;
        deadline.setSingleShot(true);
        connect(&deadline, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
        deadline.start(10000);
        // Queued so that the click happens inside exec(): a quit asked for before the loop runs
        // would not end it.
        QTimer::singleShot(0, form_.get(),
                           [this] { QTest::mouseClick(form_->Button3, Qt::LeftButton); });
        QCOMPARE(QCoreApplication::exec(), 0);
        QCOMPARE(lastWindowClosed.count(), 1);
        QVERIFY(!form_->isVisible());
        QVERIFY(!Explanation()->isVisible());
    }

    void a_result_with_the_explanation_open_leaves_the_focus_in_the_trace() {
        QVERIFY(Convert(QStringLiteral("255"), QStringLiteral("8")));
        QVERIFY(PressF1());
        QTRY_VERIFY(Explanation()->isActiveWindow());
        QVERIFY(BackToTheMainWindow());

        QTest::mouseClick(form_->Edit1, Qt::LeftButton);
        // Typed at the end of the field, the 0 turns 255 into 2550. The keys go through the
        // focused field, which is why the field is clicked first.
        QVERIFY(Perform({QStringLiteral("<End>"), QStringLiteral("0")}));
        QTest::mouseClick(form_->Button1, Qt::LeftButton);
        // 2550 = 4·512 + 7·64 + 6·8 + 6, hence 4766.
        QCOMPARE(form_->Edit2->text(), QStringLiteral("4766"));
        QCOMPARE(Explanation()->windowTitle(), QStringLiteral("Пояснення: 2550 → система 8"));
        // Give the window system time to hand the activation elsewhere, if anything asked it to.
        QTest::qWait(200);
        QCOMPARE(QApplication::activeWindow(), form_.get());
        QCOMPARE(QApplication::focusWidget(), form_->Memo1);
        QVERIFY(Explanation()->isVisible());
    }

    // Each new Result while the window is open changes the same widgets, whatever the new
    // explanation's rows, columns and lines, into what a window made for it afresh shows; the
    // selection goes and the tab in view stays.
    void a_result_with_the_explanation_open_shows_what_a_new_window_shows() {
        QVERIFY(Convert(QStringLiteral("255"), QStringLiteral("8")));
        QVERIFY(PressF1());
        QTRY_VERIFY(Explanation()->isActiveWindow());
        // A QPointer turns null when its object is deleted. That is how the loop below can tell a
        // table changed in place from one made again.
        const QPointer<QTableWidget> table = Part<QTableWidget>(Explanation(), "table");
        QVERIFY(table);
        // Row 1 is selected first so that the first conversion in the loop has a selection to
        // drop.
        const QRect middle = table->visualItemRect(table->item(1, 1));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, middle.center());
        QCOMPARE(SelectedRows(*table), QList<int>{1});

        // Neighbouring entries differ in shape: 31 rows, then an adjustments column, then a
        // negative number in a positive base, then a single division (5 : 8 = 0), then the
        // smallest int, then back to the start. The smallest int is written as a difference
        // because 2147483648 by itself does not fit an int.
        const QList<QPair<int, int>> conversions = {
            {2147483647, 2}, {-100, -3}, {-255, 8}, {5, 8}, {-2147483647 - 1, -2}, {255, 8}};
        for (const auto& [number, base] : conversions) {
            QVERIFY(BackToTheMainWindow());
            QVERIFY(Convert(QString::number(number), QString::number(base)));
            QVERIFY2(table, "the table was made anew");
            QWidget owner;
            // Given one conversion and no other, so nothing from an earlier explanation can be in
            // it. It lives for one pass of the loop and goes before its owner does.
            ExplanationWindow fresh(&owner);
            fresh.Explain(number, base);
            fresh.Open();
            QVERIFY(QTest::qWaitForWindowExposed(&fresh));
            QCOMPARE(WhatIsShown(Explanation()), WhatIsShown(&fresh));
            QCOMPARE(ShownTexts(Explanation()), ShownTexts(&fresh));
            QCOMPARE(SelectedRows(*table), QList<int>{});
            QCOMPARE(Highlighted(Part<QLabel>(Explanation(), "digits")), QStringList());
        }

        // The selection still links a row to its pieces in the lines made in place.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualItemRect(table->item(2, 1)).center());
        QCOMPARE(Highlighted(Part<QLabel>(Explanation(), "digits")),
                 QStringList{QStringLiteral("3₂")});
    }

    // A closed window is not made again for each Result; it shows the last one when it opens.
    void a_result_with_the_explanation_closed_waits_for_it_to_open() {
        QVERIFY(Convert(QStringLiteral("255"), QStringLiteral("8")));
        QVERIFY(PressF1());
        QTRY_VERIFY(Explanation()->isActiveWindow());
        // Escape hides the window without deleting it, so the object and its parts can still be
        // examined while it is closed.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!Explanation()->isVisible());
        QVERIFY(BackToTheMainWindow());

        QVERIFY(Convert(QStringLiteral("2147483647"), QStringLiteral("2")));
        const auto* table = Part<QTableWidget>(Explanation(), "table");
        QVERIFY(table);
        // Still the three rows of 255 in base 8, not the 31 of the Result just made: a hidden
        // window is left as it was.
        QCOMPARE(table->rowCount(), 3);
        QCOMPARE(Explanation()->windowTitle(), QStringLiteral("Пояснення: 255 → система 8"));
        // With the window open this button would bring back the hint; closed, the window keeps
        // even its old table.
        QTest::mouseClick(form_->Button2, Qt::LeftButton);
        QCOMPARE(Part<QTableWidget>(Explanation(), "table"), table);
        // The third change while the window is closed. On opening, this last conversion has to
        // appear, without a trace of the earlier one or of the clearing in between.
        QVERIFY(Convert(QStringLiteral("-100"), QStringLiteral("-3")));

        QVERIFY(PressF1());
        QTRY_VERIFY(Explanation()->isVisible());
        QCOMPARE(Explanation()->windowTitle(), QStringLiteral("Пояснення: -100 → система -3"));
        {
            // The inner block destroys the second window before the activation and the Escape that
            // follow, which are meant for the form's own explanation.
            QWidget owner;
            ExplanationWindow fresh(&owner);
            fresh.Explain(-100, -3);
            fresh.Open();
            QVERIFY(QTest::qWaitForWindowExposed(&fresh));
            QCOMPARE(WhatIsShown(Explanation()), WhatIsShown(&fresh));
        }
        Explanation()->activateWindow();
        QTRY_VERIFY(Explanation()->isActiveWindow());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!Explanation()->isVisible());
        QVERIFY(BackToTheMainWindow());
        // The same wait for a clearing: made while the window is closed, it shows as the hint on
        // the next F1.
        QTest::mouseClick(form_->Button2, Qt::LeftButton);
        QVERIFY(PressF1());
        QTRY_VERIFY(Explanation()->isVisible());
        QCOMPARE(ShownTexts(Explanation()), QStringList{kHint});
        QCOMPARE(Part<QTableWidget>(Explanation(), "table"), nullptr);
    }

    // The drawing is described at once but laid out only when its tab comes into view.
    void the_staircase_is_laid_out_when_its_tab_is_first_shown() {
        QVERIFY(Convert(QStringLiteral("255"), QStringLiteral("8")));
        QVERIFY(PressF1());
        QTRY_VERIFY(Explanation()->isActiveWindow());
        auto* tabs = Part<QTabWidget>(Explanation(), "tabs");
        auto* area = Part<staircase::StaircaseScrollArea>(Explanation(), "staircase");
        QVERIFY(tabs && area);
        // The description comes from the conversion itself and is complete while the table tab is
        // still in front, so a screen reader does not depend on the drawing having been laid out.
        QVERIFY(area->View()->accessibleDescription().endsWith(
            QStringLiteral("цифри знизу вгору: 377")));
        // An empty layout is the sign that the drawing has not been worked out yet.
        QVERIFY(area->View()->Layout().texts.empty());

        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
        // Turning to the tab makes the layout, with one mark per division: three for 255 in base
        // 8.
        QCOMPARE(area->View()->Layout().marks.size(), std::size_t{3});
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(0).center());
        QVERIFY(BackToTheMainWindow());
        QVERIFY(Convert(QStringLiteral("5"), QStringLiteral("8")));
        // The table tab is in front again, so the new Result changes the description at once and
        // leaves the drawing for later.
        QVERIFY(
            area->View()->accessibleDescription().endsWith(QStringLiteral("цифри знизу вгору: 5")));
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
        // One mark now, since 5 : 8 = 0 is the only division. A layout kept from the previous
        // number would still have three.
        QCOMPARE(area->View()->Layout().marks.size(), std::size_t{1});
    }

    // Laid out only when shown, the staircase still gets the room it will need when the window
    // opens: the whole drawing of 255 in base 8 is in view on its tab.
    void the_window_opens_with_room_for_the_staircase() {
        QVERIFY(Convert(QStringLiteral("255"), QStringLiteral("8")));
        QVERIFY(PressF1());
        QTRY_VERIFY(Explanation()->isActiveWindow());
        auto* tabs = Part<QTabWidget>(Explanation(), "tabs");
        auto* area = Part<staircase::StaircaseScrollArea>(Explanation(), "staircase");
        QVERIFY(tabs && area);
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
        QTRY_VERIFY(!area->View()->Layout().texts.empty());
        // Where the screen is too small for it (offscreen at scale 2), the window is as tall as
        // the screen lets it be.
        const int most = Explanation()->screen()->availableGeometry().height() * 9 / 10;
        // Either the viewport holds the whole drawing, or the window has reached nine tenths of
        // the screen's available height. With 600 px available the second way opens at 540. The
        // sizes settle after the tab is shown, hence the repeated try and the message with the
        // measured values.
        QTRY_VERIFY2(
            area->viewport()->height() >= area->View()->height() || Explanation()->height() >= most,
            qPrintable(QStringLiteral("%1 of %2 px in view, window %3 of %4 px")
                           .arg(area->viewport()->height())
                           .arg(area->View()->height())
                           .arg(Explanation()->height())
                           .arg(most)));
    }

    void the_hint_stands_before_result_after_clear_and_after_a_failed_result() {
        // No Result has been made in this form yet, so F1 opens a window that has nothing to
        // explain.
        QVERIFY(PressF1());
        QTRY_VERIFY(Explanation()->isVisible());
        QCOMPARE(Explanation()->windowTitle(), QStringLiteral("Пояснення"));
        QCOMPARE(ShownTexts(Explanation()), QStringList{kHint});
        QCOMPARE(Part<QTableWidget>(Explanation(), "table"), nullptr);
        // Without a table there is nothing to copy: the button is absent, not merely disabled.
        QCOMPARE(Part<QAbstractButton>(Explanation(), "copy"), nullptr);

        QVERIFY(BackToTheMainWindow());
        QVERIFY(Convert(QStringLiteral("255"), QStringLiteral("8")));
        // The window is already open, so Result fills it without another F1.
        QTRY_VERIFY(Part<QTableWidget>(Explanation(), "table"));
        QCOMPARE(LineText(Explanation(), "result"), QStringLiteral("Результат: 377"));

        QTest::mouseClick(form_->Button2, Qt::LeftButton);
        QCOMPARE(ShownTexts(Explanation()), QStringList{kHint});
        QCOMPARE(Part<QTableWidget>(Explanation(), "table"), nullptr);
        QCOMPARE(Explanation()->windowTitle(), QStringLiteral("Пояснення"));

        // Result with an emptied number field fails in the error box.
        QVERIFY(Convert(QStringLiteral("255"), QStringLiteral("8")));
        QTRY_VERIFY(Part<QTableWidget>(Explanation(), "table"));
        QTest::mouseClick(form_->Edit1, Qt::LeftButton);
        // Three Backspaces from the end take away the three digits of 255, which leaves the empty
        // text quoted in the message below.
        QVERIFY(Perform({QStringLiteral("<End>"), QStringLiteral("<Backspace>"),
                         QStringLiteral("<Backspace>"), QStringLiteral("<Backspace>")}));
        // Cleared here so that the list compared next holds the box of this one click and nothing
        // from before.
        watcher_->Clear();
        QTest::mouseClick(form_->Button1, Qt::LeftButton);
        QCOMPARE(watcher_->Texts(),
                 QStringList{QStringLiteral("'' is not a valid integer value.")});
        // The failed Result also takes away the explanation that stood there, so the window does
        // not go on explaining a number the field no longer holds.
        QCOMPARE(ShownTexts(Explanation()), QStringList{kHint});
        QCOMPARE(Explanation()->windowTitle(), QStringLiteral("Пояснення"));
    }

    void the_explanation_shows_the_working_data() {
        // A line in the table column is one row with its cells separated by tabs: step, dividend,
        // divisor, quotient, remainder, digit. The lines column lists the visible labels in order,
        // so an extra or a missing line fails the test too.
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QStringList>("table");
        QTest::addColumn<QStringList>("adjustments");
        QTest::addColumn<QStringList>("lines");

        // The rows give the digits from the lowest place upwards: 255 : 8 = 31 remainder 7, 31 : 8
        // = 3 remainder 7, 3 : 8 = 0 remainder 3. Read from the bottom row to the top they form
        // 377.
        QTest::newRow("255-in-8")
            << QStringLiteral("255") << QStringLiteral("8")
            << QStringList{kHeader, "1\t255\t8\t31\t7\t7", "2\t31\t8\t3\t7\t7", "3\t3\t8\t0\t3\t3"}
            << QStringList{}
            << QStringList{QStringLiteral("Можна зупинитися на кроці 2: частка 3 менша за основу 8 "
                                          "і стає першою цифрою."),
                           QStringLiteral("Цифри від останнього ділення до першого: 3₂ 7₁ 7₀"),
                           QStringLiteral("Результат: 377"),
                           QStringLiteral("Перевірка: 3·8² + 7·8¹ + 7·8⁰ = 192 + 56 + 7 = 255"),
                           QStringLiteral("Схема Горнера: 3 → 3·8 + 7 = 31 → 31·8 + 7 = 255")};
        // The same table as for 255, because the magnitude is divided. The sign returns in the
        // lines: an extra one at the top explains it, and the digits, the result, the check and
        // the Horner line carry the minus.
        QTest::newRow("minus-255-in-8")
            << QStringLiteral("-255") << QStringLiteral("8")
            << QStringList{kHeader, "1\t255\t8\t31\t7\t7", "2\t31\t8\t3\t7\t7", "3\t3\t8\t0\t3\t3"}
            << QStringList{}
            << QStringList{
                   QStringLiteral("Число від'ємне: переводимо його модуль 255 і ставимо мінус "
                                  "перед результатом."),
                   QStringLiteral("Можна зупинитися на кроці 2: частка 3 менша за основу 8 і "
                                  "стає першою цифрою."),
                   QStringLiteral("Цифри від останнього ділення до першого: -3₂ 7₁ 7₀"),
                   QStringLiteral("Результат: -377"),
                   QStringLiteral("Перевірка: -(3·8² + 7·8¹ + 7·8⁰) = -(192 + 56 + 7) = -255"),
                   QStringLiteral("Схема Горнера: 3 → 3·8 + 7 = 31 → 31·8 + 7 = 255, з мінусом: "
                                  "-255")};
        // A negative base does not bring an adjustments column by itself. Here 10 = (-3)·(-3) + 1,
        // -3 = 1·(-3) + 0 and 1 = 0·(-3) + 1, so no remainder is negative and nothing has to be
        // adjusted.
        QTest::newRow("10-in-minus-3")
            << QStringLiteral("10") << QStringLiteral("-3")
            << QStringList{kHeader, "1\t10\t-3\t-3\t1\t1", "2\t-3\t-3\t1\t0\t0",
                           "3\t1\t-3\t0\t1\t1"}
            << QStringList{}
            << QStringList{
                   QStringLiteral("Можна зупинитися на кроці 2: частка 1 менша за модуль основи 3 "
                                  "і стає першою цифрою."),
                   QStringLiteral("Цифри від останнього ділення до першого: 1₂ 0₁ 1₀"),
                   QStringLiteral("Результат: 101"),
                   QStringLiteral("Перевірка: 1·(-3)² + 0·(-3)¹ + 1·(-3)⁰ = 9 + 0 + 1 = 10"),
                   QStringLiteral("Схема Горнера: 1 → 1·(-3) + 0 = -3 → (-3)·(-3) + 1 = 10")};
        // Three remainders come out negative and are brought into 0 .. 2.
        QTest::newRow("minus-100-in-minus-3")
            << QStringLiteral("-100") << QStringLiteral("-3")
            << QStringList{kHeader,
                           "1\t-100\t-3\t34\t2\t2",
                           "2\t34\t-3\t-11\t1\t1",
                           "3\t-11\t-3\t4\t1\t1",
                           "4\t4\t-3\t-1\t1\t1",
                           "5\t-1\t-3\t1\t2\t2",
                           "6\t1\t-3\t0\t1\t1"}
            << QStringList{QStringLiteral("-1 + 3 = 2, частка 33 + 1 = 34"), QString(),
                           QStringLiteral("-2 + 3 = 1, частка 3 + 1 = 4"),   QString(),
                           QStringLiteral("-1 + 3 = 2, частка 0 + 1 = 1"),   QString()}
            << QStringList{
                   QStringLiteral("Основа від’ємна, тож остача має бути від 0 до 2: від’ємну "
                                  "остачу збільшуємо на 3, а частку — на 1 (стовпчик «Поправка»)."),
                   QStringLiteral("Можна зупинитися на кроці 5: частка 1 менша за модуль основи 3 "
                                  "і стає першою цифрою."),
                   QStringLiteral("Цифри від останнього ділення до першого: 1₅ 2₄ 1₃ 1₂ 1₁ 2₀"),
                   QStringLiteral("Результат: 121112"),
                   QStringLiteral("Перевірка: 1·(-3)⁵ + 2·(-3)⁴ + 1·(-3)³ + 1·(-3)² + 1·(-3)¹ + "
                                  "2·(-3)⁰ = (-243) + 162 + (-27) + 9 + (-3) + 2 = -100"),
                   QStringLiteral("Схема Горнера: 1 → 1·(-3) + 2 = -1 → (-1)·(-3) + 1 = 4 → "
                                  "4·(-3) + 1 = -11 → (-11)·(-3) + 1 = 34 → 34·(-3) + 2 = -100")};
        // The result field runs the digits 1, N (23) and 45 together.
        QTest::newRow("12345-in-100")
            << QStringLiteral("12345") << QStringLiteral("100")
            << QStringList{kHeader, "1\t12345\t100\t123\t45\t45", "2\t123\t100\t1\t23\t23",
                           "3\t1\t100\t0\t1\t1"}
            << QStringList{}
            << QStringList{
                   QStringLiteral("Можна зупинитися на кроці 2: частка 1 менша за основу 100 і "
                                  "стає першою цифрою."),
                   QStringLiteral("Цифри від останнього ділення до першого: 1₂ 23₁ 45₀"),
                   QStringLiteral("Результат: 1N45"),
                   QStringLiteral("Основа більша за 36, тож кожна цифра — десяткове число, і в "
                                  "полі результату цифри зливаються; через пробіл: 1 23 45"),
                   QStringLiteral("Перевірка: 1·100² + 23·100¹ + 45·100⁰ = 10000 + 2300 + 45 = "
                                  "12345"),
                   QStringLiteral("Схема Горнера: 1 → 1·100 + 23 = 123 → 123·100 + 45 = 12345")};
    }

    // The font's subscript characters are about a third of its size; the places are drawn as
    // digits three quarters of it, lowered, and read out as the subscripts they stand for.
    void the_places_are_drawn_as_lowered_digits_a_class_can_read() {
        QVERIFY(Convert(QStringLiteral("255"), QStringLiteral("8")));
        QVERIFY(PressF1());
        QTRY_VERIFY(Explanation()->isVisible());
        const auto* digits = Part<QLabel>(Explanation(), "digits");
        QVERIFY(digits);
        const QString read = QStringLiteral("Цифри від останнього ділення до першого: 3₂ 7₁ 7₀");
        QCOMPARE(digits->accessibleName(), read);
        // The label's plain text keeps the subscript characters as well; the lowered ordinary
        // digits exist in the document it paints, which PlacesOf reads.
        QCOMPARE(digits->text(), read);
        const PlaceSizes sizes = PlacesOf(*digits);
        // Three lowered runs and no others, in the order in which the line reads: place 2 first,
        // as the highest digit leads.
        QCOMPARE(sizes.places, QStringLiteral("2 1 0 "));
        // The limit lies a little under three quarters to leave room for rounding: with text of
        // size 12 the limit is 8.4, and a place drawn at 9 passes.
        QVERIFY2(sizes.smallestPlace >= 0.7 * sizes.text,
                 qPrintable(QStringLiteral("%1 of %2").arg(sizes.smallestPlace).arg(sizes.text)));
        // Selecting a row keeps its place lowered.
        Part<QTableWidget>(Explanation(), "table")->selectRow(1);
        QTRY_COMPARE(PlacesOf(*digits).places, QStringLiteral("2 1 0 "));
    }

    // Runs once per row of the data slot of the same name. Number and base are strings because
    // they are pasted into the form's fields.
    void the_explanation_shows_the_working() {
        QFETCH(QString, number);
        QFETCH(QString, base);
        QFETCH(QStringList, table);
        QFETCH(QStringList, adjustments);
        QFETCH(QStringList, lines);

        QVERIFY(Convert(number, base));
        QVERIFY(PressF1());
        QTRY_VERIFY(Explanation()->isVisible());
        QCOMPARE(Explanation()->windowTitle(),
                 QStringLiteral("Пояснення: %1 → система %2").arg(number, base));
        const auto* shown = Part<QTableWidget>(Explanation(), "table");
        QVERIFY(shown);
        QCOMPARE(TableLines(*shown), table);
        QCOMPARE(Adjustments(*shown), adjustments);
        // Each digit's place is its own column too, so colour is not the only link.
        QCOMPARE(shown->horizontalHeaderItem(6)->text(), QStringLiteral("Розряд"));
        // The row's index is the power of the base that its digit belongs to: the first division
        // yields the digit of place 0.
        for (int row = 0; row < shown->rowCount(); ++row) {
            QCOMPARE(shown->item(row, 6)->text(), QString::number(row));
        }
        // Compared as a whole list, so a line that should not be visible for this number fails
        // here as surely as a wrong one.
        QCOMPARE(ShownTexts(Explanation()), lines);
        // Ties the line to the form's own result field, besides the fixed text in the data: the
        // two windows must agree on the same digits.
        QCOMPARE(Part<QLabel>(Explanation(), "result")->accessibleName(),
                 QStringLiteral("Результат: ") + form_->Edit2->text());
        // Each line is one line of text, wrapped only on screen.
        for (const QString& line : lines) {
            QVERIFY(!line.contains(QLatin1Char('\n')));
        }
    }

    // The digit and its place carry the row's colour in bold; the division's own numbers do not.
    void the_digit_and_place_columns_alone_carry_the_row_colour() {
        QVERIFY(Convert(QStringLiteral("-100"), QStringLiteral("-3")));
        QVERIFY(PressF1());
        QTRY_VERIFY(Explanation()->isVisible());
        const auto* table = Part<QTableWidget>(Explanation(), "table");
        QVERIFY(table);
        QCOMPARE(table->horizontalHeaderItem(5)->text(), QStringLiteral("Цифра"));
        QCOMPARE(table->horizontalHeaderItem(6)->text(), QStringLiteral("Розряд"));
        // With a single row the loop would test one step colour and no difference between rows.
        QVERIFY(table->rowCount() > 1);
        for (int row = 0; row < table->rowCount(); ++row) {
            const QColor colour = StepColour(static_cast<std::size_t>(row));
            for (int column = 0; column < table->columnCount(); ++column) {
                const QTableWidgetItem* cell = table->item(row, column);
                const bool coloured = column == 5 || column == 6;
                // Comparing two bools tests both directions: columns 5 and 6 must have the row's
                // colour, and the other columns must not have it.
                QCOMPARE(cell->foreground().color() == colour, coloured);
                QCOMPARE(cell->font().bold(), coloured);
            }
        }
    }

    void row_digit_and_term_share_a_colour_and_selection_highlights_them() {
        QVERIFY(Convert(QStringLiteral("255"), QStringLiteral("8")));
        QVERIFY(PressF1());
        QTRY_VERIFY(Explanation()->isActiveWindow());
        auto* table = Part<QTableWidget>(Explanation(), "table");
        const auto* digits = Part<QLabel>(Explanation(), "digits");
        const auto* check = Part<QLabel>(Explanation(), "check");
        QVERIFY(table && digits && check);

        // Indexed by table row, so the lowest place comes first, the reverse of the order in which
        // the line itself reads.
        const QStringList digitTexts = {QStringLiteral("7₀"), QStringLiteral("7₁"),
                                        QStringLiteral("3₂")};
        const QStringList termTexts = {QStringLiteral("7·8⁰"), QStringLiteral("7·8¹"),
                                       QStringLiteral("3·8²")};
        for (int row = 0; row < 3; ++row) {
            const QColor colour = StepColour(static_cast<std::size_t>(row));
            QCOMPARE(table->item(row, 5)->foreground().color(), colour);
            QCOMPARE(ForegroundOf(*digits, digitTexts[row]), colour);
            QCOMPARE(ForegroundOf(*check, termTexts[row]), colour);
        }
        // Before a row is selected no piece has the highlight as its background, so the highlights
        // found further down come from the selection.
        QCOMPARE(Highlighted(digits), QStringList());

        // A click on the middle row, then the arrow key down to the last.
        const QRect middle = table->visualItemRect(table->item(1, 1));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, middle.center());
        QCOMPARE(SelectedRows(*table), QList<int>{1});
        QCOMPARE(Highlighted(digits), QStringList{QStringLiteral("7₁")});
        // A row has two pieces in the check line, the term and its value: 7·8¹ and 56.
        QCOMPARE(Highlighted(check), (QStringList{QStringLiteral("7·8¹"), QStringLiteral("56")}));

        // The click has to have given the table the focus before the arrow key can move its
        // selection.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(table));
        QTest::keyClick(table, Qt::Key_Down);
        QCOMPARE(SelectedRows(*table), QList<int>{2});
        QCOMPARE(Highlighted(digits), QStringList{QStringLiteral("3₂")});
        // The old row's pieces are no longer highlighted; row 2 has the term 3·8² and its value
        // 3·64 = 192.
        QCOMPARE(Highlighted(check), (QStringList{QStringLiteral("3·8²"), QStringLiteral("192")}));
    }

    void the_caret_in_the_trace_selects_the_matching_row() {
        QVERIFY(Convert(QStringLiteral("255"), QStringLiteral("8")));
        QVERIFY(PressF1());
        QTRY_VERIFY(Explanation()->isVisible());
        QVERIFY(BackToTheMainWindow());
        // A click close to the top left corner puts the caret on the first line of the trace, so
        // the number of Down presses equals the row expected.
        QTest::mouseClick(form_->Memo1->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
        QTRY_COMPARE(QApplication::focusWidget(), form_->Memo1);
        auto* table = Part<QTableWidget>(Explanation(), "table");
        QVERIFY(table);

        QVERIFY(Perform({QStringLiteral("<Down>")}));
        QCOMPARE(SelectedRows(*table), QList<int>{1});
        QCOMPARE(Highlighted(Part<QLabel>(Explanation(), "digits")),
                 QStringList{QStringLiteral("7₁")});
        QVERIFY(Perform({QStringLiteral("<Down>")}));
        QCOMPARE(SelectedRows(*table), QList<int>{2});
        QVERIFY(Perform({QStringLiteral("<Up>"), QStringLiteral("<Up>")}));
        QCOMPARE(SelectedRows(*table), QList<int>{0});
        // The selection in the other window follows the caret without taking the focus away, so
        // one can go on moving through the trace.
        QCOMPARE(QApplication::focusWidget(), form_->Memo1);
    }

    // The trace divides the signed number while the table works its magnitude: line i of the
    // trace is still division i of the table.
    void the_caret_links_the_signed_trace_to_the_magnitude_s_rows() {
        QVERIFY(Convert(QStringLiteral("-255"), QStringLiteral("8")));
        // The first word of the trace's first line is its dividend. Skipping empty parts lets the
        // line begin with spaces without changing what is found.
        QCOMPARE(form_->Memo1->toPlainText()
                     .split(QLatin1Char('\n'))
                     .first()
                     .split(QLatin1Char(' '), Qt::SkipEmptyParts)
                     .first(),
                 QStringLiteral("-255"));
        QVERIFY(PressF1());
        QTRY_VERIFY(Explanation()->isVisible());
        QVERIFY(BackToTheMainWindow());
        QTest::mouseClick(form_->Memo1->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
        QTRY_COMPARE(QApplication::focusWidget(), form_->Memo1);
        auto* table = Part<QTableWidget>(Explanation(), "table");
        QVERIFY(table);
        const QStringList dividends{QStringLiteral("255"), QStringLiteral("31"),
                                    QStringLiteral("3")};
        for (const auto& [keys, line] :
             {std::pair{QStringList{QStringLiteral("<Down>")}, 1},
              {QStringList{QStringLiteral("<Down>")}, 2},
              {QStringList{QStringLiteral("<Up>"), QStringLiteral("<Up>")}, 0},
              {QStringList{QStringLiteral("<Down>"), QStringLiteral("<Down>")}, 2}}) {
            QVERIFY(Perform(keys));
            // The caret's own line is checked first, so that a failure tells a key that did not
            // arrive from a selection that did not follow.
            QCOMPARE(form_->Memo1->textCursor().blockNumber(), line);
            QCOMPARE(SelectedRows(*table), QList<int>{line});
            // Confirms that the row found by number is the right division by content: the
            // magnitudes 255, 31 and 3, without the sign that the trace shows.
            QCOMPARE(table->item(line, 1)->text(), dividends[line]);
        }
        QCOMPARE(Highlighted(Part<QLabel>(Explanation(), "digits")),
                 QStringList{QStringLiteral("3₂")});
    }

    // The drawing of a negative number is that of its magnitude, and says so at the end.
    void the_staircase_of_a_negative_number_is_read_as_its_magnitude_s() {
        QVERIFY(Convert(QStringLiteral("-255"), QStringLiteral("8")));
        QVERIFY(PressF1());
        QTRY_VERIFY(Explanation()->isVisible());
        auto* area = Part<staircase::StaircaseScrollArea>(Explanation(), "staircase");
        auto* box = Part<QCheckBox>(Explanation(), "shortEndingBox");
        QVERIFY(area && box);
        QCOMPARE(area->View()->accessibleDescription(),
                 QStringLiteral("255 : 8 = 31, остача 7; 31 : 8 = 3, остача 7; 3 : 8 = 0, остача "
                                "3; цифри знизу вгору: 377, з мінусом: -377"));
        // Toggled by click() because the tab with the box is not in front, where a mouse event
        // could not be aimed. The last division, 3 : 8 = 0, gives way to the remark that the
        // quotient 3 is the first digit; the digits and the sign stay the same.
        box->click();
        QCOMPARE(area->View()->accessibleDescription(),
                 QStringLiteral("255 : 8 = 31, остача 7; 31 : 8 = 3, остача 7; частка 3 — перша "
                                "цифра; цифри знизу вгору: 377, з мінусом: -377"));
        box->click();
    }

    void the_caret_selects_nothing_in_a_conversion_the_trace_does_not_show() {
        QVERIFY(Convert(QStringLiteral("255"), QStringLiteral("8")));
        // As the self-check's «Показати розв'язок» hands over its task.
        form_->ExplainConversion(-100, -3);
        // The window opens for this call too, without F1, while the trace in the form still shows
        // 255 in base 8.
        QTRY_VERIFY(Explanation()->isVisible());
        QCOMPARE(Explanation()->windowTitle(), QStringLiteral("Пояснення: -100 → система -3"));
        QVERIFY(BackToTheMainWindow());
        QTest::mouseClick(form_->Memo1->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
        QTRY_COMPARE(QApplication::focusWidget(), form_->Memo1);
        auto* table = Part<QTableWidget>(Explanation(), "table");
        QVERIFY(table);
        QVERIFY(Perform({QStringLiteral("<Down>")}));
        QCOMPARE(SelectedRows(*table), QList<int>{});

        // A new Result brings the trace and the explanation together again, in a new table.
        QVERIFY(Convert(QStringLiteral("255"), QStringLiteral("8")));
        // Looked up again, so that what follows does not depend on whether the table was changed
        // in place or replaced.
        table = Part<QTableWidget>(Explanation(), "table");
        QVERIFY(table);
        QTest::mouseClick(form_->Memo1->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
        QVERIFY(Perform({QStringLiteral("<Down>")}));
        QCOMPARE(SelectedRows(*table), QList<int>{1});
    }

    void copying_the_table_gives_plain_text_and_an_html_table_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("base");
        // The copied text has a newline after each row, the last one included, and tabs between
        // the cells, so that pasting into a spreadsheet keeps rows and columns.
        QTest::addColumn<QString>("copiedText");
        QTest::newRow("255-in-8") << QStringLiteral("255") << QStringLiteral("8")
                                  << kHeader + QStringLiteral(
                                                   "\tРозряд\n1\t255\t8\t31\t7\t7\t0\n"
                                                   "2\t31\t8\t3\t7\t7\t1\n"
                                                   "3\t3\t8\t0\t3\t3\t2\n");
        // Truncating division gives -5 : (-3) = 1 remainder -2. Raising the remainder by 3 and the
        // quotient by 1 gives 2·(-3) + 1 = -5. The second row needs no adjustment, so its line
        // ends with a tab and an empty cell.
        QTest::newRow("minus-5-in-minus-3")
            << QStringLiteral("-5") << QStringLiteral("-3")
            << kHeader + QStringLiteral(
                             "\tРозряд\tПоправка\n"
                             "1\t-5\t-3\t2\t1\t1\t0\t-2 + 3 = 1, частка 1 + 1 = 2\n"
                             "2\t2\t-3\t0\t2\t2\t1\t\n");
    }

    // Every column shown on screen, in the plain text and in the HTML alike.
    void copying_the_table_gives_plain_text_and_an_html_table() {
        QFETCH(QString, number);
        QFETCH(QString, base);
        QFETCH(QString, copiedText);
        QVERIFY(Convert(number, base));
        QVERIFY(PressF1());
        QTRY_VERIFY(Explanation()->isActiveWindow());
        auto* copy = Part<QAbstractButton>(Explanation(), "copy");
        QVERIFY(copy);
        QCOMPARE(copy->text(), QStringLiteral("Копіювати таблицю"));
        QTest::mouseClick(copy, Qt::LeftButton);

        // The object belongs to the clipboard and is good until the clipboard changes; nothing
        // below writes to it.
        const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
        QVERIFY(copied);
        QCOMPARE(copied->text(), copiedText);
        auto* shown = Part<QTableWidget>(Explanation(), "table");
        QVERIFY(shown);
        // The same text once more against the cells on screen, over the full number of columns, so
        // a column added to the table but left out of the copy would be noticed.
        QCOMPARE(
            TableLines(*shown, shown->columnCount()).join(QLatin1Char('\n')) + QLatin1Char('\n'),
            copied->text());
        QVERIFY(copied->hasHtml());
        QVERIFY(copied->html().contains(QLatin1String("<table")));
        // Read back as a word processor would: one table, the header and a line per step.
        QTextDocument pasted;
        pasted.setHtml(copied->html());
        QTextTable* table = nullptr;
        // currentTable() is null for a cursor outside a table, so the loop passes over text that
        // stands before it and stops at the first block inside.
        for (QTextBlock block = pasted.begin(); block.isValid() && !table; block = block.next()) {
            table = QTextCursor(block).currentTable();
        }
        QVERIFY(table);
        // One row more than on screen, because the header is an ordinary row of the HTML table.
        QCOMPARE(table->rows(), shown->rowCount() + 1);
        QCOMPARE(table->columns(), shown->columnCount());
        QStringList cells;
        for (int row = 0; row < table->rows(); ++row) {
            QStringList line;
            for (int column = 0; column < table->columns(); ++column) {
                const QTextTableCell cell = table->cellAt(row, column);
                // The selection runs from the cell's first to its last position and so takes in
                // its whole content. A second paragraph in a cell would show in selectedText() as
                // a separator character and fail the comparison.
                QTextCursor text = cell.firstCursorPosition();
                text.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
                line << text.selectedText();
            }
            cells << line.join(QLatin1Char('\t'));
        }
        QCOMPARE(cells.join(QLatin1Char('\n')) + QLatin1Char('\n'), copied->text());
    }

    void ctrl_c_copies_the_selected_rows() {
        QVERIFY(Convert(QStringLiteral("255"), QStringLiteral("8")));
        QVERIFY(PressF1());
        QTRY_VERIFY(Explanation()->isActiveWindow());
        auto* table = Part<QTableWidget>(Explanation(), "table");
        QVERIFY(table);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualItemRect(table->item(1, 0)).center());
        // Shift extends the selection from the clicked row 1 to row 2 instead of moving it.
        QTest::keyClick(table, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(SelectedRows(*table), (QList<int>{1, 2}));
        QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
        // Just the two rows and no header line, unlike the copy button, which takes the header and
        // the whole table.
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("2\t31\t8\t3\t7\t7\t1\n3\t3\t8\t0\t3\t3\t2\n"));
    }

    void saving_writes_a_pdf_with_the_check_line() {
        QVERIFY(Convert(QStringLiteral("255"), QStringLiteral("8")));
        QVERIFY(PressF1());
        QTRY_VERIFY(Explanation()->isActiveWindow());
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("explanation.pdf"));

        // Receives the name the dialog came up with, before SaveAs replaces it by the path in the
        // temporary folder, so nothing is written to the home folder.
        QString offered;
        SaveAs(path, &offered);
        QCOMPARE(offered, QDir::home().filePath(QStringLiteral("пояснення-255-8.pdf")));
        QCOMPARE(watcher_->Texts(), QStringList());
        // The PDF and nothing else: no helper file may be left beside it after a successful save.
        QCOMPARE(FilesIn(folder.path()), QStringList{QStringLiteral("explanation.pdf")});

        QProcess pdftotext;
        // Run here without -bbox, so the text comes as running lines and the whole check line,
        // with its superscripts, can be sought as one string. PdfWords would give it word by word.
        pdftotext.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
        QVERIFY2(pdftotext.waitForFinished(20000), "pdftotext did not finish");
        QCOMPARE(pdftotext.exitCode(), 0);
        const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
        QVERIFY2(
            text.contains(QStringLiteral("Перевірка: 3·8² + 7·8¹ + 7·8⁰ = 192 + 56 + 7 = 255")),
            qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Схема Горнера: 3 → 3·8 + 7 = 31")),
                 qPrintable(text));
    }

    // The drawing of the divisions is a tab beside the table; it follows each new Result in
    // the step colours, and stays in view when it was.
    void the_staircase_tab_follows_each_new_result() {
        QVERIFY(Convert(QStringLiteral("255"), QStringLiteral("8")));
        QVERIFY(PressF1());
        QTRY_VERIFY(Explanation()->isActiveWindow());
        auto* tabs = Part<QTabWidget>(Explanation(), "tabs");
        QVERIFY(tabs);
        QCOMPARE(tabs->tabText(0), QStringLiteral("Таблиця"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("Ділення кутом"));
        QCOMPARE(tabs->currentIndex(), 0);
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
        QCOMPARE(tabs->currentIndex(), 1);

        QVERIFY(BackToTheMainWindow());
        QVERIFY(Convert(QStringLiteral("-100"), QStringLiteral("-3")));
        // The parts are looked up again after the Result, so the test does not rest on their
        // having survived it.
        tabs = Part<QTabWidget>(Explanation(), "tabs");
        QVERIFY(tabs);
        QCOMPARE(tabs->currentIndex(), 1);
        auto* area = Part<staircase::StaircaseScrollArea>(Explanation(), "staircase");
        QVERIFY(area);
        staircase::StaircaseView* view = area->View();
        QCOMPARE(view->accessibleName(), QStringLiteral("Ділення кутом"));
        // A negative divisor stands in parentheses. The remainders are those after the adjustment:
        // -100 = 34·(-3) + 2.
        QVERIFY2(view->accessibleDescription().startsWith(
                     QStringLiteral("-100 : (-3) = 34, остача 2; 34 : (-3) = -11, остача 1;")),
                 qPrintable(view->accessibleDescription()));
        QVERIFY(
            view->accessibleDescription().endsWith(QStringLiteral("цифри знизу вгору: 121112")));
        // The grab below needs the drawing laid out, and that happens when its tab is in view. The
        // tab chosen before the new Result still is.
        QTRY_VERIFY(view->isVisible());
        const QImage drawn = view->grab().toImage();
        // Marks are in logical pixels, the grabbed image in device pixels: at a ratio of 2 a mark
        // at (10, 20) is found at (20, 40). Position and size are both scaled, and rounded
        // outwards to whole pixels.
        const qreal ratio = view->devicePixelRatioF();
        // MarkRect works out a mark's rectangle from the mark and the look, so the look has to be
        // the one this view draws with.
        const auto look = view->Look();
        // One mark per division, six for -100 in base -3.
        QCOMPARE(view->Layout().marks.size(), std::size_t{6});
        for (const auto& mark : view->Layout().marks) {
            const QRectF box = staircase::MarkRect(mark, look);
            QVERIFY2(HoldsColour(drawn,
                                 QRectF(box.topLeft() * ratio, box.size() * ratio).toAlignedRect(),
                                 StepColour(mark.row)),
                     qPrintable(QStringLiteral("mark %1").arg(mark.row)));
        }
    }

    // On a dark theme the table, the lines and the drawing take the set made for their
    // background, as light on it as the light set is dark on white.
    void on_a_dark_theme_the_step_colours_are_the_dark_set() {
        // Puts the application's palette back when the function is left, also by the early return
        // of a failing check. Otherwise the tests that follow would run in dark colours.
        struct KeptPalette {
            QPalette kept = QApplication::palette();
            ~KeptPalette() { QApplication::setPalette(kept); }
        } restore;
        QPalette dark = restore.kept;
        // A window takes the buttons' colour, as the main window does.
        for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Button}) {
            dark.setColor(role, QColor(0x35, 0x35, 0x35));
        }
        dark.setColor(QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
        for (const QPalette::ColorRole role :
             {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
            dark.setColor(role, Qt::white);
        }
        // Set before F1 creates the explanation window, so that window is made under the dark
        // palette.
        QApplication::setPalette(dark);

        QVERIFY(Convert(QStringLiteral("255"), QStringLiteral("8")));
        QVERIFY(PressF1());
        QTRY_VERIFY(Explanation()->isActiveWindow());
        const auto* table = Part<QTableWidget>(Explanation(), "table");
        const auto* digits = Part<QLabel>(Explanation(), "digits");
        QVERIFY(table && digits);
        // The table's cells stand on Base, the lines on Window. The two backgrounds are different
        // colours here, and a step's colour is asked for against the one it is seen on.
        const QColor base = table->palette().color(QPalette::Base);
        const QColor window = digits->palette().color(QPalette::Window);
        // Makes sure that the palette has reached both widgets; without that the colours compared
        // below would be judged against the wrong background.
        QCOMPARE(base, QColor(0x2a, 0x2a, 0x2a));
        QCOMPARE(window, QColor(0x35, 0x35, 0x35));
        const QStringList digitTexts = {QStringLiteral("7₀"), QStringLiteral("7₁"),
                                        QStringLiteral("3₂")};
        for (int row = 0; row < 3; ++row) {
            const auto step = static_cast<std::size_t>(row);
            // The colour for the dark background must differ from the one StepColour gives without
            // a background. Otherwise the comparisons after it would pass with the light set too.
            QVERIFY(StepColour(step, base) != StepColour(step));
            QVERIFY(StepColour(step, window) != StepColour(step));
            QCOMPARE(table->item(row, 5)->foreground().color(), StepColour(step, base));
            QCOMPARE(table->item(row, 6)->foreground().color(), StepColour(step, base));
            QCOMPARE(ForegroundOf(*digits, digitTexts[row]), StepColour(step, window));
        }

        auto* tabs = Part<QTabWidget>(Explanation(), "tabs");
        QVERIFY(tabs);
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
        auto* area = Part<staircase::StaircaseScrollArea>(Explanation(), "staircase");
        QVERIFY(area);
        staircase::StaircaseView* view = area->View();
        QTRY_VERIFY(view->isVisible());
        const QImage drawn = view->grab().toImage();
        const qreal ratio = view->devicePixelRatioF();
        const auto look = view->Look();
        // A loop over no marks would pass without having looked at a colour.
        QVERIFY(!view->Layout().marks.empty());
        for (const auto& mark : view->Layout().marks) {
            const QRectF box = staircase::MarkRect(mark, look);
            QVERIFY2(HoldsColour(drawn,
                                 QRectF(box.topLeft() * ratio, box.size() * ratio).toAlignedRect(),
                                 StepColour(mark.row, view->palette().color(QPalette::Base))),
                     qPrintable(QStringLiteral("mark %1").arg(mark.row)));
        }
    }

    // «Закінчити, коли частка менша за основу» under the drawing: off in a new program, kept
    // for each new Result and for the PDF; the lines under the table name the step either way.
    void the_short_ending_is_kept_for_each_new_result_and_followed_by_the_pdf() {
        QVERIFY(Convert(QStringLiteral("255"), QStringLiteral("8")));
        QVERIFY(PressF1());
        QTRY_VERIFY(Explanation()->isActiveWindow());
        auto* tabs = Part<QTabWidget>(Explanation(), "tabs");
        QVERIFY(tabs);
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
        auto* box = Part<QCheckBox>(Explanation(), "shortEndingBox");
        QVERIFY(box);
        // The box shares the tab with the drawing, so it becomes visible once that tab has been
        // turned to.
        QTRY_VERIFY(box->isVisible());
        QCOMPARE(box->text(), QStringLiteral("Закінчити, коли частка менша за основу"));
        QVERIFY(!box->isChecked());
        auto* area = Part<staircase::StaircaseScrollArea>(Explanation(), "staircase");
        QVERIFY(area);
        // Under the drawing.
        QVERIFY(box->mapTo(Explanation(), QPoint(0, 0)).y() >=
                area->mapTo(Explanation(), QPoint(0, area->height())).y());
        // With the box off the last division, down to quotient 0, is part of the drawing.
        QVERIFY(area->View()->accessibleDescription().contains(QStringLiteral("3 : 8 = 0")));

        // Tab goes from the drawing to the box, through the lines under the tabs, and on to the
        // buttons.
        area->View()->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), area->View());
        QTest::keyClick(area->View(), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), box);
        // Space toggles the box that has the focus, so this also shows that it can be worked from
        // the keyboard alone.
        QTest::keyClick(box, Qt::Key_Space);
        QVERIFY(box->isChecked());
        QCOMPARE(area->View()->accessibleDescription(),
                 QStringLiteral("255 : 8 = 31, остача 7; 31 : 8 = 3, остача 7; частка 3 — перша "
                                "цифра; цифри знизу вгору: 377"));
        QTest::keyClick(box, Qt::Key_Tab);
        // The expected order of the lines. One Tab is pressed after a line has been confirmed, so
        // the press after the last of them must lead to the copy button.
        for (const char* line : {"shortEnding", "digits", "result", "check", "horner"}) {
            QTRY_COMPARE(QApplication::focusWidget(), Part<QWidget>(Explanation(), line));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QTRY_COMPARE(QApplication::focusWidget(), Part<QWidget>(Explanation(), "copy"));

        QVERIFY(BackToTheMainWindow());
        QVERIFY(Convert(QStringLiteral("232"), QStringLiteral("16")));
        box = Part<QCheckBox>(Explanation(), "shortEndingBox");
        QVERIFY(box);
        // Switched on for 255 and still on for a new number. 232 : 16 = 14 remainder 8, and 14 is
        // less than 16, so the drawing stops after one division and gives E8.
        QVERIFY(box->isChecked());
        area = Part<staircase::StaircaseScrollArea>(Explanation(), "staircase");
        QCOMPARE(area->View()->accessibleDescription(),
                 QStringLiteral(
                     "232 : 16 = 14, остача 8; частка 14 — перша цифра E; цифри знизу вгору: E8"));
        QCOMPARE(LineText(Explanation(), "shortEnding"),
                 QStringLiteral("Можна зупинитися на кроці 1: частка 14 менша за основу 16 і стає "
                                "першою цифрою E."));

        // The PDF's drawing ends as the box says: the short one has no last division by 16. The
        // text above it has the line naming the short end either way.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // Filled anew by drawnWords with the words above the drawing, while the words of the
        // drawing are its return value. A check on the text therefore refers to the PDF saved
        // last.
        QStringList text;
        const auto drawnWords = [&](const QString& name) {
            const QString path = folder.filePath(name);
            SaveAs(path, nullptr);
            QStringList words;
            text.clear();
            // If no file appears, the list stays empty, and the check for "-224" or "-0" that
            // follows fails with it.
            if (!QTest::qWaitFor([&] { return QFile::exists(path); })) {
                return words;
            }
            bool below = false;
            // The switch turns at the word «кутом» of the drawing's heading and stays on, across
            // pages as well. Words before it are the text, that word and what comes after it the
            // drawing.
            for (const PdfWord& word : PdfWords(path)) {
                below = below || word.text == QStringLiteral("кутом");
                (below ? words : text) << word.text;
            }
            return words;
        };
        const QString note = QStringLiteral("Можна зупинитися на кроці 1: частка 14");
        const QStringList cut = drawnWords(QStringLiteral("short.pdf"));
        // The first division subtracts 14·16 = 224 from 232. It belongs to the short drawing, so
        // finding it shows that there was a drawing to read.
        QVERIFY2(cut.contains(QStringLiteral("-224")), qPrintable(cut.join(QLatin1Char(' '))));
        // The division left out would be 14 : 16 = 0, which subtracts 0. Its "-0" is what tells
        // the full drawing from the short one.
        QVERIFY2(!cut.contains(QStringLiteral("-0")), qPrintable(cut.join(QLatin1Char(' '))));
        QVERIFY2(text.join(QLatin1Char(' ')).contains(note),
                 qPrintable(text.join(QLatin1Char(' '))));
        ClickCheckBox(box);
        // The click has to have turned the box off, or the second PDF would be a copy of the
        // first.
        QVERIFY(!box->isChecked());
        const QStringList full = drawnWords(QStringLiteral("full.pdf"));
        QVERIFY2(full.contains(QStringLiteral("-0")), qPrintable(full.join(QLatin1Char(' '))));
        QVERIFY2(text.join(QLatin1Char(' ')).contains(note),
                 qPrintable(text.join(QLatin1Char(' '))));
        QCOMPARE(watcher_->Texts(), QStringList());

        // A new program starts with the box off again.
        ClickCheckBox(box);
        QVERIFY(box->isChecked());
        // The new form is built before the assignment destroys the old one, so for a moment both
        // exist. The old explanation window goes with its form, which leaves none until F1 is
        // pressed again.
        form_ = std::make_unique<TForm1>();
        form_->ShowCentred();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        QVERIFY(BackToTheMainWindow());
        QVERIFY(Convert(QStringLiteral("255"), QStringLiteral("8")));
        QVERIFY(PressF1());
        QTRY_VERIFY(Explanation());
        box = Part<QCheckBox>(Explanation(), "shortEndingBox");
        QVERIFY(box);
        QVERIFY(!box->isChecked());
    }

    // The PDF has the drawing under a heading of its own, below the text where it fits and on
    // a page of its own where it does not; rendered, its frames show in the step colours.
    void the_pdf_holds_the_staircase_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("base");
        // Whether the drawing is expected on the page where the text ends, or at the top of a
        // later one.
        QTest::addColumn<bool>("underTheText");
        QTest::newRow("under-the-text") << QStringLiteral("255") << QStringLiteral("8") << true;
        // Twenty divisions in base 3: the text ends low on the first page, and the drawing, in
        // bands, starts on the next.
        QTest::newRow("in-bands-on-the-next-page")
            << QStringLiteral("2147483647") << QStringLiteral("3") << false;
    }
    void the_pdf_holds_the_staircase() {
        QFETCH(QString, number);
        QFETCH(QString, base);
        QFETCH(bool, underTheText);
        QVERIFY(Convert(number, base));
        QVERIFY(PressF1());
        QTRY_VERIFY(Explanation()->isActiveWindow());
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("explanation.pdf"));
        SaveAs(path, nullptr);
        QTRY_VERIFY(QFile::exists(path));
        QCOMPARE(watcher_->Texts(), QStringList());

        const QList<PdfWord> words = PdfWords(path);
        QVERIFY(!words.isEmpty());
        const PdfWord* heading = nullptr;
        const PdfWord* horner = nullptr;
        // The heading is recognised by two neighbouring words, so the loop stops one short of the
        // end. The first heading is kept, while for the Horner line the last match counts.
        for (int i = 0; i + 1 < words.size(); ++i) {
            // The whole drawing's title, or its first band's.
            if (!heading && words[i].text == QStringLiteral("Ділення") &&
                words[i + 1].text.startsWith(QStringLiteral("кутом"))) {
                heading = &words[i];
            }
            // A pointer into the list of words, as heading is; both stay good because the list is
            // not changed afterwards.
            if (words[i].text == QStringLiteral("Горнера:")) {
                horner = &words[i];
            }
        }
        QVERIFY(heading);
        QVERIFY(horner);
        if (underTheText) {
            // On the same page the heading must begin below the bottom of the Horner line, and y
            // grows downwards.
            QCOMPARE(heading->page, horner->page);
            QVERIFY(heading->box.top() > horner->box.bottom());
        } else {
            QVERIFY(heading->page > horner->page);
            // On its own page the heading comes first: no word may start more than one point above
            // it.
            for (const PdfWord& word : words) {
                if (word.page == heading->page) {
                    QVERIFY2(word.box.top() >= heading->box.top() - 1, qPrintable(word.text));
                }
            }
        }

        // Below the heading, where nothing but the drawing stands.
        constexpr int kPixelsPerPoint = 4;
        const QImage page = PdfPage(path, heading->page, kPixelsPerPoint);
        QVERIFY(!page.isNull());
        // Cut into bands, the drawing keeps the pages upright.
        QVERIFY(page.width() < page.height());
        // The rectangle is as high as the page though it starts further down; HoldsColour cuts it
        // to the image. What lies above the heading, with the coloured digits of the text, stays
        // out of it.
        const QRect below(0, static_cast<int>(heading->box.bottom() * kPixelsPerPoint),
                          page.width(), page.height());
        // Three rows are looked for because 255 in base 8 has exactly three divisions, and the
        // other case has more.
        for (std::size_t row = 0; row < 3; ++row) {
            QVERIFY2(HoldsColour(page, below, StepColour(row)),
                     qPrintable(QStringLiteral("row %1").arg(row)));
        }
    }

    // The test saves a PDF for each of these rows, so both signs of the number and of the base are
    // laid out at great length.
    void the_pdf_fills_its_pages_and_draws_the_figures_at_the_text_size_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("base");
        QTest::newRow("longest-in-base-2") << QStringLiteral("2147483647") << QStringLiteral("2");
        QTest::newRow("base-3") << QStringLiteral("2147483647") << QStringLiteral("3");
        QTest::newRow("negative-base") << QStringLiteral("-2147483647") << QStringLiteral("-2");
        QTest::newRow("negative-number") << QStringLiteral("-2147483647") << QStringLiteral("2");
    }

    // A block moved whole to the next page leaves no page but the last less than half filled;
    // the staircase, in bands headed with their divisions, is never smaller than the body text.
    void the_pdf_fills_its_pages_and_draws_the_figures_at_the_text_size() {
        QFETCH(QString, number);
        QFETCH(QString, base);
        QVERIFY(Convert(number, base));
        QVERIFY(PressF1());
        QTRY_VERIFY(Explanation()->isActiveWindow());
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("explanation.pdf"));
        SaveAs(path, nullptr);
        QTRY_VERIFY(QFile::exists(path));
        QCOMPARE(watcher_->Texts(), QStringList());

        const QList<PdfWord> words = PdfWords(path);
        QVERIFY(!words.isEmpty());
        constexpr double kPageHeight = 842;  // A4 upright, in points
        int pages = 0;
        for (const PdfWord& word : words) {
            pages = std::max(pages, word.page);
            QVERIFY2(word.box.bottom() <= kPageHeight, qPrintable(word.text));
        }
        // The page number stands at the foot of a text page, below everything else.
        const auto filledTo = [&words](int page) {
            double bottom = 0;
            for (const PdfWord& word : words) {
                // Words that start below 88 % of the height, about 741 of 842 points, are taken
                // for the page number and left out. Otherwise that number alone would make each
                // page seem filled to the foot.
                if (word.page == page && word.box.top() < kPageHeight * 0.88) {
                    bottom = std::max(bottom, word.box.bottom());
                }
            }
            return bottom;
        };
        // Ends before the last page, which may be filled as little as it needs. The others must
        // reach below the middle, 421 points.
        for (int page = 1; page < pages; ++page) {
            QVERIFY2(filledTo(page) > kPageHeight / 2,
                     qPrintable(QStringLiteral("page %1 filled to %2 pt of %3")
                                    .arg(page)
                                    .arg(filledTo(page))
                                    .arg(kPageHeight)));
        }

        // The text before the first heading is the body; after it, the staircase's figures, but
        // for the base written small after the result.
        int first = -1;
        int bands = 0;
        // A band's heading is told by three words in a row, ending with «ділення». The first one
        // is kept as the border between text and drawing, and they are counted.
        for (int i = 0; i + 2 < words.size(); ++i) {
            if (words[i].text == QStringLiteral("Ділення") &&
                words[i + 1].text == QStringLiteral("кутом:") &&
                words[i + 2].text == QStringLiteral("ділення")) {
                first = first < 0 ? i : first;
                ++bands;
            }
        }
        // Greater than 0 and not merely found: at index 0 there would be no text before it from
        // which to take the body size.
        QVERIFY2(first > 0, "no band headed with its divisions");
        QVERIFY(bands >= 2);
        // Starts at the page's height, larger than a word's box, and comes down to the smallest
        // box found in the text. The figures are measured against that.
        double body = kPageHeight;
        for (int i = 0; i < first; ++i) {
            body = std::min(body, words[i].box.height());
        }
        // The last word of the line «Результат: …», that is the digits alone.
        const QString result = Explanation()
                                   ->findChild<QLabel*>(QStringLiteral("result"))
                                   ->accessibleName()
                                   .section(QLatin1Char(' '), -1);
        const PdfWord* resultWord = nullptr;
        // Searched from the first heading on, because the result stands in the text above as well;
        // the last match in the drawing is the one kept.
        for (int i = first; i < words.size(); ++i) {
            if (words[i].text == result) {
                resultWord = &words[i];
            }
        }
        QVERIFY2(resultWord, qPrintable(result));
        for (int i = first; i < words.size(); ++i) {
            const PdfWord& word = words[i];
            // The small base is recognised by its place: on the result's page, to the right of it
            // with a point of tolerance, and with its middle less than one height of the result
            // away. A word found there is exempt from the size rule.
            const bool resultBase = word.page == resultWord->page &&
                                    word.box.left() >= resultWord->box.right() - 1 &&
                                    std::abs(word.box.center().y() - resultWord->box.center().y()) <
                                        resultWord->box.height();
            if (!resultBase) {
                // Two per cent are allowed for rounding: with body text 10 points high a figure of
                // 9.8 still passes.
                QVERIFY2(word.box.height() >= body * 0.98,
                         qPrintable(QStringLiteral("%1: %2 pt against the text's %3 pt")
                                        .arg(word.text)
                                        .arg(word.box.height())
                                        .arg(body)));
            }
        }
    }

    // The line under the table stands clear of the table's bottom border.
    void the_line_after_the_table_keeps_off_its_border() {
        // The table of a negative base runs across the page, and the line under it explains it.
        QVERIFY(Convert(QStringLiteral("-100"), QStringLiteral("-3")));
        QVERIFY(PressF1());
        QTRY_VERIFY(Explanation()->isActiveWindow());
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("explanation.pdf"));
        SaveAs(path, nullptr);
        QTRY_VERIFY(QFile::exists(path));
        const QList<PdfWord> words = PdfWords(path);
        const PdfWord* line = nullptr;
        for (const PdfWord& word : words) {
            // The first «Основа» on the pages begins the line that explains the adjustments, which
            // is the one directly under the table.
            if (!line && word.text == QStringLiteral("Основа")) {
                line = &word;
            }
        }
        QVERIFY(line);
        constexpr int kPixelsPerPoint = 4;
        // At four pixels per point the gap can be measured in quarters of a point.
        const QImage page = PdfPage(path, line->page, kPixelsPerPoint);
        QVERIFY(!page.isNull());
        // Up from the line's top to the first row that is dark across the line's first letters:
        // the border.
        const int left = static_cast<int>(line->box.left() * kPixelsPerPoint);
        // Starts one pixel above the line's box: with the top at 100 points that is pixel row 399.
        int border = static_cast<int>(line->box.top() * kPixelsPerPoint) - 1;
        const auto dark = [&page, left](int y) {
            int count = 0;
            // Forty pixels are ten points. More than thirty of them have to be dark in one row,
            // which a drawn rule meets and the white between table and line does not.
            for (int x = left; x < left + 40; ++x) {
                // The border is drawn grey.
                count += qGray(page.pixel(x, y)) < 200 ? 1 : 0;
            }
            return count > 30;
        };
        while (border > 0 && !dark(border)) {
            --border;
        }
        // The search upwards ends at 0 if it meets no dark row, so this tells a border found from
        // one that is missing.
        QVERIFY(border > 0);
        // Then down past the border's own pixels to the first ink of the line's letters.
        int below = border;
        // Stops at the first row under the border, so the border's own thickness is not counted as
        // part of the gap.
        while (below < page.height() && dark(below)) {
            ++below;
        }
        const int right = static_cast<int>(line->box.right() * kPixelsPerPoint);
        const auto inked = [&page, left, right](int y) {
            for (int x = left; x < right; ++x) {
                // A stricter limit than the 200 used for the border, so the pale edge of a letter
                // is not taken for ink.
                if (qGray(page.pixel(x, y)) < 128) {
                    return true;
                }
            }
            return false;
        };
        int letters = below;
        while (letters < page.height() && !inked(letters)) {
            ++letters;
        }
        // Pixels back to points: 16 empty rows are 4 points, the least that passes.
        const double gap = double(letters - below) / kPixelsPerPoint;
        // Written to the log even when the test passes, so the distance can be read without
        // provoking a failure.
        qInfo("%.2f pt between the border and the letters", gap);
        QVERIFY2(gap >= 4, qPrintable(QStringLiteral("%1 pt").arg(gap)));
    }

    // Run as root, a folder refuses nothing; a path through a regular file always fails.
    void a_failing_write_names_the_file_and_leaves_nothing_behind() {
        QVERIFY(Convert(QStringLiteral("255"), QStringLiteral("8")));
        QVERIFY(PressF1());
        QTRY_VERIFY(Explanation()->isActiveWindow());
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // A regular file that the path below uses as if it were a folder. Opening a file beneath
        // it fails whatever rights the user has.
        QFile plain(folder.filePath(QStringLiteral("plain")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.write("not a folder");
        plain.close();
        // The name goes through the file just written, and the message box has to quote this path
        // in full.
        const QString path = folder.filePath(QStringLiteral("plain/explanation.pdf"));

        SaveAs(path, nullptr);
        QTRY_COMPARE(watcher_->Boxes().size(), 1);
        const testing_support::SeenBox& box = watcher_->Boxes().first();
        QCOMPARE(box.icon, QMessageBox::Critical);
        QVERIFY2(box.text.startsWith(QStringLiteral("Не вдалося записати файл «%1»: ").arg(path)),
                 qPrintable(box.text));
        // The reason follows the name.
        QVERIFY2(box.text.size() > path.size() + 30, qPrintable(box.text));
        // Just the file made above is there: the failed save has left neither part of a PDF nor a
        // temporary file.
        QCOMPARE(FilesIn(folder.path()), QStringList{QStringLiteral("plain")});
        QVERIFY(plain.open(QIODevice::ReadOnly));
        // Being part of the path must not have changed the file itself either.
        QCOMPARE(plain.readAll(), QByteArray("not a folder"));
    }

    void escape_closes_the_explanation() {
        QVERIFY(Convert(QStringLiteral("255"), QStringLiteral("8")));
        QVERIFY(PressF1());
        QTRY_VERIFY(Explanation()->isActiveWindow());
        QWidget* focus = QApplication::focusWidget();
        // Escape is sent to the widget that has the focus, and that has to be one inside the
        // explanation; the main window would otherwise get the key.
        QVERIFY(focus && focus->window() == Explanation());
        QTest::keyClick(focus, Qt::Key_Escape);
        QTRY_VERIFY(!Explanation()->isVisible());
        QVERIFY(form_->isVisible());
        QCOMPARE(watcher_->Boxes().size(), 0);
    }

    void the_close_button_closes_and_f1_opens_it_again() {
        QVERIFY(Convert(QStringLiteral("255"), QStringLiteral("8")));
        QVERIFY(PressF1());
        QTRY_VERIFY(Explanation()->isVisible());
        auto* close = Part<QAbstractButton>(Explanation(), "close");
        QVERIFY(close);
        QCOMPARE(close->text(), QStringLiteral("Закрити"));
        QTest::mouseClick(close, Qt::LeftButton);
        QTRY_VERIFY(!Explanation()->isVisible());
        QVERIFY(form_->isVisible());
        QVERIFY(BackToTheMainWindow());
        QVERIFY(PressF1());
        QTRY_VERIFY(Explanation()->isVisible());
        // The conversion survives closing: F1 brings the same explanation back without a new
        // Result.
        QCOMPARE(Explanation()->windowTitle(), QStringLiteral("Пояснення: 255 → система 8"));
    }

    void the_longest_table_fits_the_window_without_clipping() {
        QVERIFY(Convert(QStringLiteral("2147483647"), QStringLiteral("2")));
        QVERIFY(PressF1());
        QTRY_VERIFY(Explanation()->isVisible());
        const auto* table = Part<QTableWidget>(Explanation(), "table");
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 31);
        // On a screen of 1024 pixels or more all 31 rows are in view at once (the offscreen
        // platform's screen is smaller); every cell's text fits its column.
        if (Explanation()->screen()->availableGeometry().height() >= 1000) {
            // Row 30 is the last of the 31. Its bottom edge, in the viewport's coordinates, must
            // not lie below the viewport's height, or the table would have to be scrolled.
            QTRY_VERIFY(table->viewport()->height() >=
                        table->visualItemRect(table->item(30, 0)).bottom());
        }
        for (int column = 0; column < table->columnCount(); ++column) {
            for (int row = 0; row < table->rowCount(); ++row) {
                const QString text = table->item(row, column)->text();
                // Strictly narrower than the column, so a text that fills it to the last pixel
                // does not pass.
                QVERIFY2(table->fontMetrics().horizontalAdvance(text) < table->columnWidth(column),
                         qPrintable(text));
            }
        }
    }

    // A step of a drag paints the table once: stretching its last column to the new width made
    // it paint all of it again a moment later. The last column still reaches the right edge.
    void a_resize_paints_the_table_once_and_keeps_its_last_column_stretched() {
        QVERIFY(Convert(QStringLiteral("2147483647"), QStringLiteral("2")));
        QVERIFY(PressF1());
        QTRY_VERIFY(Explanation()->isVisible());
        auto* table = Part<QTableWidget>(Explanation(), "table");
        QVERIFY(table);
        // Lets the paints caused by opening the window run out before counting begins.
        QTest::qWait(100);
        testing_support::PaintCount count;
        table->viewport()->installEventFilter(&count);
        const int last = table->columnCount() - 1;
        // First 40 pixels wider, then 80 narrower, which ends 40 below the starting width. Columns
        // thus have to be stretched once and shrunk once.
        for (const int wider : {40, -80}) {
            // Reset before the resize, so a paint that arrives between the two steps is not
            // counted for the second.
            count.painted = 0;
            Explanation()->resize(Explanation()->width() + wider, Explanation()->height());
            QTRY_VERIFY(count.painted > 0);
            // A second paint would come a moment later. Without this wait the count would still be
            // 1 when it is compared.
            QTest::qWait(100);
            QCOMPARE(count.painted, 1);
            // Narrower than its columns (at a large scale) the table scrolls instead.
            QVERIFY(table->columnViewportPosition(last) + table->columnWidth(last) >=
                    table->viewport()->width());
        }
    }

    // Each step of a drag lays each line out once, at its new width: the lines' area also asked
    // how tall they would be beside a scroll bar, which laid every line out a second time.
    void a_resize_lays_each_line_out_once() {
        QVERIFY(Convert(QStringLiteral("2147483647"), QStringLiteral("2")));
        QVERIFY(PressF1());
        QTRY_VERIFY(Explanation()->isVisible());
        QTest::qWait(100);
        // Each line's own document, which it lays out and paints.
        QList<QTextDocument*> lines;
        for (const QLabel* label : Part<QWidget>(Explanation(), "lines")->findChildren<QLabel*>()) {
            // Direct children only: the document that belongs to the label itself, not one that
            // may sit deeper inside it.
            lines << label->findChildren<QTextDocument*>(QString(), Qt::FindDirectChildrenOnly);
        }
        QVERIFY(lines.size() >= 3);
        // One counter per line, so that a failure shows which line was laid out more than once; a
        // sum could hide one line missing and another done twice.
        std::vector<int> layouts(static_cast<std::size_t>(lines.size()));
        for (qsizetype line = 0; line < lines.size(); ++line) {
            // The layout's update signal is what is counted as one pass. The connections are made
            // after the window has settled, so the layouts done while opening are not in the
            // numbers.
            connect(lines[line]->documentLayout(), &QAbstractTextDocumentLayout::update, this,
                    [&layouts, line] { ++layouts[static_cast<std::size_t>(line)]; });
        }
        Explanation()->resize(Explanation()->width() + 40, Explanation()->height());
        // First waits until each line has been laid out at least once, then gives an extra pass
        // another 100 ms to arrive before the exact count is compared.
        QTRY_VERIFY(std::all_of(layouts.begin(), layouts.end(), [](int n) { return n > 0; }));
        QTest::qWait(100);
        QCOMPARE(layouts, std::vector<int>(layouts.size(), 1));
    }

    // Also run under QT_SCALE_FACTOR 1.5 and 2: drawn at the screen's scale, nothing cut off.
    void no_text_is_cut_off_and_the_window_is_drawn_at_the_scale() {
        QVERIFY(Convert(QStringLiteral("-100"), QStringLiteral("-3")));
        QVERIFY(PressF1());
        QTRY_VERIFY(Explanation()->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(Explanation()));
        const qreal scale = form_->devicePixelRatio();
        QCOMPARE(Explanation()->devicePixelRatio(), scale);
        // The grabbed pixmap carries the scale it was drawn at. At a scale of 2 it has twice as
        // many pixels each way as the window has logical ones.
        QCOMPARE(Explanation()->grab().devicePixelRatio(), scale);
        // A tab's page is laid out when it is turned to, so each is looked at in turn.
        auto* tabs = Part<QTabWidget>(Explanation(), "tabs");
        QVERIFY(tabs);
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            QTRY_VERIFY(tabs->widget(tab)->isVisible());
            for (const QAbstractButton* button : Explanation()->findChildren<QAbstractButton*>()) {
                if (!button->isVisible()) {
                    continue;
                }
                // The text has to be narrower than the area inside the button's frame. Buttons of
                // the tab not in view were skipped above and get their turn when their tab comes.
                QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) <
                             button->contentsRect().width(),
                         qPrintable(button->text()));
            }
        }
        for (const QLabel* line : Explanation()->findChildren<QLabel*>()) {
            // heightForWidth() is the height the wrapped text needs at the label's present width;
            // a lower label would cut off its last line.
            QVERIFY2(line->height() >= line->heightForWidth(line->width()),
                     qPrintable(line->accessibleName()));
            // The label's rectangle is taken over into the window's coordinates. A label that
            // reaches past the window's edge fails even if it has room enough for its own text.
            QVERIFY2(Explanation()->rect().contains(
                         QRect(line->mapTo(Explanation(), QPoint(0, 0)), line->size())),
                     qPrintable(line->accessibleName()));
        }
    }

  private:
    // Looked up afresh on each use, so it gives null before the first F1 and does not go stale
    // when a test replaces form_.
    ExplanationWindow* Explanation() const { return FindExplanation(); }

    // The offscreen platform has no window manager to hand the activation back.
    bool BackToTheMainWindow() const {
        // Asked for once here, which suffices where a window manager carries it out; the waiting
        // below repeats the request on the offscreen platform.
        form_->activateWindow();
        return QTest::qWaitFor([this] {
            // While a modal dialog is up the form cannot be activated, so the wait goes on until
            // the dialog is gone. After qWaitFor's time limit the function returns false.
            if (QApplication::activeModalWidget()) {
                return false;
            }
            if (Offscreen() && !form_->isActiveWindow()) {
                form_->activateWindow();
            }
            return form_->isActiveWindow();
        });
    }

    // Keys into whichever control of the main window has the focus: "<Name>" is a named key.
    bool Perform(const QStringList& keys) const {
        for (const QString& key : keys) {
            // Checked before each key and not just once, because a key may open or activate
            // something else, and the next one would go there.
            if (!BackToTheMainWindow()) {
                return false;
            }
            QWidget* focus = QApplication::focusWidget();
            if (key == QLatin1String("<End>")) {
                QTest::keyClick(focus, Qt::Key_End);
            } else if (key == QLatin1String("<Backspace>")) {
                QTest::keyClick(focus, Qt::Key_Backspace);
            } else if (key == QLatin1String("<Down>")) {
                QTest::keyClick(focus, Qt::Key_Down);
            } else if (key == QLatin1String("<Up>")) {
                QTest::keyClick(focus, Qt::Key_Up);
            } else {
                // Anything that is not a named key is typed character by character.
                QTest::keyClicks(focus, key);
            }
        }
        return BackToTheMainWindow();
    }

    // Puts the number and the base into their fields as a paste each, and clicks Result.
    bool Convert(const QString& number, const QString& base) const {
        if (!BackToTheMainWindow()) {
            return false;
        }
        // The casts bring the two fields to one type, without which the braced list could not be
        // formed.
        for (QLineEdit* field :
             {static_cast<QLineEdit*>(form_->Edit1), static_cast<QLineEdit*>(form_->Edit3)}) {
            QTest::mouseClick(field, Qt::LeftButton);
            // With the old text selected, the paste replaces it instead of adding to it.
            field->selectAll();
            // The clipboard is used for this, so a conversion overwrites what was on it; tests of
            // copying therefore read it after Convert.
            QGuiApplication::clipboard()->setText(field == form_->Edit1 ? number : base);
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        }
        // The fields may have changed or refused the pasted text, and the button may be disabled.
        // Then the click would act on other values or on nothing, so the caller is told here.
        if (form_->Edit1->text() != number || form_->Edit3->text() != base ||
            !form_->Button1->isEnabled()) {
            return false;
        }
        QTest::mouseClick(form_->Button1, Qt::LeftButton);
        // A conversion that went through puts the focus into the trace. A Result that ends in an
        // error box is therefore not made with this function but by clicking the button.
        return QApplication::focusWidget() == form_->Memo1;
    }

    bool PressF1() const {
        QWidget* focus = QApplication::focusWidget();
        // With the focus elsewhere, for example still in the explanation, the key would not reach
        // the form; BackToTheMainWindow has to come first.
        if (!focus || focus->window() != form_.get()) {
            return false;
        }
        QTest::keyClick(focus, Qt::Key_F1);
        // True as soon as the window exists, which it also does while closed. Callers go on to
        // wait for it to be visible or active.
        return Explanation() != nullptr;
    }

    // Opens the control's context menu as the menu key does, and clicks its last entry.
    QStringList ChooseFromContextMenu(QWidget* control) const {
        QStringList entries;
        // Set up before the event is sent, as the menu runs its own event loop. The lambda can
        // hold entries by reference because it runs while sendEvent below is still waiting.
        WhenShown<QMenu>([&entries](QMenu* menu) {
            QAction* last = nullptr;
            for (QAction* action : menu->actions()) {
                if (!action->isSeparator()) {
                    // The ampersand marks the access key and is not part of what one reads. A
                    // shortcut is added after a tab, which gives "Пояснення\tF1".
                    entries << action->text().remove(QLatin1Char('&')) +
                                   (action->shortcut().isEmpty()
                                        ? QString()
                                        : QLatin1Char('\t') + action->shortcut().toString());
                    last = action;
                }
            }
            // The click both triggers the entry and closes the menu, and with that the blocked
            // sendEvent returns.
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(last).center());
        });
        // A scroll area receives such events through its viewport, so for the trace the event goes
        // there; the line edit takes it directly.
        auto* scrolled = qobject_cast<QAbstractScrollArea*>(control);
        QWidget* target = scrolled ? scrolled->viewport() : control;
        const QPoint at(5, 5);
        QContextMenuEvent event(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at));
        QApplication::sendEvent(target, &event);
        return entries;
    }

    // Clicks «Зберегти PDF…», notes the name the dialog offers and saves under path instead.
    void SaveAs(const QString& path, QString* offered) const {
        // Has to be in place before the button is clicked, because the dialog holds the program in
        // its own event loop until it is closed.
        WhenShown<QFileDialog>([path, offered](QFileDialog* dialog) {
            if (offered) {
                *offered = dialog->selectedFiles().value(0);
            }
            // The object name of the name field in Qt's own file dialog. A native dialog has no
            // such child, so the tests rely on Qt's being used.
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            name->setText(path);
            // Return accepts the dialog with the path just set, as a click on its save button
            // would.
            QTest::keyClick(name, Qt::Key_Return);
        });
        auto* save = Part<QAbstractButton>(Explanation(), "savePdf");
        // A failing check returns from this helper but not from the test that called it, so
        // callers look for the file themselves afterwards.
        QVERIFY(save);
        QCOMPARE(save->text(), QStringLiteral("Зберегти PDF…"));
        QTest::mouseClick(save, Qt::LeftButton);
    }

    // Declared before the form, so that it is destroyed after it if both are still there when the
    // test object goes.
    std::unique_ptr<testing_support::BoxWatcher> watcher_;
    std::unique_ptr<TForm1> form_;
};

NUMBASE_GUI_TEST_MAIN(ExplanationTest)
#include "explanation_test.moc"
