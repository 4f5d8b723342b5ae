/*
 * Drives the self-check window as a learner would, with keys and clicks, and compares its title,
 * table, verdict, focus, marks and accessibility output with what the task calls for. Before a
 * test runs, init builds and activates a fresh main window; the self-check window is then found as
 * its child, opened through F2 or directly on a task. Question boxes are seen by a shared watcher
 * that records their texts and answers them with a prepared hook, which must be set before the
 * step that raises the box. Accessibility events go into one process-wide list. A test that
 * expects a question clears the watcher afterwards, because cleanup fails on leftover texts.
 */
#include "box_watcher.h"
#include "conversion/tasks.h"
#include "gui_test_main.h"
#include "self_check/learner_table.h"
#include "self_check/self_check_window.h"
#include "sheet/sheet_window.h"
#include "window/form1.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <array>
#include <memory>
#include <set>

using self_check::LearnerTable;
using self_check::SelfCheckWindow;

namespace {

// A control of the window, found by its object name.
template <class Control>
Control* Part(const QWidget* window, const char* name) {
    // The search covers all descendants and needs both the name and the type to match. A null
    // window or a part that is not there gives null, so a test can also use this to prove that a
    // part is absent.
    return window ? window->findChild<Control*>(QLatin1String(name)) : nullptr;
}

// The update handler is a plain function, so what it hears goes into a process-wide list.
QList<std::pair<QAccessible::Event, QObject*>>& Heard() {
    // A function-local static is built on first use, so the list exists whenever the first event
    // arrives. The object pointers are kept for comparison and are not followed, since an object
    // may be gone by then.
    static QList<std::pair<QAccessible::Event, QObject*>> heard;
    return heard;
}

void Listen(QAccessibleEvent* event) {
    // Only the type and the object are kept, because the event itself need not outlive this call.
    Heard().append({event->type(), event->object()});
}

qsizetype TimesHeard(QAccessible::Event type, const QObject* object) {
    // Both the kind of event and the object have to match, so events from other widgets do not
    // disturb a count.
    return std::count_if(Heard().cbegin(), Heard().cend(), [&](const auto& heard) {
        return heard.first == type && heard.second == object;
    });
}

// One key to whatever has the focus now: after the first key of a cell its editor has it.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // QVERIFY2 returns from the function it stands in without a value, so it works in void helpers
    // like this one; helpers that return a window report failure with null instead. A failure here
    // is recorded, but the calling test goes on to its next step.
    QWidget* focus = QApplication::focusWidget();
    QVERIFY2(focus, "nothing has the keyboard focus");
    QTest::keyClick(focus, key, modifiers);
}

void Type(const QString& text) {
    for (const QChar character : text) {
        // The focus is looked up again for each character: the first one typed into a table cell
        // opens an editor, and the rest must go there and not to the table.
        QWidget* focus = QApplication::focusWidget();
        QVERIFY2(focus, "nothing has the keyboard focus");
        // The key is sent as a Latin-1 character, so text outside that set cannot be typed this
        // way. The tests type digits through here and put signs and letters into fields with
        // SetText.
        QTest::keyClick(focus, character.toLatin1());
    }
}

// Each cell typed and left with Tab, as a learner fills in a row.
void TypeRow(const QStringList& cells) {
    for (const QString& cell : cells) {
        // Cells are given in the order the keyboard reaches them, without those the window fills
        // in. In a division table {"255", "31"} lands under dividend and quotient, because Tab
        // passes over the divisor. The Tab after the last cell already opens the next one for
        // typing, so many tests press Esc afterwards.
        Type(cell);
        Press(Qt::Key_Tab);
    }
}

QString CellText(const LearnerTable& table, int row, int column) {
    const QTableWidgetItem* item = table.item(row, column);
    // A cell without an item reads as empty text, the same as an item with nothing in it.
    return item ? item->text() : QString();
}

// Every text the window shows or hands to a screen reader, for what it must not give away.
QStringList ShownTexts(const SelfCheckWindow& window) {
    // The title belongs to the window itself and findChildren returns only descendants, so it is
    // put in by hand.
    QStringList texts{window.windowTitle()};
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        // Names, descriptions and tool tips are taken from all child widgets, since an answer
        // could leak there without being visible in the window.
        texts << widget->accessibleName() << widget->accessibleDescription() << widget->toolTip();
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            texts << label->text();
        } else if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
            texts << edit->text();
        }
    }
    // Table cells are items and not widgets, so the loop above does not meet them. The table is
    // used without a null check: the window must have one.
    const LearnerTable& table = *Part<LearnerTable>(&window, "table");
    for (int row = 0; row < table.rowCount(); ++row) {
        for (int column = 0; column < table.columnCount(); ++column) {
            texts << CellText(table, row, column);
        }
    }
    return texts;
}

int RedPixels(const QImage& image, const QRect& area) {
    int red = 0;
    // QRect's bottom() and right() are the last pixels inside the rectangle, hence the inclusive
    // comparisons.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // A true condition adds 1. The limits leave room for softened edges: (200, 40, 40)
            // counts as red, while white fails on green and blue and black fails on red.
            red += pixel.red() > 150 && pixel.green() < 80 && pixel.blue() < 80;
        }
    }
    return red;
}

// Compared as a whole with what the watcher recorded, so the wording and punctuation must match
// the box exactly.
const QString kReplaceWork = QStringLiteral("Почати нове завдання? Написане зникне.");

// The right working for 255 in base 8, as dividend, quotient, remainder and digit; the divisor is
// left out because the window fills it in. 255 = 31 * 8 + 7, 31 = 3 * 8 + 7 and 3 = 0 * 8 + 3. The
// digits read from the bottom up give 377.
const QStringList kRight255In8[] = {
    {"255", "31", "7", "7"}, {"31", "3", "7", "7"}, {"3", "0", "3", "3"}};

using conversion::Topic;

// A task of each topic, its table as a learner fills it in (the given cells left out), and the
// answer.
struct TopicTask {
    // The number is held as a plain value whatever base the task writes it in: 255 here appears as
    // 377 when the task starts from base 8. The given list holds the first column where the window
    // fills it in and is empty where the learner writes all the cells; rows holds the typed cells
    // alone.
    Topic topic;
    int number, from, to;
    QString title, text, tableName;
    QStringList headers, given;
    QList<QStringList> rows;
    QString answer;
};

TopicTask ToDecimalTask() {
    // The digits 3, 7 and 7 stand at places 2, 1 and 0 with powers 64, 8 and 1, so the products
    // are 192, 56 and 7 and add up to 255.
    return {Topic::ToDecimal,
            255,
            8,
            10,
            QStringLiteral("Перевір себе: 377 (система 8) → система 10"),
            QStringLiteral("Переведіть 377 із системи числення з основою 8 у десяткову."),
            QStringLiteral("Таблиця розрядів"),
            {"Цифра", "Розряд", "Степінь", "Добуток"},
            {"3", "7", "7"},
            {{"2", "64", "192"}, {"1", "8", "56"}, {"0", "1", "7"}},
            QStringLiteral("255")};
}

TopicTask GroupingTask() {
    // One octal digit is three binary ones, counted from the right, so 11111111 splits into 11,
    // 111 and 111. The first group is the short one, and the groups read as 3, 7 and 7.
    return {Topic::Groups,
            255,
            2,
            8,
            QStringLiteral("Перевір себе: 11111111 (система 2) → система 8"),
            QStringLiteral("Переведіть 11111111 із системи числення з основою 2 у систему "
                           "числення з основою 8."),
            QStringLiteral("Таблиця груп"),
            {"Група", "Цифра"},
            {},
            {{"11", "3"}, {"111", "7"}, {"111", "7"}},
            QStringLiteral("377")};
}

TopicTask SplittingTask() {
    // The reverse way: 7, 1 and 7 become 111, 001 and 111. The digit 1 is there on purpose, since
    // its group needs leading zeros, and the value is 7 * 64 + 1 * 8 + 7 = 463.
    return {Topic::Groups,
            463,
            8,
            2,
            QStringLiteral("Перевір себе: 717 (система 8) → система 2"),
            QStringLiteral("Переведіть 717 із системи числення з основою 8 у систему числення з "
                           "основою 2."),
            QStringLiteral("Таблиця груп"),
            {"Цифра", "Група"},
            {"7", "1", "7"},
            {{"111"}, {"001"}, {"111"}},
            QStringLiteral("111001111")};
}

}  // namespace

// Lets a TopicTask travel through the test data columns. The macro specialises a Qt template, so
// it has to stand outside the unnamed namespace and after the type is complete.
Q_DECLARE_METATYPE(TopicTask)

class SelfCheckTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt delivers no accessibility events until an assistive tool has switched them on, and
    // QAccessible::setActive only tells the observers: the platform's own switch is private.
    void initTestCase() {
        // The watcher lives for the whole run while the form is made anew for each test. The
        // handler is installed before accessibility is switched on, so events are collected from
        // the start.
        watcher_ = std::make_unique<testing_support::BoxWatcher>();
        QAccessible::installUpdateHandler(&Listen);
        QPlatformAccessibility* platform =
            QGuiApplicationPrivate::platformIntegration()->accessibility();
        QVERIFY(platform);
        platform->setActive(true);
    }

    void cleanupTestCase() {
        // A null handler takes Listen out again, so no further events are added to the list once
        // the tests are over.
        QAccessible::installUpdateHandler(nullptr);
        watcher_.reset();
    }

    void init() {
        // The list and the watcher outlive a single test, so both start empty here and a test
        // counts only its own events and questions.
        Heard().clear();
        watcher_->Clear();
        form_ = std::make_unique<TForm1>();
        form_->ShowCentred();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        form_->activateWindow();
        // Keys are sent to the focus widget, and there is one only while a window is active.
        // Without this wait a test that types straight away could find nothing to type into.
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }

    void cleanup() {
        // The hook of the finished test goes first, so that it cannot answer a box that might show
        // while the form is torn down.
        watcher_->WhileShown = nullptr;
        // Destroying the form also destroys the self-check window, which is its child. It comes
        // before the checks because a failed check returns at once and would leave the form alive.
        form_.reset();
        QVERIFY(!watcher_->TimedOut());
        // A question that no test expected shows up here. Tests that do expect one compare the
        // texts and then clear them.
        QCOMPARE(watcher_->Texts(), QStringList());
    }

    void f2_with_a_typed_task_opens_it_without_showing_the_answer() {
        // The number field has the focus when the main window opens, and Tab leads from it to the
        // base field.
        Type(QStringLiteral("255"));
        Press(Qt::Key_Tab);
        Type(QStringLiteral("8"));
        SelfCheckWindow* window = OpenWithF2();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Перевір себе: 255 → система 8"));
        QCOMPARE(Part<toolkit::Label>(window, "task")->text(),
                 QStringLiteral("Переведіть 255 у систему числення з основою 8."));
        QVERIFY(window->isWindow());
        QVERIFY(!window->isModal());
        QCOMPARE(window->parentWidget(), form_.get());
        // Result was not pressed, and nothing in either window shows the digits 377.
        QCOMPARE(form_->Edit2->text(), QString());
        QCOMPARE(form_->Memo1->toPlainText(), QString());
        for (const QString& text : ShownTexts(*window)) {
            QVERIFY2(!text.contains(QLatin1String("377")), qPrintable(text));
        }
        const LearnerTable& table = *Part<LearnerTable>(window, "table");
        QCOMPARE(table.rowCount(), 1);
        // The window writes the divisor itself and locks the cell, which is why Tab skips it and
        // typed rows leave it out.
        QCOMPARE(CellText(table, 0, LearnerTable::kDivisor), QStringLiteral("8"));
        QVERIFY(!(table.item(0, LearnerTable::kDivisor)->flags() & Qt::ItemIsEditable));
        QCOMPARE(QApplication::focusWidget(), Part<LearnerTable>(window, "table"));
        QCOMPARE(Part<toolkit::Edit>(window, "answer")->accessibleName(),
                 QStringLiteral("Відповідь"));
        // The note about digits is made only for bases beyond 36, so for base 8 the label does not
        // exist at all, rather than being hidden.
        QVERIFY(!Part<toolkit::Label>(window, "baseNote"));
    }

    void f2_takes_the_task_from_the_fields_as_they_stand_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("baseNote");
        // The number field takes a hexadecimal form, so $FF must come out as 255 in the title. The
        // base is read as decimal: 16 stays 16.
        QTest::newRow("hexadecimal-number")
            << "$FF"
            << "16" << QStringLiteral("Перевір себе: 255 → система 16") << false;
        QTest::newRow("negative-number-and-base")
            << "-100"
            << "-3" << QStringLiteral("Перевір себе: -100 → система -3") << false;
        // Ten figures and 26 letters give 36 one-character digits. Base 100, and -37 below, lie
        // just outside or far outside that range in size, and there the window adds a note that
        // mentions the space.
        QTest::newRow("base-above-36")
            << "12345"
            << "100" << QStringLiteral("Перевір себе: 12345 → система 100") << true;
        QTest::newRow("base-below-minus-36")
            << "7"
            << "-37" << QStringLiteral("Перевір себе: 7 → система -37") << true;
    }

    void f2_takes_the_task_from_the_fields_as_they_stand() {
        QFETCH(QString, number);
        QFETCH(QString, base);
        QFETCH(QString, title);
        QFETCH(bool, baseNote);
        form_->Edit1->SetText(number);
        form_->Edit3->SetText(base);
        SelfCheckWindow* window = OpenWithF2();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), title);
        // Presence is compared rather than visibility, so a hidden note on an ordinary base would
        // fail as well.
        QCOMPARE(Part<toolkit::Label>(window, "baseNote") != nullptr, baseNote);
        if (baseNote) {
            QVERIFY(Part<toolkit::Label>(window, "baseNote")->isVisible());
            QVERIFY(Part<toolkit::Label>(window, "baseNote")
                        ->text()
                        .contains(QStringLiteral("пробіл")));
        }
    }

    void f2_without_a_task_in_the_fields_sets_a_new_one_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("base");
        // One empty field is enough to make the pair no task, even when the other holds a usable
        // value.
        QTest::newRow("both-empty") << ""
                                    << "";
        QTest::newRow("number-empty") << ""
                                      << "8";
        QTest::newRow("base-empty") << "255"
                                    << "";
    }

    void f2_without_a_task_in_the_fields_sets_a_new_one() {
        QFETCH(QString, number);
        QFETCH(QString, base);
        form_->Edit1->SetText(number);
        form_->Edit3->SetText(base);
        SelfCheckWindow* window = OpenWithF2();
        QVERIFY(window);
        QVERIFY(window->HasTask());
        // The easy level is the one chosen at first.
        QVERIFY2(window->Number() >= 2 && window->Number() <= 255,
                 qPrintable(QString::number(window->Number())));
        QVERIFY2(window->Base() >= 2 && window->Base() <= 9,
                 qPrintable(QString::number(window->Base())));
        QVERIFY(window->windowTitle().startsWith(QStringLiteral("Перевір себе: ")));
    }

    void f2_on_the_open_window_keeps_the_learners_table() {
        form_->Edit1->SetText(QStringLiteral("255"));
        form_->Edit3->SetText(QStringLiteral("8"));
        SelfCheckWindow* window = OpenWithF2();
        QVERIFY(window);
        TypeRow({"255", "31"});
        // The number field is changed while the self-check is still open. That alone must not
        // replace the task: the second F2 only brings the same window to the front, still on 255.
        form_->Edit1->SetText(QStringLiteral("100"));
        form_->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), form_.get());
        QCOMPARE(OpenWithF2(), window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Перевір себе: 255 → система 8"));
        QCOMPARE(CellText(*Part<LearnerTable>(window, "table"), 0, LearnerTable::kDividend),
                 QStringLiteral("255"));
        // The second typed cell is the quotient, because the divisor between the two is already
        // filled in.
        QCOMPARE(CellText(*Part<LearnerTable>(window, "table"), 0, LearnerTable::kQuotient),
                 QStringLiteral("31"));
    }

    // A learner who closed the window by mistake gets the table back; other fields, a new task
    // once the learner agrees to lose the table.
    void f2_after_closing_keeps_the_table_only_for_the_same_task() {
        SelfCheckWindow* window = OpenOn(255, 8);
        QVERIFY(window);
        TypeRow({"255"});
        // Tab has opened the next cell for typing: the first Esc ends that, the second closes.
        Press(Qt::Key_Escape);
        QVERIFY(window->isVisible());
        Press(Qt::Key_Escape);
        QTRY_VERIFY(!window->isVisible());
        form_->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), form_.get());
        QCOMPARE(OpenWithF2(), window);
        QCOMPARE(CellText(*Part<LearnerTable>(window, "table"), 0, LearnerTable::kDividend),
                 QStringLiteral("255"));

        // After reopening no cell is being edited, so this time a single Esc closes the window.
        Press(Qt::Key_Escape);
        QTRY_VERIFY(!window->isVisible());
        form_->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), form_.get());
        // This only stores what to do when a box appears. It has to come before F2, because the
        // question is raised while that key is being handled.
        AnswerTheQuestionWith(QStringLiteral("Так"));
        QCOMPARE(OpenOn(100, 3), window);
        QCOMPARE(watcher_->Texts(), QStringList{kReplaceWork});
        // The expected question has been compared; clearing it keeps cleanup from counting it as
        // an unexpected one.
        watcher_->Clear();
        QCOMPARE(window->windowTitle(), QStringLiteral("Перевір себе: 100 → система 3"));
        // The agreed replacement starts from an empty table of one row, with nothing of the old
        // working left.
        QCOMPARE(Part<LearnerTable>(window, "table")->rowCount(), 1);
        QCOMPARE(CellText(*Part<LearnerTable>(window, "table"), 0, LearnerTable::kDividend),
                 QString());
    }

    // The fields unchanged, F2 brings back the task of «Нове завдання» and what is written;
    // changed, it asks before the work is lost, and Enter keeps it.
    void f2_after_closing_keeps_a_new_task_until_the_fields_change() {
        SelfCheckWindow* window = OpenOn(255, 8);
        QVERIFY(window);
        ClickNewTask(window);
        // The drawn task is not known beforehand, so its number and base are noted now and
        // compared after each reopening.
        const std::int32_t number = window->Number();
        const std::int32_t base = window->Base();
        auto* answer = Part<toolkit::Edit>(window, "answer");
        answer->setFocus();
        Type(QStringLiteral("12"));
        CloseAndActivateTheMainWindow(window);
        // The fields still say 255 and 8, which is not the task in the window. What counts is
        // whether they changed since they were last looked at, not whether they match the task.
        QCOMPARE(OpenWithF2(), window);
        QCOMPARE(window->Number(), number);
        QCOMPARE(window->Base(), base);
        // The same answer field is read again through the pointer taken earlier, which holds
        // because F2 returned the same window and did not build another.
        QCOMPARE(answer->text(), QStringLiteral("12"));

        CloseAndActivateTheMainWindow(window);
        form_->Edit1->SetText(QStringLiteral("100"));
        AnswerTheQuestionWithEnter();
        QCOMPARE(OpenWithF2(), window);
        QCOMPARE(watcher_->Texts(), QStringList{kReplaceWork});
        watcher_->Clear();
        QCOMPARE(window->Number(), number);
        QCOMPARE(answer->text(), QStringLiteral("12"));
        // Asked once: the fields have not changed since.
        CloseAndActivateTheMainWindow(window);
        // Declining counts as having seen the new fields: 100 is still there, yet no question
        // comes. The hook for Enter is still set, so the empty list of texts is what proves that
        // no box appeared.
        QCOMPARE(OpenWithF2(), window);
        QCOMPARE(watcher_->Texts(), QStringList());
        QCOMPARE(window->Number(), number);
    }

    // With nothing written F2 takes the fields' new task at once.
    void f2_with_nothing_written_takes_the_changed_fields_without_asking() {
        SelfCheckWindow* window = OpenOn(255, 8);
        QVERIFY(window);
        CloseAndActivateTheMainWindow(window);
        form_->Edit1->SetText(QStringLiteral("100"));
        // No answer hook is prepared here. Should a box appear after all, its text would be left
        // in the watcher and cleanup would fail.
        QCOMPARE(OpenWithF2(), window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Перевір себе: 100 → система 8"));
    }

    void new_task_asks_before_written_work_is_lost_data() {
        QTest::addColumn<bool>("inTable");
        QTest::addColumn<bool>("solved");
        QTest::addColumn<bool>("asked");
        // Written work in either place is protected until the task is solved; after that there is
        // nothing to lose and the new task comes without a question.
        QTest::newRow("table-written") << true << false << true;
        QTest::newRow("answer-written") << false << false << true;
        QTest::newRow("solved") << false << true << false;
    }

    void new_task_asks_before_written_work_is_lost() {
        QFETCH(bool, inTable);
        QFETCH(bool, solved);
        QFETCH(bool, asked);
        SelfCheckWindow* window = OpenOn(255, 8);
        QVERIFY(window);
        if (inTable) {
            TypeRow({"255"});
            // Tab has opened the next cell, and Esc ends that edit without closing the window.
            Press(Qt::Key_Escape);
        } else {
            Part<toolkit::Edit>(window, "answer")->setFocus();
            // 377 is right for 255 in base 8. The answer 37 is left unchecked: being written is
            // enough to be asked about.
            Type(solved ? QStringLiteral("377") : QStringLiteral("37"));
            if (solved) {
                Press(Qt::Key_Return);
            }
        }
        // Enter is prepared in the solved case too, where no box should come. If one did, it would
        // be answered and recorded and the comparison below would fail, instead of the test
        // hanging.
        AnswerTheQuestionWithEnter();
        ClickNewTask(window);
        QCOMPARE(watcher_->Texts(), asked ? QStringList{kReplaceWork} : QStringList());
        watcher_->Clear();
        // Enter keeps the work; without a question the new task comes at once.
        QCOMPARE(window->windowTitle() == QStringLiteral("Перевір себе: 255 → система 8"), asked);
        if (!asked) {
            return;
        }
        // The second round agrees to the loss, so the task, the table and the answer must all be
        // replaced.
        AnswerTheQuestionWith(QStringLiteral("Так"));
        ClickNewTask(window);
        QCOMPARE(watcher_->Texts(), QStringList{kReplaceWork});
        watcher_->Clear();
        QVERIFY(window->windowTitle() != QStringLiteral("Перевір себе: 255 → система 8"));
        QVERIFY(!Part<LearnerTable>(window, "table")->AnyRowWritten());
        QCOMPARE(Part<toolkit::Edit>(window, "answer")->text(), QString());
    }

    // New tasks looked at and left count for nothing.
    void the_count_is_of_the_tasks_the_learner_checked() {
        SelfCheckWindow* window = OpenOn(255, 8);
        QVERIFY(window);
        ClickNewTask(window);
        ClickNewTask(window);
        // A known task is set directly, since the drawn ones have no answer the test could type. 5
        // in base 2 is 101.
        window->SetTask(5, 2);
        Part<toolkit::Edit>(window, "answer")->setFocus();
        Type(QStringLiteral("11"));
        Press(Qt::Key_Return);
        // Two Backspaces empty the two-character answer whether it is still selected after the
        // wrong verdict or the cursor stands at its end.
        Press(Qt::Key_Backspace);
        Press(Qt::Key_Backspace);
        Type(QStringLiteral("101"));
        Press(Qt::Key_Return);
        // The result 1 of 1 shows three rules: skipped tasks are not counted, a second check of
        // the same task adds nothing to the total, and a wrong first try does not stop it from
        // being solved.
        QCOMPARE(Part<toolkit::Label>(window, "verdict")->text(),
                 QStringLiteral("Правильно! Розв'язано: 1 з 1"));
    }

    void delete_and_backspace_clear_the_selected_cells() {
        SelfCheckWindow* window = OpenOn(255, 8);
        QVERIFY(window);
        auto* table = Part<LearnerTable>(window, "table");
        TypeRow({"255", "31", "7", "7"});
        // The row is complete, so the last Tab opened a cell in the row below. Esc returns the
        // focus to the table itself, without which Delete would act inside the editor.
        Press(Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), table);
        table->setCurrentCell(0, LearnerTable::kDividend);
        // Two steps to the right stretch the selection over dividend, divisor and quotient.
        Press(Qt::Key_Right, Qt::ShiftModifier);
        Press(Qt::Key_Right, Qt::ShiftModifier);
        Press(Qt::Key_Delete);
        QCOMPARE(CellText(*table, 0, LearnerTable::kDividend), QString());
        // The divisor was in the selection as well, but it is a given cell and must survive the
        // deletion. The remainder was outside the selection and is untouched.
        QCOMPARE(CellText(*table, 0, LearnerTable::kDivisor), QStringLiteral("8"));
        QCOMPARE(CellText(*table, 0, LearnerTable::kQuotient), QString());
        QCOMPARE(CellText(*table, 0, LearnerTable::kRemainder), QStringLiteral("7"));
        table->setCurrentCell(0, LearnerTable::kRemainder);
        Press(Qt::Key_Backspace);
        QCOMPARE(CellText(*table, 0, LearnerTable::kRemainder), QString());
        QCOMPARE(CellText(*table, 0, LearnerTable::kDigit), QStringLiteral("7"));
        // Clearing a cell must not open its editor, so the focus is still on the table.
        QCOMPARE(QApplication::focusWidget(), table);
    }

    // Typing into a cell opened by a double click or reached with Enter replaces its text.
    void an_opened_cell_starts_with_its_text_selected() {
        SelfCheckWindow* window = OpenOn(255, 8);
        QVERIFY(window);
        auto* table = Part<LearnerTable>(window, "table");
        TypeRow({"254", "31"});
        Press(Qt::Key_Escape);
        // The cell is found by its place in the view, because mouse events go to the viewport and
        // use its coordinates.
        const QRect cell = table->visualRect(table->model()->index(0, LearnerTable::kDividend));
        // A double click is a press and a release, then a second press as the double click.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        // The editor is made when editing starts, so it is taken from the focus; the ancestor
        // check makes sure that it belongs to this table and is not the answer field.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor && table->isAncestorOf(editor));
        QCOMPARE(editor->selectedText(), QStringLiteral("254"));
        Type(QStringLiteral("255"));
        // Enter stores the text and opens the next cell to write in. That is the quotient, since
        // the divisor is skipped, and it too must start with its old text selected.
        Press(Qt::Key_Return);
        QCOMPARE(CellText(*table, 0, LearnerTable::kDividend), QStringLiteral("255"));
        editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor && table->isAncestorOf(editor));
        QCOMPARE(editor->selectedText(), QStringLiteral("31"));
        Type(QStringLiteral("32"));
        Press(Qt::Key_Return);
        QCOMPARE(CellText(*table, 0, LearnerTable::kQuotient), QStringLiteral("32"));
    }

    void f2_in_the_explanation_opens_the_self_check() {
        form_->Edit1->SetText(QStringLiteral("255"));
        form_->Edit3->SetText(QStringLiteral("8"));
        form_->ShowExplanation();
        QWidget* explanation = nullptr;
        // The doubled brackets mark the assignment as intended. The expression is tried repeatedly
        // until the window is shown, and it leaves the pointer set for the lines below.
        QTRY_VERIFY((explanation = ShownWindowTitled(QStringLiteral("Пояснення"))));
        explanation->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), explanation);
        // The window is created on first demand, so before the key there must be none; one found
        // afterwards was opened by that key.
        QVERIFY(!form_->findChild<SelfCheckWindow*>());
        Press(Qt::Key_F2);
        SelfCheckWindow* window = nullptr;
        // The self-check belongs to the main window even when it is opened from the explanation,
        // so it is searched for there.
        QTRY_VERIFY((window = form_->findChild<SelfCheckWindow*>()) && window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Перевір себе: 255 → система 8"));
    }

    // F2 belongs to the main window only: in the self-check's table it edits the cell.
    void f2_in_the_table_edits_the_current_cell() {
        SelfCheckWindow* window = OpenOn(255, 8);
        QVERIFY(window);
        // The text is put in through the item, so that no editor is open and the focus stays on
        // the table for F2.
        Part<LearnerTable>(window, "table")
            ->item(0, LearnerTable::kDividend)
            ->setText(QStringLiteral("25"));
        QCOMPARE(QApplication::focusWidget(), Part<LearnerTable>(window, "table"));
        Press(Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        // An editor inside the table, and not the table itself, must have the focus: this tells
        // editing apart from F2 doing nothing.
        QVERIFY(editor && editor != Part<LearnerTable>(window, "table") &&
                Part<LearnerTable>(window, "table")->isAncestorOf(editor));
        // End drops any selection and places the cursor last, so the 5 is added to 25. Typing over
        // a selected text would leave only 5.
        Press(Qt::Key_End);
        Type(QStringLiteral("5"));
        Press(Qt::Key_Return);
        QCOMPARE(CellText(*Part<LearnerTable>(window, "table"), 0, LearnerTable::kDividend),
                 QStringLiteral("255"));
        QCOMPARE(QApplication::activeWindow(), window);
    }

    void a_right_working_and_answer_typed_on_the_keyboard_alone_is_right() {
        Type(QStringLiteral("255"));
        Press(Qt::Key_Tab);
        Type(QStringLiteral("8"));
        SelfCheckWindow* window = OpenWithF2();
        QVERIFY(window);
        // Tab and Enter both move on; a new row appears as each is written in.
        TypeRow(kRight255In8[0]);
        for (const QString& cell : kRight255In8[1]) {
            Type(cell);
            Press(Qt::Key_Return);
        }
        TypeRow(kRight255In8[2]);
        // Three written rows and the empty one that follows them. The new row comes with its
        // divisor already in place.
        QCOMPARE(Part<LearnerTable>(window, "table")->rowCount(), 4);
        QCOMPARE(CellText(*Part<LearnerTable>(window, "table"), 3, LearnerTable::kDivisor),
                 QStringLiteral("8"));
        // Tab in the empty last row leaves the table for the answer.
        Press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Part<toolkit::Edit>(window, "answer"));
        Type(QStringLiteral("377"));
        Press(Qt::Key_Return);
        QCOMPARE(Part<toolkit::Label>(window, "verdict")->text(),
                 QStringLiteral("Правильно! Розв'язано: 1 з 1"));
        // The check looks past the empty last row: it neither objects to it nor removes it.
        QCOMPARE(Part<LearnerTable>(window, "table")->rowCount(), 4);
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < LearnerTable::kColumnCount; ++column) {
                // The expected rows lack the divisor, so columns after it are shifted by one:
                // table column 2 is entry 1 and column 4 is entry 3, while column 0 stays entry 0.
                QCOMPARE(
                    CellText(*Part<LearnerTable>(window, "table"), row, column),
                    column == LearnerTable::kDivisor
                        ? QStringLiteral("8")
                        : kRight255In8[row][column > LearnerTable::kDivisor ? column - 1 : column]);
            }
        }
    }

    void ctrl_enter_checks_from_anywhere_and_counts_a_cell_still_being_edited_data() {
        QTest::addColumn<Qt::Key>("key");
        // Qt reports the main Enter key and the one on the number pad as different keys, so both
        // are tried.
        QTest::newRow("ctrl-return") << Qt::Key_Return;
        QTest::newRow("ctrl-enter") << Qt::Key_Enter;
    }

    void ctrl_enter_checks_from_anywhere_and_counts_a_cell_still_being_edited() {
        QFETCH(Qt::Key, key);
        SelfCheckWindow* window = OpenOn(255, 8);
        QVERIFY(window);
        TypeRow(kRight255In8[0]);
        TypeRow(kRight255In8[1]);
        // The third row is typed without its last digit; the Tab after the remainder has already
        // opened the digit cell.
        TypeRow({"3", "0", "3"});
        // The last digit is still in its editor when the check runs.
        Type(QStringLiteral("3"));
        // The focus lies in the cell editor and not on the table, which proves that the digit has
        // not been stored yet.
        QVERIFY(QApplication::focusWidget() != Part<LearnerTable>(window, "table"));
        Press(key, Qt::ControlModifier);
        // The digit must reach the table before the working is judged, otherwise the row would be
        // checked as incomplete.
        QCOMPARE(CellText(*Part<LearnerTable>(window, "table"), 2, LearnerTable::kDigit),
                 QStringLiteral("3"));
        // With the table right and the answer empty the verdict asks for the answer and does not
        // report the task as solved.
        QCOMPARE(Part<toolkit::Label>(window, "verdict")->text(),
                 QStringLiteral("Ділення правильні. Тепер запишіть відповідь у поле «Відповідь»."));
        // And from a button, with the answer now written.
        Part<toolkit::Edit>(window, "answer")->setFocus();
        Type(QStringLiteral("377"));
        // Enter alone on this button would draw a new task. With Ctrl it must check instead and
        // leave the task as it is.
        Part<toolkit::Button>(window, "newTask")->setFocus();
        Press(key, Qt::ControlModifier);
        QCOMPARE(Part<toolkit::Label>(window, "verdict")->text(),
                 QStringLiteral("Правильно! Розв'язано: 1 з 1"));
    }

    void a_wrong_quotient_in_row_2_takes_the_focus_and_is_marked() {
        SelfCheckWindow* window = OpenOn(255, 8);
        QVERIFY(window);
        TypeRow(kRight255In8[0]);
        // 31 divided by 8 is 3 with 7 left over, so 4 is wrong while the other cells of the row
        // are right. Rows are counted from 1 in messages and from 0 in the code: row 2 is index 1.
        TypeRow({"31", "4", "7", "7"});
        TypeRow(kRight255In8[2]);
        Part<toolkit::Edit>(window, "answer")->setFocus();
        Type(QStringLiteral("377"));
        Press(Qt::Key_Return, Qt::ControlModifier);

        LearnerTable& table = *Part<LearnerTable>(window, "table");
        const QString message = Part<toolkit::Label>(window, "verdict")->text();
        QVERIFY2(message.startsWith(QStringLiteral("Рядок 2, «Частка»: ")), qPrintable(message));
        QCOMPARE(QApplication::focusWidget(), &table);
        QCOMPARE(table.currentRow(), 1);
        QCOMPARE(table.currentColumn(), int(LearnerTable::kQuotient));
        for (int row = 0; row < table.rowCount(); ++row) {
            for (int column = 0; column < LearnerTable::kColumnCount; ++column) {
                // The whole table is walked, so a second mark left anywhere would fail as well.
                QCOMPARE(table.IsMarked(row, column),
                         row == 1 && column == LearnerTable::kQuotient);
            }
        }
        // The message is attached to the cell too, so a screen reader gives the reason when the
        // cell is reached.
        QCOMPARE(table.item(1, LearnerTable::kQuotient)->data(Qt::AccessibleDescriptionRole),
                 QVariant(message));
        // The cell typed last is no longer selected, so that only the marked one looks marked.
        QCOMPARE(table.selectedItems(),
                 QList<QTableWidgetItem*>{table.item(1, LearnerTable::kQuotient)});
        // The answer is right, but the table comes first and the answer is not marked.
        QVERIFY(Part<toolkit::Edit>(window, "answer")->actions().isEmpty());

        // On screen: a red frame and a mark in that cell, none in the cell beside it.
        table.clearSelection();
        const QImage shown = table.viewport()->grab().toImage();
        const qreal ratio = shown.devicePixelRatio();
        // The grabbed image is in device pixels while the table reports its cells in
        // device-independent ones, so position and size are multiplied by the ratio before pixels
        // are counted.
        const auto pixels = [&](int row, int column) {
            const QRect cell = table.visualItemRect(table.item(row, column));
            return QRect((cell.topLeft() * ratio), cell.size() * ratio);
        };
        const QRect marked = pixels(1, LearnerTable::kQuotient);
        // More red pixels than the cell is wide is more than a single line of the frame would
        // give, so a stray red dot or one edge does not pass.
        QVERIFY(RedPixels(shown, marked) > marked.width());
        QCOMPARE(RedPixels(shown, pixels(1, LearnerTable::kRemainder)), 0);
        QCOMPARE(RedPixels(shown, pixels(0, LearnerTable::kQuotient)), 0);

        // Writing the right quotient clears the mark; checking again finds everything right.
        Type(QStringLiteral("3"));
        Press(Qt::Key_Tab);
        QCOMPARE(CellText(table, 1, LearnerTable::kQuotient), QStringLiteral("3"));
        QVERIFY(!table.IsMarked(1, LearnerTable::kQuotient));
        // Tab has opened the remainder beside it. Its unchanged 7 is still in an editor when the
        // check runs and has to count as written.
        Press(Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(Part<toolkit::Label>(window, "verdict")->text(),
                 QStringLiteral("Правильно! Розв'язано: 1 з 1"));
    }

    void a_wrong_answer_takes_the_focus_and_is_marked_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("says");
        QTest::addColumn<QString>("selected");
        // The remainders from the top are 7, 7 and 3, so 773 is the answer read in the wrong
        // direction. The whole text is selected, ready to be replaced.
        QTest::newRow("read-top-down") << "773" << QStringLiteral("знизу вгору") << "773";
        // Base 8 has no digit 9. The second character is at fault, so it alone is selected.
        QTest::newRow("digit-too-large") << "397" << QStringLiteral("Символ 2") << "9";
        // 367 in base 8 is 3 * 64 + 6 * 8 + 7 = 247. The digits are allowed but the value is
        // wrong, and the message gives both values.
        QTest::newRow("wrong-value") << "367" << QStringLiteral("247, а не 255") << "367";
    }

    void a_wrong_answer_takes_the_focus_and_is_marked() {
        QFETCH(QString, answer);
        QFETCH(QString, says);
        QFETCH(QString, selected);
        SelfCheckWindow* window = OpenOn(255, 8);
        QVERIFY(window);
        // Nothing has been written in the table, so one Tab leaves it for the answer.
        Press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Part<toolkit::Edit>(window, "answer"));
        Type(answer);
        Press(Qt::Key_Return);
        const QString message = Part<toolkit::Label>(window, "verdict")->text();
        QVERIFY2(message.contains(says), qPrintable(message));
        // A verdict on a wrong answer must explain the mistake without giving the right digits
        // away.
        QVERIFY(!message.contains(QLatin1String("377")));
        QCOMPARE(QApplication::focusWidget(), Part<toolkit::Edit>(window, "answer"));
        QCOMPARE(Part<toolkit::Edit>(window, "answer")->selectedText(), selected);
        // Exactly one action: the mark must be there and must not be added twice.
        QCOMPARE(Part<toolkit::Edit>(window, "answer")->actions().size(), 1);
        QCOMPARE(Part<toolkit::Edit>(window, "answer")->accessibleDescription(), message);
        // Typing into the answer takes the old mark away.
        Press(Qt::Key_End);
        Type(QStringLiteral("0"));
        QVERIFY(Part<toolkit::Edit>(window, "answer")->actions().isEmpty());
    }

    // Qt's pixmap cache keeps a key for every icon drawn: a new icon for each mark grew the
    // program by more than a kilobyte a check.
    void every_wrong_answer_is_marked_with_the_same_icon() {
        SelfCheckWindow* window = OpenOn(255, 8);
        QVERIFY(window);
        // 1234 in base 8 is 668, not 255, so each of the three checks finds the same mistake and
        // has to mark it.
        Part<toolkit::Edit>(window, "answer")->SetText(QStringLiteral("1234"));
        QList<qint64> icons;
        for (int check = 0; check < 3; ++check) {
            QTest::mouseClick(Part<toolkit::Button>(window, "check"), Qt::LeftButton);
            QCOMPARE(Part<toolkit::Edit>(window, "answer")->actions().size(), 1);
            const QIcon icon =
                Part<toolkit::Edit>(window, "answer")->actions().constFirst()->icon();
            QVERIFY(!icon.isNull());
            // The cache key identifies the icon's data: copies of one icon share it, while an icon
            // built anew gets another.
            icons << icon.cacheKey();
        }
        // The expected list is the first key three times, so a single new icon in any round fails.
        QCOMPARE(icons, QList<qint64>(3, icons.constFirst()));
    }

    void the_table_stops_growing_at_its_most_rows_and_says_so() {
        SelfCheckWindow* window = OpenOn(255, 8);
        QVERIFY(window);
        LearnerTable* table = Part<LearnerTable>(window, "table");
        QCOMPARE(QApplication::focusWidget(), table);
        // «1» and Enter in every cell, as far as the keyboard stays in the table.
        int keys = 0;
        while (table->isAncestorOf(QApplication::focusWidget()) ||
               QApplication::focusWidget() == table) {
            // A guard against an endless loop. Four cells to write in 36 rows take 144 turns, and
            // the limit of 4 * 5 * 36 = 720 leaves ample room above that.
            QVERIFY2(++keys < 4 * 5 * LearnerTable::kMostRows, "the table never let go");
            Type(QStringLiteral("1"));
            Press(Qt::Key_Return);
        }
        QCOMPARE(table->rowCount(), LearnerTable::kMostRows);
        // The last row must be filled to its end before the focus leaves, so the limit costs the
        // learner no cell.
        QCOMPARE(CellText(*table, LearnerTable::kMostRows - 1, LearnerTable::kDigit),
                 QStringLiteral("1"));
        const QString said = QStringLiteral(
            "У таблиці не більше 36 рядків: жодному переведенню більше не потрібно.");
        QCOMPARE(Part<toolkit::Label>(window, "verdict")->text(), said);
        // The limit is announced through the verdict's accessible description as well, so it is
        // not merely shown.
        QCOMPARE(Part<toolkit::Label>(window, "verdict")->accessibleDescription(), said);
        QCOMPARE(QApplication::focusWidget(), Part<toolkit::Edit>(window, "answer"));
    }

    void a_new_task_at_each_level_lies_in_its_range_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("lowest");
        QTest::addColumn<int>("highest");
        QTest::addColumn<QList<int>>("bases");
        // No task is into base 10, which would ask nothing.
        QList<int> easy, medium, hard;
        for (int base = 2; base <= 36; ++base) {
            if (base != 10) {
                (base <= 9 ? easy : medium) << base;
            }
        }
        // The first six of those are 11 to 16. With the easy bases in front this makes the medium
        // list of 14 bases.
        medium = easy + medium.mid(0, 6);
        for (int base = 2; base <= 36; ++base) {
            if (base != 10) {
                hard << base;
            }
        }
        // The negative bases from -10 to -2 belong to the hard level alone, which then has 34 + 9
        // = 43 bases.
        for (int base = -10; base <= -2; ++base) {
            hard << base;
        }
        QTest::newRow("easy") << 0 << 2 << 255 << easy;
        QTest::newRow("medium") << 1 << 2 << 4095 << medium;
        QTest::newRow("hard") << 2 << -9999 << 99999 << hard;
    }

    void a_new_task_at_each_level_lies_in_its_range() {
        QFETCH(int, level);
        QFETCH(int, lowest);
        QFETCH(int, highest);
        QFETCH(QList<int>, bases);
        SelfCheckWindow* window = OpenOn(255, 8);
        QVERIFY(window);
        // A fixed seed makes the draws repeatable. This matters for the last checks, which need
        // every base to have turned up within 400 draws.
        window->SetSeed(20261224);
        Part<QComboBox>(window, "level")->setCurrentIndex(level);
        QCOMPARE(Part<QComboBox>(window, "level")->currentText(),
                 (QStringList{"Легкий", "Середній", "Складний"}[level]));
        std::set<int> basesSeen;
        bool negativeSeen = false;
        // The task that is open at first, so that the very first draw is compared with it too.
        std::pair<int, int> previous{255, 8};
        for (int draw = 0; draw < 400; ++draw) {
            Part<toolkit::Button>(window, "newTask")->setFocus();
            Press(Qt::Key_Return);
            const std::pair<int, int> task{window->Number(), window->Base()};
            QVERIFY2(task.first >= lowest && task.first <= highest,
                     qPrintable(QString::number(task.first)));
            QVERIFY2(bases.contains(task.second), qPrintable(QString::number(task.second)));
            // A press of the button must visibly give another task, so the number and the base
            // together may not repeat from one draw to the next.
            QVERIFY(task != previous);
            QCOMPARE(Part<toolkit::Label>(window, "task")->text(),
                     QStringLiteral("Переведіть %1 у систему числення з основою %2.")
                         .arg(task.first)
                         .arg(task.second));
            QCOMPARE(Part<LearnerTable>(window, "table")->rowCount(), 1);
            basesSeen.insert(task.second);
            negativeSeen = negativeSeen || task.first < 0;
            previous = task;
        }
        // Every base of the level comes up, and the hard level's negative numbers too.
        QCOMPARE(int(basesSeen.size()), int(bases.size()));
        QCOMPARE(negativeSeen, lowest < 0);
    }

    void the_same_seed_gives_the_same_tasks() {
        const auto draw = [](SelfCheckWindow& window) {
            // Seeding is part of the draw, so both windows start from the same point whatever they
            // drew while being built.
            window.SetSeed(7);
            QList<std::pair<int, int>> tasks;
            for (int i = 0; i < 20; ++i) {
                window.NewTask();
                tasks << std::pair{window.Number(), window.Base()};
            }
            return tasks;
        };
        // Both windows live on the stack with the form as parent. They end with this test, before
        // cleanup destroys the form, and take themselves off its list of children.
        SelfCheckWindow first(form_.get());
        SelfCheckWindow second(form_.get());
        QCOMPARE(draw(first), draw(second));
    }

    void show_solution_opens_the_explanation_and_the_task_no_longer_counts() {
        SelfCheckWindow* window = OpenOn(-100, -3);
        QVERIFY(window);
        Part<toolkit::Button>(window, "solution")->setFocus();
        Press(Qt::Key_Return);
        QWidget* explanation = nullptr;
        QTRY_VERIFY(
            (explanation = ShownWindowTitled(QStringLiteral("Пояснення: -100 → система -3"))));
        // Both titles contain the task, so the test makes sure that the window it found is not the
        // self-check itself.
        QVERIFY(explanation != window);
        // A right answer now is copied from the working, not solved.
        window->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), window);
        Part<toolkit::Edit>(window, "answer")->setFocus();
        // The digits are weighted by -243, 81, -27, 9, -3 and 1: -243 + 162 - 27 + 9 - 3 + 2 =
        // -100.
        Type(QStringLiteral("121112"));
        Press(Qt::Key_Return);
        // The answer is still called right and the task enters the total, but it is not credited
        // as solved.
        QCOMPARE(Part<toolkit::Label>(window, "verdict")->text(),
                 QStringLiteral("Правильно! Розв'язано: 0 з 1"));
        // The next task counts again.
        window->SetTask(5, 2);
        Part<toolkit::Edit>(window, "answer")->setFocus();
        Type(QStringLiteral("101"));
        Press(Qt::Key_Return);
        QCOMPARE(Part<toolkit::Label>(window, "verdict")->text(),
                 QStringLiteral("Правильно! Розв'язано: 1 з 2"));
    }

    void the_explanations_button_opens_the_self_check_on_the_fields_task() {
        form_->Edit1->SetText(QStringLiteral("255"));
        form_->Edit3->SetText(QStringLiteral("8"));
        form_->ShowExplanation();
        QWidget* explanation = nullptr;
        QTRY_VERIFY((explanation = ShownWindowTitled(QStringLiteral("Пояснення"))));
        // Opening the explanation must not create the self-check by itself, so the window found
        // after the click comes from the button.
        QVERIFY(!form_->findChild<SelfCheckWindow*>());
        auto* button = explanation->findChild<QAbstractButton*>(QStringLiteral("selfCheck"));
        QVERIFY(button);
        QCOMPARE(button->text(), QStringLiteral("Перевір себе"));
        QTest::mouseClick(button, Qt::LeftButton);
        SelfCheckWindow* window = nullptr;
        QTRY_VERIFY((window = form_->findChild<SelfCheckWindow*>()) && window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Перевір себе: 255 → система 8"));
    }

    // A task typed into the explanation is practised as it stands, and its solution goes back
    // to the explanation's row, not to the main window's trace.
    void the_explanations_own_task_is_practised_and_its_solution_explained_there() {
        form_->ShowExplanation();
        QWidget* explanation = nullptr;
        QTRY_VERIFY((explanation = ShownWindowTitled(QStringLiteral("Пояснення"))));
        // A short way to the explanation's own task fields, which are looked up afresh on each use
        // by their object names.
        const auto field = [explanation](const char* name) {
            return explanation->findChild<QLineEdit*>(QLatin1String(name));
        };
        QVERIFY(field("taskNumber") && field("taskFromBase") && field("taskToBase"));
        field("taskNumber")->setText(QStringLiteral("377"));
        field("taskFromBase")->setText(QStringLiteral("8"));
        field("taskToBase")->setText(QStringLiteral("10"));
        // The title follows the fields with a delay or in steps, as they are filled one after
        // another, so the test waits until all three have been taken up before it presses the
        // button.
        QTRY_COMPARE(explanation->windowTitle(),
                     QStringLiteral("Пояснення: 377 (система 8) → система 10"));
        QTest::mouseClick(explanation->findChild<QAbstractButton*>(QStringLiteral("selfCheck")),
                          Qt::LeftButton);
        SelfCheckWindow* window = nullptr;
        QTRY_VERIFY((window = form_->findChild<SelfCheckWindow*>()) && window->isVisible());
        QCOMPARE(window->windowTitle(),
                 QStringLiteral("Перевір себе: 377 (система 8) → система 10"));

        // The explanation moves on to another task; «Показати розв'язок» brings this one back.
        field("taskToBase")->setText(QStringLiteral("2"));
        QTRY_VERIFY(explanation->windowTitle() !=
                    QStringLiteral("Пояснення: 377 (система 8) → система 10"));
        window->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), window);
        Part<toolkit::Button>(window, "solution")->setFocus();
        Press(Qt::Key_Return);
        QTRY_COMPARE(explanation->windowTitle(),
                     QStringLiteral("Пояснення: 377 (система 8) → система 10"));
        QCOMPARE(field("taskNumber")->text(), QStringLiteral("377"));
        // The main window's trace is still empty, which shows that the solution did not pass
        // through its fields and its conversion.
        QVERIFY(form_->Memo1->toPlainText().isEmpty());
    }

    void the_verdict_message_is_its_accessible_text() {
        SelfCheckWindow* window = OpenOn(255, 8);
        QVERIFY(window);
        QLabel* verdict = Part<toolkit::Label>(window, "verdict");
        // The verdict is read here through the interface that assistive tools use, and not through
        // the label's own methods.
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(verdict);
        QVERIFY(read);
        QAccessibleTextInterface* text = read->textInterface();
        QVERIFY(text);
        Press(Qt::Key_Tab);
        Type(QStringLiteral("773"));
        Press(Qt::Key_Return);
        QVERIFY(verdict->text().contains(QStringLiteral("знизу вгору")));
        // The count is compared first, because the next line uses it as the end of the range to
        // read.
        QCOMPARE(text->characterCount(), verdict->text().size());
        QCOMPARE(text->text(0, text->characterCount()), verdict->text());
        QCOMPARE(read->text(QAccessible::Value), verdict->text());
        // The name stays a fixed heading while the message is the value, so a reader can tell what
        // the text is before hearing it.
        QCOMPARE(read->text(QAccessible::Name), QStringLiteral("Висновок"));
        QCOMPARE(read->role(), QAccessible::StaticText);
    }

    void the_verdict_is_read_out_and_announced_on_every_check() {
        SelfCheckWindow* window = OpenOn(255, 8);
        QVERIFY(window);
        QLabel* verdict = Part<toolkit::Label>(window, "verdict");
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(verdict);
        QVERIFY(read);
        QCOMPARE(read->text(QAccessible::Name), QStringLiteral("Висновок"));
        // Opening the window may already have caused events for the verdict, so the list is
        // emptied and the count below starts from the first check.
        Heard().clear();
        Press(Qt::Key_Tab);
        Type(QStringLiteral("773"));
        Press(Qt::Key_Return);
        QVERIFY(read->text(QAccessible::Description).contains(QStringLiteral("знизу вгору")));
        QCOMPARE(read->text(QAccessible::Description), verdict->text());
        QCOMPARE(TimesHeard(QAccessible::DescriptionChanged, verdict), 1);
        // The same verdict again is announced again.
        Press(Qt::Key_Return);
        // The text is the same as before, so an announcement made only on a change would be
        // missing here and the second check would seem to do nothing.
        QCOMPARE(TimesHeard(QAccessible::DescriptionChanged, verdict), 2);

        QAccessibleInterface* table =
            QAccessible::queryAccessibleInterface(Part<LearnerTable>(window, "table"));
        // The table interface is what gives a reader rows, columns and headers; without it the
        // cells could be read only one by one and without context.
        QVERIFY(table && table->tableInterface());
        QCOMPARE(table->role(), QAccessible::Table);
        QCOMPARE(table->text(QAccessible::Name), QStringLiteral("Таблиця ділення"));
        QCOMPARE(table->tableInterface()->columnCount(), 5);
        QStringList headers;
        for (int column = 0; column < 5; ++column) {
            headers << table->tableInterface()->columnDescription(column);
        }
        QCOMPARE(headers, (QStringList{"Ділене", "Дільник", "Частка", "Остача", "Цифра"}));
        QCOMPARE(QAccessible::queryAccessibleInterface(window)->role(), QAccessible::Window);
    }

    void exit_with_the_self_check_open_ends_the_program_data() {
        QTest::addColumn<bool>("exitButton");
        QTest::newRow("exit-button") << true;
        QTest::newRow("closed-by-the-window-system") << false;
    }

    void exit_with_the_self_check_open_ends_the_program() {
        QFETCH(bool, exitButton);
        SelfCheckWindow* window = OpenOn(255, 8);
        QVERIFY(window);
        // The spy is set up after the window is open and before anything is closed, so it counts
        // just the closing under test.
        QSignalSpy lastWindowClosed(qApp, &QGuiApplication::lastWindowClosed);
        QTimer deadline;
        deadline.setSingleShot(true);
        // If the program does not end by itself, this stops the event loop after ten seconds with
        // code 1. The comparison with 0 then fails and the run does not hang.
        connect(&deadline, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
        deadline.start(10000);
        // With a delay of 0 the action runs once the event loop below has started. Done before
        // exec() it would have no loop to end.
        QTimer::singleShot(0, form_.get(), [this, exitButton] {
            if (exitButton) {
                QTest::mouseClick(form_->Button3, Qt::LeftButton);
            } else {
                // Closing the native window handle takes the route of a close asked for by the
                // window system, without the program's own Exit button.
                form_->windowHandle()->close();
            }
        });
        // The result 0 comes from an ordinary end after the last window closed, and it proves that
        // the open self-check did not hold the program up.
        QCOMPARE(QCoreApplication::exec(), 0);
        QCOMPARE(lastWindowClosed.count(), 1);
        QVERIFY(!window->isVisible());
    }

    void closing_the_self_check_leaves_the_program_running() {
        SelfCheckWindow* window = OpenOn(255, 8);
        QVERIFY(window);
        QSignalSpy lastWindowClosed(qApp, &QGuiApplication::lastWindowClosed);
        Press(Qt::Key_Escape);
        QTRY_VERIFY(!window->isVisible());
        QVERIFY(form_->isVisible());
        // The main window is still visible, so the self-check was not the last window and the
        // signal must not come.
        QCOMPARE(lastWindowClosed.count(), 0);
    }

    void each_topic_typed_on_the_keyboard_alone_is_right_data() {
        QTest::addColumn<TopicTask>("task");
        QTest::newRow("to-decimal") << ToDecimalTask();
        QTest::newRow("grouping") << GroupingTask();
        QTest::newRow("splitting") << SplittingTask();
    }

    void each_topic_typed_on_the_keyboard_alone_is_right() {
        QFETCH(TopicTask, task);
        SelfCheckWindow* window = OpenOnTask(task);
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), task.title);
        QCOMPARE(Part<toolkit::Label>(window, "task")->text(), task.text);
        LearnerTable& table = *Part<LearnerTable>(window, "table");
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(&table);
        QVERIFY(read && read->tableInterface());
        QCOMPARE(read->text(QAccessible::Name), task.tableName);
        // The headers are collected through the accessibility interface, so the comparison covers
        // what a screen reader is told about the columns.
        QStringList headers;
        for (int column = 0; column < read->tableInterface()->columnCount(); ++column) {
            headers << read->tableInterface()->columnDescription(column);
        }
        QCOMPARE(headers, task.headers);
        // One row per digit, the digit given and not to be typed over.
        if (!task.given.isEmpty()) {
            QCOMPARE(table.rowCount(), int(task.given.size()));
            for (int row = 0; row < table.rowCount(); ++row) {
                QCOMPARE(CellText(table, row, 0), task.given[row]);
                QVERIFY(!(table.item(row, 0)->flags() & Qt::ItemIsEditable));
            }
        }
        for (const QStringList& row : task.rows) {
            TypeRow(row);
        }
        // A growing table leaves its empty last row with Tab; a fixed one after its last cell.
        if (task.given.isEmpty()) {
            // For grouping this is three typed rows and the empty one added after them, so 4.
            QCOMPARE(table.rowCount(), int(task.rows.size()) + 1);
            Press(Qt::Key_Tab);
        }
        QCOMPARE(QApplication::focusWidget(), Part<toolkit::Edit>(window, "answer"));
        for (int row = 0; row < int(task.rows.size()); ++row) {
            // Where the digits are given, the typed cells begin in column 1; otherwise they begin
            // in column 0.
            const int first = task.given.isEmpty() ? 0 : 1;
            for (int column = 0; column < int(task.rows[row].size()); ++column) {
                QCOMPARE(CellText(table, row, first + column), task.rows[row][column]);
            }
        }
        Press(Qt::Key_Return, Qt::ControlModifier);
        // The answer field has the focus but is still empty, so a right table gets the topic's own
        // words asking for the answer.
        QCOMPARE(Part<toolkit::Label>(window, "verdict")->text(), WordsBeforeAnswer(task.topic));
        Type(task.answer);
        Press(Qt::Key_Return);
        const QString verdict = Part<toolkit::Label>(window, "verdict")->text();
        // Only the beginning is compared, up to the number solved; the total that follows is left
        // open.
        QVERIFY2(verdict.startsWith(QStringLiteral("Правильно! Розв'язано: 1 з")),
                 qPrintable(verdict));
    }

    void a_typical_mistake_of_each_topic_is_marked_and_focused_data() {
        QTest::addColumn<TopicTask>("task");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("says");
        QTest::addColumn<QString>("right");  // what the cell should hold; "" where the whole
                                             // table is wrong
        // Places counted from one.
        TopicTask places = ToDecimalTask();
        // Counting from one gives the digit 3 the place 3 where it should have 2. The other rows
        // are kept right, so correcting this one cell makes the whole table right.
        places.rows = {{"3", "64", "192"}, {"1", "8", "56"}, {"0", "1", "7"}};
        QTest::newRow("to-decimal-places-from-one")
            << places << 0 << 1 << QStringLiteral("Рядок 1, «Розряд»: ") << "2";
        // The power taken as its digit's product.
        TopicTask power = ToDecimalTask();
        // The last power is 8 to the power 0, which is 1. It is written as 0 here, while its
        // product 7 is left right so that the power alone is at fault.
        power.rows = {{"2", "64", "192"}, {"1", "8", "56"}, {"0", "0", "7"}};
        QTest::newRow("to-decimal-zero-power")
            << power << 2 << 2 << QStringLiteral("Рядок 3, «Степінь»: ") << "1";
        // Groups cut from the left.
        TopicTask left = GroupingTask();
        // Cut from the left, 11111111 gives 111, 111 and 11. The first group should be the short
        // one, and no single cell would repair the table, so the last column stays empty.
        left.rows = {{"111", "7"}, {"111", "7"}, {"11", "3"}};
        QTest::newRow("grouping-from-the-left")
            << left << 0 << 0 << QStringLiteral("Рядок 1, «Група»: ") << "";
        // A group without its zeros in the middle of the number.
        TopicTask shortGroup = SplittingTask();
        // The digit 1 needs 001. The column is 1 because column 0 holds the given digit.
        shortGroup.rows = {{"111"}, {"1"}, {"111"}};
        QTest::newRow("splitting-short-group")
            << shortGroup << 1 << 1 << QStringLiteral("Рядок 2, «Група»: ") << "001";
    }

    void a_typical_mistake_of_each_topic_is_marked_and_focused() {
        QFETCH(TopicTask, task);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, says);
        QFETCH(QString, right);
        SelfCheckWindow* window = OpenOnTask(task);
        QVERIFY(window);
        for (const QStringList& cells : task.rows) {
            TypeRow(cells);
        }
        // The right answer is filled in as well, which shows that a mistake in the table is
        // reported before the answer is looked at.
        Part<toolkit::Edit>(window, "answer")->setFocus();
        Type(task.answer);
        Press(Qt::Key_Return, Qt::ControlModifier);

        LearnerTable& table = *Part<LearnerTable>(window, "table");
        const QString message = Part<toolkit::Label>(window, "verdict")->text();
        QVERIFY2(message.startsWith(says), qPrintable(message));
        QVERIFY2(!message.contains(task.answer), qPrintable(message));
        QCOMPARE(QApplication::focusWidget(), &table);
        QCOMPARE(table.currentRow(), row);
        QCOMPARE(table.currentColumn(), column);
        for (int r = 0; r < table.rowCount(); ++r) {
            for (int c = 0; c < table.columnCount(); ++c) {
                // One mark in the whole table, even for groups cut from the left, where later rows
                // are wrong too: the first mistake is the one shown.
                QCOMPARE(table.IsMarked(r, c), r == row && c == column);
            }
        }
        QCOMPARE(table.item(row, column)->data(Qt::AccessibleDescriptionRole), QVariant(message));
        QVERIFY(Part<toolkit::Edit>(window, "answer")->actions().isEmpty());
        // The selection's highlight is removed so that the red counted below belongs to the mark.
        table.clearSelection();
        const QImage shown = table.viewport()->grab().toImage();
        const qreal ratio = shown.devicePixelRatio();
        const QRect cell = table.visualItemRect(table.item(row, column));
        // Scaled from device-independent to device pixels, since the grabbed image is measured in
        // the latter.
        const QRect marked(cell.topLeft() * ratio, cell.size() * ratio);
        QVERIFY(RedPixels(shown, marked) > marked.width());
        if (right.isEmpty()) {
            return;
        }
        // Writing the right cell over the wrong one makes the whole working right.
        Type(right);
        Press(Qt::Key_Tab);
        QVERIFY(!table.IsMarked(row, column));
        Press(Qt::Key_Return, Qt::ControlModifier);
        const QString verdict = Part<toolkit::Label>(window, "verdict")->text();
        QVERIFY2(verdict.startsWith(QStringLiteral("Правильно!")), qPrintable(verdict));
    }

    void the_topic_is_kept_while_the_program_runs() {
        SelfCheckWindow* window = OpenOn(255, 8);
        QVERIFY(window);
        auto* topic = Part<QComboBox>(window, "topic");
        QCOMPARE(topic->accessibleName(), QStringLiteral("Тема"));
        QStringList topics;
        for (int index = 0; index < topic->count(); ++index) {
            topics << topic->itemText(index);
        }
        QCOMPARE(topics, (QStringList{"З десяткової", "У десяткову", "Групами"}));
        // The keyboard chooses the topic and the level and draws a task.
        Part<toolkit::Button>(window, "newTask")->setFocus();
        // Backwards from the button the order is level, then topic. The test walks it with the
        // keyboard to show that both choices can be reached without a mouse.
        Press(Qt::Key_Tab, Qt::ShiftModifier);
        Press(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), topic);
        Press(Qt::Key_Down);
        QCOMPARE(topic->currentText(), QStringLiteral("У десяткову"));
        Press(Qt::Key_Tab);
        // One step down from the easy level gives the medium one, which is confirmed by its text
        // further on.
        Press(Qt::Key_Down);
        Press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Part<toolkit::Button>(window, "newTask"));
        Press(Qt::Key_Return);
        QCOMPARE(window->TaskTopic(), Topic::ToDecimal);
        QVERIFY(window->windowTitle().endsWith(QStringLiteral(") → система 10")));
        QCOMPARE(Part<LearnerTable>(window, "table")->columnCount(), 4);
        // Nothing has been typed and no cell is open, so the first Esc closes the window.
        Press(Qt::Key_Escape);
        QTRY_VERIFY(!window->isVisible());

        // F2 brings the fields' task from decimal, and the choices stay as they were.
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        form_->Edit1->setFocus();
        // The base field still holds 8 from the start of the test, so the fields now give 100 in
        // base 8. The changed number is what makes F2 take them.
        form_->Edit1->SetText(QStringLiteral("100"));
        QCOMPARE(OpenWithF2(), window);
        QCOMPARE(window->TaskTopic(), Topic::FromDecimal);
        // The list keeps what the learner chose for the next drawn task. It does not follow the
        // open task, which is from decimal here.
        QCOMPARE(topic->currentText(), QStringLiteral("У десяткову"));
        QCOMPARE(Part<QComboBox>(window, "level")->currentText(), QStringLiteral("Середній"));
        for (int draw = 0; draw < 50; ++draw) {
            window->NewTask();
            QCOMPARE(window->TaskTopic(), Topic::ToDecimal);
            QCOMPARE(window->Base(), 10);
            // The medium level's limits apply to the base the number is written in, since the
            // target is 10. Base 10 itself is left out, as it would ask nothing.
            QVERIFY(window->From() >= 2 && window->From() <= 16 && window->From() != 10);
            QVERIFY(window->Number() >= 2 && window->Number() <= 4095);
        }
        topic->setCurrentIndex(2);
        for (int draw = 0; draw < 50; ++draw) {
            window->NewTask();
            QCOMPARE(window->TaskTopic(), Topic::Groups);
            // The two bases alone have to lead back to the same topic, so a drawn pair cannot
            // belong to another kind of task.
            QCOMPARE(conversion::TopicOf(window->From(), window->Base()), Topic::Groups);
        }
    }

    // Tasks drawn at every level of every topic: a fixed table has a row for each written digit,
    // and the answer the result field would write is right.
    void every_drawn_task_gets_its_table_and_takes_its_answer() {
        SelfCheckWindow* window = OpenOn(255, 8);
        QVERIFY(window);
        window->SetSeed(2026);
        auto* answer = Part<toolkit::Edit>(window, "answer");
        // Three topics, three levels and 40 draws make 360 tasks, all repeatable because of the
        // fixed seed.
        for (int topic = 0; topic < 3; ++topic) {
            Part<QComboBox>(window, "topic")->setCurrentIndex(topic);
            for (int level = 0; level < 3; ++level) {
                Part<QComboBox>(window, "level")->setCurrentIndex(level);
                for (int draw = 0; draw < 40; ++draw) {
                    window->NewTask();
                    // The task is built again from its topic, number and bases, so the written
                    // digits and the answer come from the conversion code and are not read from
                    // the window under test.
                    const conversion::PracticeTask task = conversion::MakeTask(
                        window->TaskTopic(), window->Number(), window->From(), window->Base());
                    // The position in the list is compared with the topic's numeric value, so the
                    // entries must stay in the order of the Topic values.
                    QCOMPARE(int(window->TaskTopic()), topic);
                    // A minus sign gets no row: -377 is written with four characters but needs
                    // three rows.
                    const QString written = QString::fromStdString(task.written).remove(u'-');
                    const auto& table = *Part<LearnerTable>(window, "table");
                    // The table has its full height at once when the digits are given: into
                    // decimal, and in groups from a larger base to a smaller one, such as 8 to 2.
                    // The other tables start with one row.
                    const bool fixed = task.topic == Topic::ToDecimal ||
                                       (task.topic == Topic::Groups && task.from > task.to);
                    QCOMPARE(table.rowCount(), fixed ? int(written.size()) : 1);
                    answer->SetText(QString::fromStdString(task.answer));
                    // The check is called directly with an empty table, so a right answer must be
                    // accepted without any working.
                    window->Check();
                    const QString verdict = Part<toolkit::Label>(window, "verdict")->text();
                    QVERIFY2(verdict.startsWith(QStringLiteral("Правильно!")),
                             qPrintable(QString::fromStdString(task.text) + u' ' + verdict));
                }
            }
        }
    }

    // A task of another topic goes to the owner's hook, whoever explains it.
    void show_solution_hands_a_task_of_another_topic_to_its_hook() {
        SelfCheckWindow* window = OpenOnTask(SplittingTask());
        QVERIFY(window);
        QList<std::array<int, 3>> handed;
        // The window's hook is replaced by one that records its arguments, so the test sees what
        // is handed over without an explanation opening.
        window->OnShowTask = [&handed](int number, int from, int to) {
            handed.append({number, from, to});
        };
        Part<toolkit::Button>(window, "solution")->setFocus();
        Press(Qt::Key_Return);
        // The order is the number, the base it is written in and the base wanted. The number is
        // passed as the value 463, not as the digits 717.
        QCOMPARE(handed, (QList<std::array<int, 3>>{{463, 8, 2}}));
        Part<toolkit::Edit>(window, "answer")->setFocus();
        Type(SplittingTask().answer);
        Press(Qt::Key_Return);
        const QString verdict = Part<toolkit::Label>(window, "verdict")->text();
        // The task loses its credit as soon as the solution is asked for, even though the hook
        // here shows nothing.
        QVERIFY2(verdict.startsWith(QStringLiteral("Правильно! Розв'язано: 0 з")),
                 qPrintable(verdict));
    }

    void the_sheet_button_opens_the_task_sheets() {
        SelfCheckWindow* window = OpenOn(255, 8);
        QVERIFY(window);
        // The sheet window is made on first demand and belongs to the main window, not to the
        // self-check, which is why it is searched for in the form.
        QVERIFY(!form_->findChild<sheet::SheetWindow*>());
        auto* button = Part<toolkit::Button>(window, "sheet");
        QCOMPARE(button->text(), QStringLiteral("Аркуш завдань…"));
        button->setFocus();
        Press(Qt::Key_Return);
        sheet::SheetWindow* sheets = nullptr;
        QTRY_VERIFY((sheets = form_->findChild<sheet::SheetWindow*>()) && sheets->isVisible());
        QCOMPARE(sheets->windowTitle(), QStringLiteral("Аркуш завдань"));
        QTRY_COMPARE(QApplication::activeWindow(), sheets);
        // Esc closes the sheets alone.
        Press(Qt::Key_Escape);
        QTRY_VERIFY(!sheets->isVisible());
        QVERIFY(window->isVisible());
    }

  private:
    static QString WordsBeforeAnswer(Topic topic) {
        // Two cases are told apart, so call this for tasks into decimal or in groups. Tasks from
        // decimal have other words, which the Ctrl+Enter test compares itself.
        return topic == Topic::ToDecimal
                   ? QStringLiteral(
                         "Розряди, степені й добутки правильні. Тепер запишіть "
                         "відповідь у поле «Відповідь».")
                   : QStringLiteral(
                         "Групи правильні. Тепер запишіть відповідь у поле "
                         "«Відповідь».");
    }

    SelfCheckWindow* OpenOnTask(const TopicTask& task) {
        // This creates the window if needed and opens it on the main window's fields; with those
        // empty it draws a task, which OpenTask then replaces with the wanted one.
        form_->ShowSelfCheck();
        auto* window = form_->findChild<SelfCheckWindow*>();
        if (!window) {
            return nullptr;
        }
        window->OpenTask(task.topic, task.number, task.from, task.to);
        // Tests type right after this call, so the window must be active first. Null is returned
        // when it does not become active in time.
        if (!QTest::qWaitFor([window] { return QApplication::activeWindow() == window; })) {
            return nullptr;
        }
        return window;
    }

    SelfCheckWindow* OpenWithF2() {
        QWidget* focus = QApplication::focusWidget();
        // F2 means something else in the self-check's table, so a key sent there would test the
        // wrong thing. A test that returns to the main window has to activate it before calling
        // this.
        if (!focus || focus->window() != form_.get()) {
            qWarning("F2 must go to the main window");
            return nullptr;
        }
        QTest::keyClick(focus, Qt::Key_F2);
        // The window is looked up anew on each call, so a test can compare the result with its
        // earlier pointer to prove that the same window came back.
        auto* window = form_->findChild<SelfCheckWindow*>();
        // A window of the main window's counts as active while its owner is: wait for the
        // keyboard itself.
        if (!window ||
            !QTest::qWaitFor([window] { return QApplication::activeWindow() == window; })) {
            return nullptr;
        }
        return window;
    }

    void ClickNewTask(SelfCheckWindow* window) {
        QTest::mouseClick(Part<toolkit::Button>(window, "newTask"), Qt::LeftButton);
    }

    void CloseAndActivateTheMainWindow(SelfCheckWindow* window) {
        window->close();
        QTRY_VERIFY(!window->isVisible());
        form_->activateWindow();
        // The wait is needed because OpenWithF2 refuses to send its key until the main window has
        // the focus again.
        QTRY_COMPARE(QApplication::activeWindow(), form_.get());
    }

    // The next question box is answered with a click on this button, or with Enter.
    void AnswerTheQuestionWith(const QString& button) {
        // The button text is captured by value, since the hook runs later, when the caller's
        // string may be gone. It stays set until another replaces it or cleanup removes it.
        watcher_->WhileShown = [button](QMessageBox& box) {
            for (QAbstractButton* choice : box.buttons()) {
                // The button is found by its visible text. If no button carries it, nothing is
                // clicked and the box stays unanswered by this hook.
                if (choice->text() == button) {
                    QTest::mouseClick(choice, Qt::LeftButton);
                }
            }
        };
    }

    void AnswerTheQuestionWithEnter() {
        // The key goes to the box and not to a particular button, so it takes the default choice.
        // The tests rely on that being the one that keeps the work.
        watcher_->WhileShown = [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); };
    }

    SelfCheckWindow* OpenOn(std::int32_t number, std::int32_t base) {
        // Both fields are overwritten, so what a test left in them does not matter. The focus must
        // be in the main window, as OpenWithF2 demands.
        form_->Edit1->SetText(QString::number(number));
        form_->Edit3->SetText(QString::number(base));
        return OpenWithF2();
    }

    static QWidget* ShownWindowTitled(const QString& title) {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            // The title has to match completely, which tells the plain explanation from one that
            // has a task in its title. Hidden windows are passed over, and null lets the caller
            // keep polling.
            if (window->isVisible() && window->windowTitle() == title) {
                return window;
            }
        }
        return nullptr;
    }

    // Created once for the run and reached by all tests, so its hook and texts are reset around
    // each of them.
    std::unique_ptr<testing_support::BoxWatcher> watcher_;
    // Replaced in init and destroyed in cleanup. Pointers to its fields or to the windows it owns
    // are valid within a single test only.
    std::unique_ptr<TForm1> form_;
};

NUMBASE_GUI_TEST_MAIN(SelfCheckTest)
#include "self_check_test.moc"
