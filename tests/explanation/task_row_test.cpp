/*
 * Drives the explanation window through its row of three task fields and through the main window,
 * using real key presses and clicks. Each test starts with a new main form, from which F1 opens
 * the explanation; Type then fills the row, or Convert runs a result in the main window. The
 * outcome is read back from child widgets found by object name, from the clipboard, from a saved
 * PDF and from the accessibility events gathered in Heard. A watcher shared by the tests reports
 * message boxes, and both it and the heard events are cleared before each test.
 */
#include "box_watcher.h"
#include "drawings/drawing_view.h"
#include "explanation/explanation_window.h"
#include "explanation/step_colours.h"
#include "gui_test_main.h"
#include "paint_count.h"
#include "window/form1.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <cstdlib>
#include <functional>
#include <memory>

using explanation::ExplanationWindow;

namespace {

const QString kHint =
    QStringLiteral("Натисніть «Результат» у головному вікні або введіть завдання вище.");

// The platform is asked by name because window activation needs extra help there, as
// BackToTheMainWindow shows.
bool Offscreen() {
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

// Finds a descendant by both type and object name, so a child of the right name but another class
// gives null as well. A null window also gives null, which lets callers pass Explanation()
// unchecked and test only the result.
template <class Widget>
Widget* Part(const QWidget* window, const char* name) {
    return window ? window->findChild<Widget*>(QLatin1String(name)) : nullptr;
}

// Reads the label's accessible name, not its text, so the comparisons see what a screen reader is
// given. A missing label gives a text such as "(no hint)", which makes a failed comparison say
// what was absent instead of crashing.
QString LineText(const QWidget* window, const char* name) {
    const auto* line = Part<QLabel>(window, name);
    return line ? line->accessibleName() : QStringLiteral("(no %1)").arg(QLatin1String(name));
}

// Gives an empty list when there is no tab widget, so a lookup in it yields -1 and a comparison
// with expected titles fails.
QStringList TabTitles(const QWidget* window) {
    QStringList titles;
    if (const auto* tabs = Part<QTabWidget>(window, "tabs")) {
        for (int i = 0; i < tabs->count(); ++i) {
            titles << tabs->tabText(i);
        }
    }
    return titles;
}

// Always gives three entries, in the order number, from base, to base, the same order in which
// Type takes its texts. A missing field becomes "(no field)", which stays distinct from a field
// that is present but empty.
QStringList RowTexts(const QWidget* window) {
    QStringList texts;
    for (const char* name : {"taskNumber", "taskFromBase", "taskToBase"}) {
        const auto* field = Part<QLineEdit>(window, name);
        texts << (field ? field->text() : QStringLiteral("(no field)"));
    }
    return texts;
}

// By the object's name when it was heard: most of what is heard is deleted soon after.
QList<std::pair<QAccessible::Event, QString>>& Heard() {
    static QList<std::pair<QAccessible::Event, QString>> heard;
    return heard;
}

// Copies the type and name at once, because the event and its object need not outlive this call.
// An event without an object is kept with an empty name, which ErrorsHeard does not match.
void Listen(QAccessibleEvent* event) {
    Heard().append({event->type(), event->object() ? event->object()->objectName() : QString()});
}

// The descriptions of «Помилка» that readers were told of, oldest first.
qsizetype ErrorsHeard() {
    return std::count_if(Heard().cbegin(), Heard().cend(), [](const auto& heard) {
        return heard.first == QAccessible::DescriptionChanged &&
               heard.second == QLatin1String("error");
    });
}

// Must be called before the action that opens the dialog: a modal dialog holds up the caller in
// its own event loop, and only a timer running in that loop can reach it. Every 20 ms the active
// modal widget is looked at; one of another type, or not yet visible, leaves the timer running.
template <class Shown>
void WhenShown(std::function<void(Shown*)> act) {
    auto* poll = new QTimer(qApp);
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, qApp, [poll, act] {
        if (auto* shown = qobject_cast<Shown*>(QApplication::activeModalWidget());
            shown && shown->isVisible()) {
            // Stopped before act runs, since act may process events and a further tick would call
            // it again. deleteLater is used because the timer is still inside its own signal here.
            poll->stop();
            poll->deleteLater();
            act(shown);
        }
    });
    poll->start();
}

// Whether any pixel is near the colour: painted text is smoothed at its edges.
bool HoldsColour(const QImage& image, QColor colour) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - colour.red()) < 24 &&
                std::abs(pixel.green() - colour.green()) < 24 &&
                std::abs(pixel.blue() - colour.blue()) < 24) {
                return true;
            }
        }
    }
    return false;
}

// The "-" sends the extracted text to standard output. A program that is not installed, takes over
// 20 seconds or exits with an error gives the fixed failure text, which then appears in the
// message of the caller's failed check.
QString PdfText(const QString& path) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(20000) || pdftotext.exitCode() != 0) {
        return QStringLiteral("(pdftotext failed)");
    }
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

}  // namespace

class TaskRowTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt delivers no accessibility events until an assistive tool has switched them on, and
    // QAccessible::setActive only tells the observers: the platform's own switch is private.
    void initTestCase() {
        watcher_ = std::make_unique<testing_support::BoxWatcher>();
        // The handler is in place before accessibility is switched on, so events are recorded from
        // the start.
        QAccessible::installUpdateHandler(&Listen);
        QPlatformAccessibility* platform =
            QGuiApplicationPrivate::platformIntegration()->accessibility();
        QVERIFY(platform);
        platform->setActive(true);
    }

    // The steps depend on each other: the form must be exposed before it can be activated, and it
    // must be active for focusWidget() to be the widget in it that receives F1. The explanation
    // window must in turn be active before a test types into it, hence the wait at the end.
    void init() {
        watcher_->Clear();
        Heard().clear();
        QGuiApplication::clipboard()->clear();
        form_ = std::make_unique<TForm1>();
        form_->ShowCentred();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        QVERIFY(BackToTheMainWindow());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        QTRY_VERIFY(Explanation() && Explanation()->isActiveWindow());
    }

    // The form goes first, so it is destroyed even when the check on the watcher fails.
    void cleanup() {
        form_.reset();
        QVERIFY(!watcher_->TimedOut());
    }

    void cleanupTestCase() {
        // Removes Listen, so that events sent after the last test no longer reach the record.
        QAccessible::installUpdateHandler(nullptr);
        watcher_.reset();
    }

    void the_row_s_fields_are_named_for_readers() {
        for (const auto& [name, spoken] :
             {std::pair{"taskNumber", "Число"}, std::pair{"taskFromBase", "З основи"},
              std::pair{"taskToBase", "В основу"}}) {
            const auto* field = Part<QLineEdit>(Explanation(), name);
            QVERIFY2(field, name);
            QCOMPARE(field->accessibleName(), QString::fromUtf8(spoken));
        }
        QCOMPARE(LineText(Explanation(), "hint"), kHint);
    }

    void typing_a_task_explains_it_at_every_change_without_a_box() {
        Type({"377", "8", "10"});
        // 377 in base 8 is 3·64 + 7·8 + 7 = 255, and each of its three digits has a row. A target
        // of 10 needs only the step to decimal.
        QCOMPARE(Explanation()->windowTitle(),
                 QStringLiteral("Пояснення: 377 (система 8) → система 10"));
        QCOMPARE(TabTitles(Explanation()), (QStringList{"У десяткову", "Розряди"}));
        const auto* table = Part<QTableWidget>(Explanation(), "table");
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 3);
        QCOMPARE(table->item(0, 4)->text(), QStringLiteral("3·64 = 192"));
        QCOMPARE(LineText(Explanation(), "result"), QStringLiteral("Результат: 255"));
        QCOMPARE(watcher_->Texts(), QStringList());
        // Each keystroke explains again: one more digit is one more row.
        QTest::keyClick(Part<QLineEdit>(Explanation(), "taskNumber"), Qt::Key_End);
        // 3771 in base 8 is 255·8 + 1 = 2041. The table is looked up again afterwards, as the
        // pointer taken before the key may no longer be the shown one.
        QTest::keyClicks(Part<QLineEdit>(Explanation(), "taskNumber"), QStringLiteral("1"));
        QCOMPARE(Part<QTableWidget>(Explanation(), "table")->rowCount(), 4);
        QCOMPARE(LineText(Explanation(), "result"), QStringLiteral("Результат: 2041"));
        // Typing must go on without a click, so the field keeps the focus although the explanation
        // below it has changed.
        QCOMPARE(QApplication::focusWidget(), Part<QLineEdit>(Explanation(), "taskNumber"));
    }

    void an_unreadable_task_gives_way_to_one_error_that_readers_hear() {
        Type({"377", "8", "10"});
        auto* number = Part<QLineEdit>(Explanation(), "taskNumber");
        // Type passes through half-filled rows, whose events must not count towards the one error
        // expected below.
        Heard().clear();
        QTest::keyClick(number, Qt::Key_End);
        QTest::keyClicks(number, QStringLiteral("9"));
        const auto* error = Part<QLabel>(Explanation(), "error");
        QVERIFY(error);
        QCOMPARE(error->accessibleName(), QStringLiteral("Помилка"));
        const QString digitMessage =
            QStringLiteral("Цифра «\u20689\u2069» не належить системі з основою 8 (символ 4).");
        QCOMPARE(error->accessibleDescription(), digitMessage);
        QCOMPARE(error->text(), digitMessage);
        QCOMPARE(Part<QTableWidget>(Explanation(), "table"), nullptr);
        QCOMPARE(Part<QAbstractButton>(Explanation(), "copy"), nullptr);
        QCOMPARE(Explanation()->windowTitle(), QStringLiteral("Пояснення"));
        QCOMPARE(ErrorsHeard(), 1);

        // Another fault changes the same message, and readers are told again.
        auto* toBase = Part<QLineEdit>(Explanation(), "taskFromBase");
        toBase->selectAll();
        QTest::keyClicks(toBase, QStringLiteral("1"));
        // The same label object must survive with a new description: the message is changed in
        // place, not replaced by a second label.
        QCOMPARE(Part<QLabel>(Explanation(), "error"), error);
        QCOMPARE(error->accessibleDescription(),
                 QStringLiteral("Основа — ціле число, крім 0, 1 і -1."));
        QCOMPARE(ErrorsHeard(), 2);
        QCOMPARE(watcher_->Texts(), QStringList());

        QTest::keyClicks(toBase, QStringLiteral("6"));
        QCOMPARE(Part<QLabel>(Explanation(), "error"), nullptr);
        // The number still holds the added 9, so 3779 is read in base 16: 3·4096 + 7·256 + 7·16 +
        // 9 = 14201.
        QCOMPARE(LineText(Explanation(), "result"), QStringLiteral("Результат: 14201"));
    }

    void a_result_replaces_a_typed_task_as_one_change_and_takes_no_focus() {
        Type({"377", "8", "3"});
        QVERIFY(BackToTheMainWindow());
        Heard().clear();
        QVERIFY(Convert(QStringLiteral("$FF"), QStringLiteral("8")));
        // $FF is written in hexadecimal, but the row takes the result's decimal value, 255 with
        // base 10, and the typed 377 is gone.
        QCOMPARE(RowTexts(Explanation()), (QStringList{"255", "10", "8"}));
        QCOMPARE(Explanation()->windowTitle(), QStringLiteral("Пояснення: 255 → система 8"));
        QCOMPARE(TabTitles(Explanation()), (QStringList{"Таблиця", "Ділення кутом"}));
        QCOMPARE(ErrorsHeard(), 0);
        // A focus change may arrive through the event loop after the click has returned, so time
        // is given for one before checking that the main window and its memo still hold the focus.
        QTest::qWait(200);
        QCOMPARE(QApplication::activeWindow(), form_.get());
        QCOMPARE(QApplication::focusWidget(), form_->Memo1);
    }

    void the_trace_s_caret_selects_nothing_in_a_task_typed_since_the_result() {
        QVERIFY(BackToTheMainWindow());
        QVERIFY(Convert(QStringLiteral("255"), QStringLiteral("8")));
        Type({"377", "8", "10"});
        QVERIFY(BackToTheMainWindow());
        // The memo still shows the trace of 255, while the explanation now shows 377 from base 8.
        // Moving the caret there must therefore leave the table without a selection.
        QTest::mouseClick(form_->Memo1, Qt::LeftButton);
        QTest::keyClick(form_->Memo1, Qt::Key_Down);
        QTest::keyClick(form_->Memo1, Qt::Key_Down);
        const auto* table = Part<QTableWidget>(Explanation(), "table");
        QVERIFY(table);
        QCOMPARE(table->selectionModel()->selectedRows().size(), 0);

        // A Result again, and the caret selects its line's row.
        QVERIFY(Convert(QStringLiteral("255"), QStringLiteral("8")));
        QTest::keyClick(form_->Memo1, Qt::Key_Down);
        QTRY_COMPARE(
            Part<QTableWidget>(Explanation(), "table")->selectionModel()->selectedRows().size(), 1);
    }

    void clear_and_a_failed_result_empty_the_row_and_show_the_hint() {
        Type({"377", "8", "3"});
        QVERIFY(BackToTheMainWindow());
        QVERIFY(Convert(QStringLiteral("255"), QStringLiteral("8")));
        QTest::mouseClick(form_->Button2, Qt::LeftButton);
        // The typed task comes first and the result second, so Clear is seen to empty a row that
        // has been through both.
        QCOMPARE(RowTexts(Explanation()), (QStringList{"", "", ""}));
        QCOMPARE(LineText(Explanation(), "hint"), kHint);
        QCOMPARE(Part<QTableWidget>(Explanation(), "table"), nullptr);
        QCOMPARE(Explanation()->windowTitle(), QStringLiteral("Пояснення"));

        // Result with an emptied number field fails in the main window's error box.
        QVERIFY(Convert(QStringLiteral("255"), QStringLiteral("8")));
        // A task is typed after the good result, so the empty row at the end can only come from
        // the failed one.
        Type({"377", "8", "3"});
        QVERIFY(BackToTheMainWindow());
        QTest::mouseClick(form_->Edit1, Qt::LeftButton);
        QTest::keyClick(form_->Edit1, Qt::Key_End);
        // Three backspaces remove the three digits of 255 that Convert pasted.
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(form_->Edit1, Qt::Key_Backspace);
        }
        // Only the box raised by the next click should be in the watcher's texts.
        watcher_->Clear();
        QTest::mouseClick(form_->Button1, Qt::LeftButton);
        QCOMPARE(watcher_->Texts(),
                 QStringList{QStringLiteral("'' is not a valid integer value.")});
        QCOMPARE(RowTexts(Explanation()), (QStringList{"", "", ""}));
        QCOMPARE(LineText(Explanation(), "hint"), kHint);
    }

    void a_task_between_two_bases_shows_both_steps() {
        Type({"377", "8", "3"});
        QCOMPARE(Explanation()->windowTitle(),
                 QStringLiteral("Пояснення: 377 (система 8) → система 3"));
        QCOMPARE(TabTitles(Explanation()),
                 (QStringList{"Крок 1: у десяткову", "Крок 2: з десяткової", "Розряди",
                              "Ділення кутом"}));
        QCOMPARE(Part<QTableWidget>(Explanation(), "table")->rowCount(), 3);
        // 255 = 100110 in base 3: six divisions.
        QCOMPARE(Part<QTableWidget>(Explanation(), "table-2")->rowCount(), 6);
        // The intermediate decimal value has its own line, so "result" holds the final answer
        // alone.
        QCOMPARE(LineText(Explanation(), "toDecimal-result"), QStringLiteral("Результат: 255"));
        QCOMPARE(LineText(Explanation(), "result"), QStringLiteral("Результат: 100110"));
    }

    void a_to_decimal_task_is_copied_and_saved_whole() {
        Type({"377", "8", "10"});
        auto* copy = Part<QAbstractButton>(Explanation(), "copy");
        QVERIFY(copy);
        QTest::mouseClick(copy, Qt::LeftButton);
        const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
        QVERIFY(copied);
        // The plain text has tabs between cells and a newline after every row, the last included,
        // with the headings as the first row. The HTML form is offered beside it on the same
        // clipboard entry.
        QCOMPARE(copied->text(), QStringLiteral("Цифра\tЗначення\tРозряд\tСтепінь\tДобуток\n"
                                                "3\t3\t2\t8² = 64\t3·64 = 192\n"
                                                "7\t7\t1\t8¹ = 8\t7·8 = 56\n"
                                                "7\t7\t0\t8⁰ = 1\t7·1 = 7\n"));
        QVERIFY(copied->html().contains(QStringLiteral("8² = 64")));

        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("explanation.pdf"));
        // The name offered lies in the home folder and is built from the number and both bases.
        // SavePdf replaces it, so the file itself is written to the temporary folder.
        QCOMPARE(SavePdf(path), QDir::home().filePath(QStringLiteral("пояснення-377-з8-в10.pdf")));
        const QString text = PdfText(path);
        for (const QString& expected :
             {QStringLiteral("Пояснення: 377 (система 8) → система 10"),
              QStringLiteral("Розгорнутий запис: 3·8² + 7·8¹ + 7·8⁰ = 192 + 56 + 7 = 255"),
              QStringLiteral("Схема Горнера: 3 → 3·8 + 7 = 31 → 31·8 + 7 = 255"),
              QStringLiteral("Результат: 255"), QStringLiteral("Розряди"), QStringLiteral("3·8²"),
              QStringLiteral("= 255")}) {
            // The whole extracted text is added to the message, so a missing phrase can be
            // compared with what the PDF did contain.
            QVERIFY2(text.contains(expected), qPrintable(expected + "\n---\n" + text));
        }
    }

    void a_task_in_two_steps_is_saved_with_both_steps_and_both_drawings() {
        Type({"377", "8", "3"});
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("explanation.pdf"));
        QCOMPARE(SavePdf(path), QDir::home().filePath(QStringLiteral("пояснення-377-з8-в3.pdf")));
        const QString text = PdfText(path);
        // The phrases come from the positional sum, the divisions and the titles of both drawings,
        // so leaving out either step or either drawing fails the test.
        for (const QString& expected :
             {QStringLiteral("Розгорнутий запис: 3·8² + 7·8¹ + 7·8⁰"),
              QStringLiteral("Цифри від останнього ділення до першого:"),
              QStringLiteral("Результат: 100110"), QStringLiteral("Розряди"),
              QStringLiteral("Ділення кутом")}) {
            QVERIFY2(text.contains(expected), qPrintable(expected + "\n---\n" + text));
        }
    }

    void the_places_and_the_groups_are_drawn_named_and_described_data() {
        QTest::addColumn<QStringList>("task");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("description");
        QTest::newRow("377-from-8-to-10")
            << QStringList{"377", "8", "10"} << QStringLiteral("Розряди")
            << QStringLiteral(
                   "Цифри 3 7 7, розряди 2 1 0: 3·8² = 192; 7·8¹ = 56; 7·8⁰ = 7; разом 255");
        // Base 8 and base 16 are both powers of 2, so digits become groups of three bits and are
        // regrouped by four: 011 111 111 is 1111 1111 without its leading zero, which is F F.
        QTest::newRow("377-from-8-to-16")
            << QStringList{"377", "8", "16"} << QStringLiteral("Групи")
            << QStringLiteral(
                   "Кожна цифра по 3: 3 → 011, 7 → 111, 7 → 111; Групи по 4 справа "
                   "наліво: 1111 1111 → F F");
    }

    void the_places_and_the_groups_are_drawn_named_and_described() {
        QFETCH(QStringList, task);
        QFETCH(QString, tab);
        QFETCH(QString, description);
        Type(task);
        auto* tabs = Part<QTabWidget>(Explanation(), "tabs");
        QVERIFY(tabs);
        // The tab is found by its title because its position depends on the task.
        const int index = static_cast<int>(TabTitles(Explanation()).indexOf(tab));
        QVERIFY2(index >= 0, qPrintable(TabTitles(Explanation()).join(", ")));
        tabs->setCurrentIndex(index);
        // The page passes its focus to the drawing, so the focus proxy is the drawing itself and
        // not its container.
        QWidget* view = tabs->currentWidget()->focusProxy();
        QVERIFY(view);
        QTRY_VERIFY(view->isVisible());
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(view);
        QCOMPARE(spoken->role(), QAccessible::Graphic);
        QCOMPARE(spoken->text(QAccessible::Name), tab);
        QCOMPARE(spoken->text(QAccessible::Description), description);

        // The first digit of the result's row, or of the written number, in its row's colour.
        const QImage painted = view->grab().toImage();
        QVERIFY(HoldsColour(painted, explanation::StepColour(0)));
        QVERIFY(HoldsColour(painted, explanation::StepColour(2)));

        // The window's zoom makes its parts anew: the drawing is found again after each key.
        const auto shownDrawing = [this] {
            auto* shown = Explanation()->findChild<QTabWidget*>(QStringLiteral("tabs"));
            return shown ? shown->currentWidget()->focusProxy() : nullptr;
        };
        // The size is copied before zooming, since the view it came from may be gone after the
        // first key. Ctrl+0 must bring back exactly this size.
        const QSize before = view->size();
        QTest::keyClick(view, Qt::Key_Plus, Qt::ControlModifier);
        view = shownDrawing();
        QVERIFY(view);
        QVERIFY(view->width() > before.width() && view->height() > before.height());
        QTest::keyClick(view, Qt::Key_0, Qt::ControlModifier);
        view = shownDrawing();
        QVERIFY(view);
        QCOMPARE(view->size(), before);

        // Emptied first, so the image read back can only come from CopyPicture.
        QGuiApplication::clipboard()->clear();
        static_cast<drawings::DrawingView*>(view)->CopyPicture();
        const QImage copied = QGuiApplication::clipboard()->image();
        // The view's size is in logical pixels and the copy is in device pixels: 300 by 200 at a
        // ratio of 2 gives 600 by 400.
        QCOMPARE(copied.size(), (QSizeF(before) * view->devicePixelRatioF()).toSize());
        QVERIFY(HoldsColour(copied, explanation::StepColour(0)));
    }

    // A keystroke repaints what it changed: the table and the lines, not the tabs around them
    // (a tab's text set again, though the same, repainted the whole tab widget each time).
    void a_keystroke_repaints_the_table_and_the_lines_but_not_the_tabs() {
        Type({"1010", "2", "10"});
        auto* number = Part<QLineEdit>(Explanation(), "taskNumber");
        // The last digit typed over: the same rows, other texts. Done once before counting, as
        // a text the window has not held yet may make it a pixel taller, which repaints all.
        const auto typeOver = [number](Qt::Key key) {
            QTest::keyClick(number, Qt::Key_End);
            QTest::keyClick(number, Qt::Key_Left, Qt::ShiftModifier);
            QTest::keyClick(number, key);
        };
        typeOver(Qt::Key_1);
        typeOver(Qt::Key_0);
        // Paints still pending from the two warm-up changes are let through before the counters
        // are attached.
        QTest::qWait(100);
        testing_support::PaintCount tabs;
        testing_support::PaintCount table;
        Part<QTabWidget>(Explanation(), "tabs")->installEventFilter(&tabs);
        // A table paints its cells on its viewport, so the filter goes there. The counted paint
        // also shows that this table was kept, as a newly made one would not carry the filter.
        Part<QTableWidget>(Explanation(), "table")->viewport()->installEventFilter(&table);
        typeOver(Qt::Key_1);
        QTest::qWait(200);
        QCOMPARE(LineText(Explanation(), "result"), QStringLiteral("Результат: 11"));
        QVERIFY(table.painted > 0);
        QCOMPARE(tabs.painted, 0);
    }

  private:
    // Searches the top-level windows on every call, so no pointer is kept across tests, each of
    // which has a new form. Null means that no such window exists, which the wait in init relies
    // on.
    ExplanationWindow* Explanation() const {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* explanation = dynamic_cast<ExplanationWindow*>(window)) {
                return explanation;
            }
        }
        return nullptr;
    }

    // The offscreen platform has no window manager to hand the activation back.
    bool BackToTheMainWindow() const {
        form_->activateWindow();
        return QTest::qWaitFor([this] {
            if (QApplication::activeModalWidget()) {
                return false;
            }
            if (Offscreen() && !form_->isActiveWindow()) {
                form_->activateWindow();
            }
            return form_->isActiveWindow();
        });
    }

    // Clicks «Зберегти PDF…», saves under path and gives the name the dialog offered.
    QString SavePdf(const QString& path) const {
        QString offered;
        WhenShown<QFileDialog>([path, &offered](QFileDialog* dialog) {
            // Read before setText, which would replace the suggestion. value(0) gives an empty
            // string when nothing is offered.
            offered = dialog->selectedFiles().value(0);
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            name->setText(path);
            QTest::keyClick(name, Qt::Key_Return);
        });
        QTest::mouseClick(Part<QAbstractButton>(Explanation(), "savePdf"), Qt::LeftButton);
        return offered;
    }

    // Each text typed key by key into its field of the row, after emptying it.
    void Type(const QStringList& texts) const {
        const char* names[] = {"taskNumber", "taskFromBase", "taskToBase"};
        for (int i = 0; i < texts.size(); ++i) {
            auto* field = Part<QLineEdit>(Explanation(), names[i]);
            QVERIFY(field);
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Delete);
            QTest::keyClicks(field, texts[i]);
            QCOMPARE(field->text(), texts[i]);
        }
    }

    // Puts the number and the base into their fields as a paste each, and clicks Result.
    bool Convert(const QString& number, const QString& base) const {
        for (QLineEdit* field :
             {static_cast<QLineEdit*>(form_->Edit1), static_cast<QLineEdit*>(form_->Edit3)}) {
            QTest::mouseClick(field, Qt::LeftButton);
            // With everything selected, the paste replaces the old text in one change.
            field->selectAll();
            QGuiApplication::clipboard()->setText(field == form_->Edit1 ? number : base);
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        }
        QTest::mouseClick(form_->Button1, Qt::LeftButton);
        return QApplication::focusWidget() == form_->Memo1;
    }

    // One watcher serves the whole run, while the form is made anew for each test. Members are
    // destroyed in reverse order, so the form would go before the watcher.
    std::unique_ptr<testing_support::BoxWatcher> watcher_;
    std::unique_ptr<TForm1> form_;
};

NUMBASE_GUI_TEST_MAIN(TaskRowTest)
#include "task_row_test.moc"
