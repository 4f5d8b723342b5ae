#include "toolkit/toolkit.h"
#include "box_watcher.h"
#include "gui_test_main.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace {

// A bare form with the controls under test, in creation (and so default tab) order.
class Panel : public toolkit::Form {
  public:
    Panel() {
        resize(360, 200);
        first = new toolkit::Edit(this);
        first->setGeometry(8, 8, 120, 21);
        first->setObjectName("first");
        second = new toolkit::Edit(this);
        second->setGeometry(8, 36, 120, 21);
        second->setObjectName("second");
        memo = new toolkit::Memo(this);
        memo->setGeometry(140, 8, 200, 120);
        memo->setObjectName("memo");
        run = new toolkit::Button(this, "Run");
        run->setGeometry(8, 140, 75, 25);
        run->setObjectName("run");
        clear = new toolkit::Button(this, "Clear");
        clear->setGeometry(90, 140, 75, 25);
        clear->setObjectName("clear");
    }

    toolkit::Edit* first;
    toolkit::Edit* second;
    toolkit::Memo* memo;
    toolkit::Button* run;
    toolkit::Button* clear;
};

// Focus reasons only reach the controls of an active window.
[[nodiscard]] bool ShowActive(QWidget& form) {
    form.show();
    form.activateWindow();
    return QTest::qWaitForWindowActive(&form);
}

QStringList MemoLines(const toolkit::Memo& memo) {
    QStringList lines;
    for (int i = 0; i < memo.LineCount(); ++i) {
        lines << memo.Line(i);
    }
    return lines;
}

void Fill(toolkit::Memo& memo, int lines, int width) {
    for (int i = 0; i < lines; ++i) {
        memo.AppendLine(QString::number(i).leftJustified(width, QLatin1Char('x')));
    }
}

}  // namespace

class ToolkitTest : public QObject {
    Q_OBJECT

  public:
    enum class Action { Type, Backspace, Paste, SetText, DropLast };
    Q_ENUM(Action)
    enum class Target { Field, Memo };
    Q_ENUM(Target)
    enum class Arrival { Tab, Backtab, Program, MouseClick };
    Q_ENUM(Arrival)
    enum class Holder { Button, Field, Memo };
    Q_ENUM(Holder)
    enum class Source { ButtonClick, FieldChange };
    Q_ENUM(Source)

  private slots:
    void a_field_reports_each_change_of_its_text_once_data() {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QStringList>("seen");
        QTest::newRow("three-keystrokes")
            << "" << Action::Type << "abc" << QStringList{"a", "ab", "abc"};
        QTest::newRow("keystroke-after-text") << "12" << Action::Type << "3" << QStringList{"123"};
        QTest::newRow("backspace-key") << "12" << Action::Backspace << "" << QStringList{"1"};
        QTest::newRow("backspace-on-empty") << "" << Action::Backspace << "" << QStringList{};
        QTest::newRow("paste-is-one-change") << "" << Action::Paste << "255" << QStringList{"255"};
        QTest::newRow("program-sets-new-text") << "1" << Action::SetText << "2" << QStringList{"2"};
        QTest::newRow("program-sets-same-text") << "1" << Action::SetText << "1" << QStringList{};
        QTest::newRow("program-empties-field") << "1" << Action::SetText << "" << QStringList{""};
        QTest::newRow("drop-last-character") << "12" << Action::DropLast << "" << QStringList{"1"};
        QTest::newRow("drop-last-of-empty") << "" << Action::DropLast << "" << QStringList{};
    }
    void a_field_reports_each_change_of_its_text_once() {
        QFETCH(QString, initial);
        QFETCH(Action, action);
        QFETCH(QString, argument);
        QFETCH(QStringList, seen);
        Panel panel;
        QVERIFY(ShowActive(panel));
        toolkit::Edit& field = *panel.first;
        field.SetText(initial);
        toolkit::FocusFromProgram(&field);
        field.PutCaretAtEnd();
        QStringList texts;
        field.OnChange = [&] { texts << field.Text(); };

        switch (action) {
            case Action::Type:
                QTest::keyClicks(QApplication::focusWidget(), argument);
                break;
            case Action::Backspace:
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
                break;
            case Action::Paste:
                QGuiApplication::clipboard()->setText(argument);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
                break;
            case Action::SetText:
                field.SetText(argument);
                break;
            case Action::DropLast:
                field.DropLastCharacter();
                break;
        }
        QCOMPARE(texts, seen);
    }

    void a_handler_that_rewrites_its_field_runs_nested_at_once_data() {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("argument");
        QTest::newRow("user-keystroke") << "a" << Action::Type << "b";
        QTest::newRow("program-set-text") << "" << Action::SetText << "ab";
    }
    void a_handler_that_rewrites_its_field_runs_nested_at_once() {
        QFETCH(QString, initial);
        QFETCH(Action, action);
        QFETCH(QString, argument);
        Panel panel;
        QVERIFY(ShowActive(panel));
        toolkit::Edit& field = *panel.first;
        field.SetText(initial);
        toolkit::FocusFromProgram(&field);
        field.PutCaretAtEnd();
        QStringList log;
        field.OnChange = [&] {
            const QString entered = field.Text();
            log << "enter:" + entered;
            if (entered.size() > 1) {
                field.DropLastCharacter();
            }
            log << "leave:" + entered;
        };

        if (action == Action::Type) {
            QTest::keyClicks(QApplication::focusWidget(), argument);
        } else {
            field.SetText(argument);
        }
        QCOMPARE(log, (QStringList{"enter:ab", "enter:a", "leave:a", "leave:ab"}));
        QCOMPARE(field.Text(), "a");
    }

    void a_handler_nested_two_thousand_deep_completes() {
        constexpr int kLength = 2000;
        Panel panel;
        toolkit::Edit& field = *panel.first;
        int depth = 0;
        int deepest = 0;
        int completed = 0;
        field.OnChange = [&] {
            deepest = std::max(deepest, ++depth);
            if (!field.IsEmpty()) {
                field.DropLastCharacter();
            }
            --depth;
            ++completed;
        };
        field.SetText(QString(kLength, QLatin1Char('7')));
        QCOMPARE(deepest, kLength + 1);
        QCOMPARE(completed, kLength + 1);
        QVERIFY(field.IsEmpty());
    }

    void a_field_selects_all_only_when_reached_by_tab_or_program_data() {
        QTest::addColumn<Target>("target");
        QTest::addColumn<Arrival>("arrival");
        QTest::addColumn<bool>("selectsAll");
        QTest::newRow("field-by-tab") << Target::Field << Arrival::Tab << true;
        QTest::newRow("field-by-backtab") << Target::Field << Arrival::Backtab << true;
        QTest::newRow("field-from-program") << Target::Field << Arrival::Program << true;
        QTest::newRow("field-by-mouse-click") << Target::Field << Arrival::MouseClick << false;
        QTest::newRow("memo-by-tab") << Target::Memo << Arrival::Tab << false;
        QTest::newRow("memo-by-backtab") << Target::Memo << Arrival::Backtab << false;
        QTest::newRow("memo-from-program") << Target::Memo << Arrival::Program << false;
        QTest::newRow("memo-by-mouse-click") << Target::Memo << Arrival::MouseClick << false;
    }
    void a_field_selects_all_only_when_reached_by_tab_or_program() {
        QFETCH(Target, target);
        QFETCH(Arrival, arrival);
        QFETCH(bool, selectsAll);
        Panel panel;
        panel.second->SetText("12345678901234567890");
        panel.memo->setPlainText("first line\nsecond line\nthird line");
        QVERIFY(ShowActive(panel));
        // The memo's own scroll bars follow it in the focus chain, so its neighbours are named.
        QWidget* before = target == Target::Field ? static_cast<QWidget*>(panel.first)
                                                  : static_cast<QWidget*>(panel.second);
        QWidget* control = target == Target::Field ? static_cast<QWidget*>(panel.second)
                                                   : static_cast<QWidget*>(panel.memo);
        QWidget* after = target == Target::Field ? static_cast<QWidget*>(panel.memo)
                                                 : static_cast<QWidget*>(panel.run);
        // Inside the row's text, so that the caret has somewhere to land other than an end.
        const QPoint clickPoint = target == Target::Field ? QPoint(40, 10) : QPoint(30, 20);
        // Qt's line edit selects all on Tab only when nothing is selected: a partial selection
        // tells our select-all from Qt's.
        panel.second->setSelection(3, 4);
        QCOMPARE(panel.second->selectedText(), QStringLiteral("4567"));

        switch (arrival) {
            case Arrival::Tab:
                toolkit::FocusFromProgram(before);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                break;
            case Arrival::Backtab:
                toolkit::FocusFromProgram(after);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
                break;
            case Arrival::Program:
                toolkit::FocusFromProgram(control);
                break;
            case Arrival::MouseClick:
                QTest::mouseClick(target == Target::Field ? control : panel.memo->viewport(),
                                  Qt::LeftButton, {}, clickPoint);
                break;
        }
        QTRY_COMPARE(QApplication::focusWidget(), control);

        if (target == Target::Field) {
            toolkit::Edit& field = *panel.second;
            QCOMPARE(field.hasSelectedText(), selectsAll);
            if (selectsAll) {
                QCOMPARE(field.selectedText(), field.Text());
            }
            if (arrival == Arrival::MouseClick) {
                const int atClick = field.cursorPositionAt(clickPoint);
                QVERIFY(atClick > 0 && atClick < field.Text().size());
                QCOMPARE(field.cursorPosition(), atClick);
            }
        } else {
            QCOMPARE(panel.memo->textCursor().hasSelection(), selectsAll);
            if (arrival == Arrival::MouseClick) {
                const int atClick = panel.memo->cursorForPosition(clickPoint).position();
                QVERIFY(atClick > 0);
                QCOMPARE(panel.memo->textCursor().position(), atClick);
            }
        }
    }

    void tab_follows_the_set_order_and_skips_a_disabled_button() {
        Panel panel;
        QWidget::setTabOrder(panel.second, panel.clear);
        QWidget::setTabOrder(panel.clear, panel.run);
        QWidget::setTabOrder(panel.run, panel.memo);
        QWidget::setTabOrder(panel.memo, panel.first);
        QWidget::setTabOrder(panel.first, panel.second);
        panel.run->setEnabled(false);
        QVERIFY(ShowActive(panel));
        toolkit::FocusFromProgram(panel.second);

        QStringList visited;
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, (QStringList{"clear", "memo", "first", "second"}));
    }

    void tab_in_the_memo_moves_the_focus_instead_of_typing() {
        Panel panel;
        panel.memo->setPlainText("ab");
        QVERIFY(ShowActive(panel));
        toolkit::FocusFromProgram(panel.memo);
        panel.memo->moveCursor(QTextCursor::NextCharacter);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), panel.run);
        QCOMPARE(panel.memo->toPlainText(), "ab");
    }

    void only_enter_on_a_focused_button_runs_a_command_data() {
        QTest::addColumn<Holder>("holder");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("clicks");
        QTest::newRow("enter-on-button") << Holder::Button << int(Qt::Key_Enter) << 1;
        QTest::newRow("return-on-button") << Holder::Button << int(Qt::Key_Return) << 1;
        QTest::newRow("escape-on-button") << Holder::Button << int(Qt::Key_Escape) << 0;
        QTest::newRow("enter-in-field") << Holder::Field << int(Qt::Key_Enter) << 0;
        QTest::newRow("return-in-field") << Holder::Field << int(Qt::Key_Return) << 0;
        QTest::newRow("escape-in-field") << Holder::Field << int(Qt::Key_Escape) << 0;
        QTest::newRow("enter-in-memo") << Holder::Memo << int(Qt::Key_Enter) << 0;
        QTest::newRow("return-in-memo") << Holder::Memo << int(Qt::Key_Return) << 0;
        QTest::newRow("escape-in-memo") << Holder::Memo << int(Qt::Key_Escape) << 0;
    }
    void only_enter_on_a_focused_button_runs_a_command() {
        QFETCH(Holder, holder);
        QFETCH(int, key);
        QFETCH(int, clicks);
        Panel panel;
        int runClicks = 0;
        int clearClicks = 0;
        panel.run->OnClick = [&] { ++runClicks; };
        panel.clear->OnClick = [&] { ++clearClicks; };
        QVERIFY(ShowActive(panel));
        // Each button has had the focus: in a dialog that would leave one of them default.
        toolkit::FocusFromProgram(panel.clear);
        toolkit::FocusFromProgram(panel.run);
        if (holder == Holder::Field) {
            toolkit::FocusFromProgram(panel.first);
        } else if (holder == Holder::Memo) {
            toolkit::FocusFromProgram(panel.memo);
        }

        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCOMPARE(runClicks, clicks);
        QCOMPARE(clearClicks, 0);
        for (const toolkit::Button* button : {panel.run, panel.clear}) {
            if (!button->hasFocus()) {
                QVERIFY(!button->isDefault());
            }
        }
    }

    void no_button_is_default_even_while_it_has_the_focus() {
        Panel panel;
        QVERIFY(ShowActive(panel));
        toolkit::FocusFromProgram(panel.second);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), panel.run);
        QVERIFY(!panel.run->isDefault());
        toolkit::FocusFromProgram(panel.clear);
        QVERIFY(!panel.clear->isDefault());
        QVERIFY(!panel.run->isDefault());
    }

    void a_failure_in_a_handler_shows_the_error_box_and_the_program_goes_on_data() {
        QTest::addColumn<Source>("source");
        QTest::addColumn<bool>("standard");
        QTest::newRow("std-exception-in-click") << Source::ButtonClick << true;
        QTest::newRow("std-exception-in-change") << Source::FieldChange << true;
        QTest::newRow("int-thrown-in-click") << Source::ButtonClick << false;
        QTest::newRow("int-thrown-in-change") << Source::FieldChange << false;
    }
    void a_failure_in_a_handler_shows_the_error_box_and_the_program_goes_on() {
        QFETCH(Source, source);
        QFETCH(bool, standard);
        Panel panel;
        int runs = 0;
        const auto handler = [&runs, standard] {
            if (++runs == 1) {
                if (standard) {
                    throw std::runtime_error("boom");
                }
                throw 42;
            }
        };
        std::function<void()> act;
        QWidget* actedOn = source == Source::ButtonClick ? static_cast<QWidget*>(panel.run)
                                                         : static_cast<QWidget*>(panel.first);
        if (source == Source::ButtonClick) {
            panel.run->OnClick = handler;
            act = [&] { QTest::mouseClick(panel.run, Qt::LeftButton); };
        } else {
            panel.first->OnChange = handler;
            act = [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_5); };
        }
        QVERIFY(ShowActive(panel));
        toolkit::FocusFromProgram(panel.first);
        testing_support::BoxWatcher watcher;
        bool modalWhileShown = false;
        watcher.WhileShown = [&](QMessageBox& box) {
            modalWhileShown = QApplication::activeModalWidget() == &box;
        };

        act();
        QCOMPARE(watcher.Boxes().size(), 1);
        const testing_support::SeenBox& box = watcher.Boxes().constFirst();
        QVERIFY(modalWhileShown);
        QCOMPARE(box.title, toolkit::ApplicationTitle());
        QCOMPARE(toolkit::ApplicationTitle(), QCoreApplication::applicationName());
        QCOMPARE(QCoreApplication::applicationName(), "toolkit_test");
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttons, QStringList{"OK"});
        if (standard) {
            QCOMPARE(box.text, "boom.");
        } else {
            QVERIFY(box.text.size() > 1 && box.text.endsWith(QLatin1Char('.')));
        }

        // Offscreen has no window manager to hand the activation back once the box is gone.
        panel.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&panel));
        QTRY_COMPARE(QApplication::focusWidget(), actedOn);
        act();
        QCOMPARE(runs, 2);
        QCOMPARE(watcher.Boxes().size(), 1);
        if (source == Source::FieldChange) {
            QCOMPARE(panel.first->Text(), "55");
        }
        QVERIFY(!watcher.TimedOut());
    }

    void the_warning_box_is_centred_and_holds_the_caller_until_dismissed_data() {
        QTest::addColumn<bool>("formInCorner");
        QTest::newRow("over-a-form-in-the-corner") << true;
        QTest::newRow("with-no-window-open") << false;
    }
    void the_warning_box_is_centred_and_holds_the_caller_until_dismissed() {
        QFETCH(bool, formInCorner);
        Panel panel;
        if (formInCorner) {
            // Qt would centre a box over its parent; this form is far from the screen's centre.
            panel.move(0, 0);
            QVERIFY(ShowActive(panel));
        }
        const QString message = "Line one\n\rline two";
        testing_support::BoxWatcher watcher;
        QStringList log;
        bool modalWhileShown = false;
        watcher.WhileShown = [&](QMessageBox& box) {
            log << "shown";
            modalWhileShown = QApplication::activeModalWidget() == &box;
        };

        toolkit::ShowWarning(message);
        log << "returned";
        QCOMPARE(log, (QStringList{"shown", "returned"}));
        QCOMPARE(watcher.Boxes().size(), 1);
        const testing_support::SeenBox& box = watcher.Boxes().constFirst();
        QVERIFY(modalWhileShown);
        QCOMPARE(box.title, "Warning");
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.text, message);
        QCOMPARE(box.buttons, QStringList{"OK"});
        const QPoint offset =
            box.frame.center() - QGuiApplication::primaryScreen()->availableGeometry().center();
        QVERIFY2(qAbs(offset.x()) <= 2 && qAbs(offset.y()) <= 2,
                 qPrintable(QStringLiteral("box centre is off the screen's by (%1, %2)")
                                .arg(offset.x())
                                .arg(offset.y())));
    }

    // Qt 6.4's pixmap cache keeps a key for every icon it has drawn, even once the pixmap is
    // gone: boxes that each brought an OK icon of their own would grow the program without end.
    void every_box_draws_one_and_the_same_ok_icon() {
        testing_support::BoxWatcher watcher;
        QList<qint64> icons;
        bool drawsAnIcon = false;
        watcher.WhileShown = [&](QMessageBox& box) {
            const QIcon icon = box.button(QMessageBox::Ok)->icon();
            drawsAnIcon = !icon.isNull();
            icons << icon.cacheKey();
        };
        toolkit::ShowWarning("first");
        if (!drawsAnIcon) {
            QSKIP("the platform's theme puts no icon on the OK button");
        }
        toolkit::ShowWarning("second");
        toolkit::ShowError("third");
        QCOMPARE(icons.size(), 3);
        QCOMPARE(icons.at(1), icons.at(0));
        QCOMPARE(icons.at(2), icons.at(0));
    }

    void a_carriage_return_after_a_line_feed_draws_nothing() {
        const auto shownText = [](const QString& message) {
            testing_support::BoxWatcher watcher;
            QImage image;
            watcher.WhileShown = [&](QMessageBox& box) {
                // The label on screen, whatever text the box reports.
                for (QLabel* label : box.findChildren<QLabel*>()) {
                    if (label->isVisible() && !label->text().isEmpty()) {
                        image = label->grab().toImage();
                    }
                }
            };
            toolkit::ShowWarning(message);
            return image;
        };
        const QImage withReturn = shownText("a\n\rb");
        const QImage plain = shownText("a\nb");
        QVERIFY(!plain.isNull());
        QCOMPARE(withReturn, plain);
    }

    void appended_lines_come_last_data() {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QStringList>("appended");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("into-empty-memo") << "" << QStringList{"a", "b"} << QStringList{"a", "b"};
        QTest::newRow("after-existing-lines")
            << "x\ny" << QStringList{"z"} << QStringList{"x", "y", "z"};
        QTest::newRow("blank-line-in-between")
            << "x" << QStringList{"", "z"} << QStringList{"x", "", "z"};
    }
    void appended_lines_come_last() {
        QFETCH(QString, initial);
        QFETCH(QStringList, appended);
        QFETCH(QStringList, lines);
        Panel panel;
        panel.memo->setPlainText(initial);
        for (const QString& line : appended) {
            panel.memo->AppendLine(line);
        }
        QCOMPARE(MemoLines(*panel.memo), lines);
        QCOMPARE(panel.memo->toPlainText(), lines.join(QLatin1Char('\n')));
    }

    void inserting_and_deleting_the_first_line_returns_to_the_top_data() {
        QTest::addColumn<int>("lineCount");
        QTest::addColumn<int>("lineWidth");
        QTest::newRow("three-short-lines") << 3 << 4;
        QTest::newRow("forty-lines-scrolled-down") << 40 << 4;
        QTest::newRow("forty-long-lines-scrolled-down-and-right") << 40 << 200;
    }
    void inserting_and_deleting_the_first_line_returns_to_the_top() {
        QFETCH(int, lineCount);
        QFETCH(int, lineWidth);
        Panel panel;
        QVERIFY(ShowActive(panel));
        toolkit::Memo& memo = *panel.memo;
        Fill(memo, lineCount, lineWidth);
        memo.moveCursor(QTextCursor::End);
        QScrollBar& down = *memo.verticalScrollBar();
        QScrollBar& across = *memo.horizontalScrollBar();
        down.setValue(down.maximum());
        across.setValue(across.maximum());
        // The long rows must really start away from the top and the left.
        QCOMPARE(down.value() > down.minimum(), lineCount > 10);
        QCOMPARE(across.value() > across.minimum(), lineWidth > 100);
        const QString before = memo.toPlainText();

        memo.InsertLine(0, "...");
        QCOMPARE(memo.Line(0), "...");
        QCOMPARE(memo.LineCount(), lineCount + 1);
        memo.DeleteLine(0);
        QCOMPARE(memo.toPlainText(), before);
        QCOMPARE(memo.textCursor().position(), 0);
        QTRY_COMPARE(down.value(), down.minimum());
        QTRY_COMPARE(across.value(), across.minimum());
    }

    void deleting_a_line_takes_it_and_its_line_break_data() {
        QTest::addColumn<QStringList>("initial");
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("first-of-three") << QStringList{"a", "b", "c"} << 0 << QStringList{"b", "c"};
        QTest::newRow("middle-of-three")
            << QStringList{"a", "b", "c"} << 1 << QStringList{"a", "c"};
        QTest::newRow("last-of-three") << QStringList{"a", "b", "c"} << 2 << QStringList{"a", "b"};
        QTest::newRow("only-line") << QStringList{"a"} << 0 << QStringList{};
    }
    void deleting_a_line_takes_it_and_its_line_break() {
        QFETCH(QStringList, initial);
        QFETCH(int, index);
        QFETCH(QStringList, lines);
        Panel panel;
        for (const QString& line : initial) {
            panel.memo->AppendLine(line);
        }
        panel.memo->DeleteLine(index);
        QCOMPARE(MemoLines(*panel.memo), lines);
        QCOMPARE(panel.memo->toPlainText(), lines.join(QLatin1Char('\n')));
        QCOMPARE(panel.memo->textCursor().positionInBlock(), 0);
    }

    void the_memo_shows_both_scroll_bars_and_does_not_wrap() {
        Panel panel;
        QVERIFY(ShowActive(panel));
        toolkit::Memo& memo = *panel.memo;
        QVERIFY(memo.verticalScrollBar()->isVisible());
        QVERIFY(memo.horizontalScrollBar()->isVisible());

        memo.AppendLine(QString(200, QLatin1Char('w')));
        QCOMPARE(memo.document()->blockCount(), 1);
        QCOMPARE(memo.document()->firstBlock().lineCount(), 1);
        QTRY_VERIFY(memo.horizontalScrollBar()->maximum() > 0);
        QVERIFY(memo.verticalScrollBar()->isVisible());
        QVERIFY(memo.horizontalScrollBar()->isVisible());
    }

    void the_memo_takes_typing() {
        Panel panel;
        panel.memo->AppendLine("ab");
        QVERIFY(ShowActive(panel));
        toolkit::FocusFromProgram(panel.memo);
        panel.memo->moveCursor(QTextCursor::End);

        QTest::keyClicks(QApplication::focusWidget(), "cd");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClicks(QApplication::focusWidget(), "e");
        QCOMPARE(MemoLines(*panel.memo), (QStringList{"abcd", "e"}));
    }

    // Qt leaves a window of the owner's on screen when the owner closes.
    void an_owned_window_closes_with_its_owner_and_stays_closed_when_the_owner_comes_back() {
        Panel owner;
        QVERIFY(ShowActive(owner));
        toolkit::OwnedWindow side(&owner);
        side.Open();
        QVERIFY(QTest::qWaitForWindowExposed(&side));

        owner.close();
        QVERIFY(!side.isVisible());
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        QVERIFY(!side.isVisible());
    }

    void an_owned_window_closes_on_escape() {
        Panel owner;
        QVERIFY(ShowActive(owner));
        toolkit::OwnedWindow side(&owner);
        auto* field = new toolkit::Button(&side, "Close");
        side.Open();
        QTRY_VERIFY(side.isActiveWindow());
        toolkit::FocusFromProgram(field);
        QTest::keyClick(field, Qt::Key_Escape);
        QTRY_VERIFY(!side.isVisible());
        QVERIFY(owner.isVisible());
    }

    void opening_an_owned_window_brings_it_back_from_minimised_and_active() {
        Panel owner;
        QVERIFY(ShowActive(owner));
        toolkit::OwnedWindow side(&owner);
        side.Open();
        QVERIFY(QTest::qWaitForWindowExposed(&side));
        side.setWindowState(Qt::WindowMinimized);
        owner.activateWindow();
        QTRY_VERIFY(owner.isActiveWindow());

        side.Open();
        QVERIFY(!(side.windowState() & Qt::WindowMinimized));
        QVERIFY(side.isVisible());
        QTRY_VERIFY(side.isActiveWindow());
    }

    // Frames in screen pixels; the rooms are a 1366x768 screen's available area, whole or under a
    // panel.
    void a_side_window_stands_beside_its_owner_within_the_room_data() {
        QTest::addColumn<QRect>("owner");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QRect>("room");
        QTest::addColumn<QRect>("placed");
        const QRect screen(0, 0, 1366, 768);
        QTest::newRow("right-has-room")
            << QRect(100, 100, 400, 300) << QSize(500, 400) << screen << QRect(508, 100, 500, 400);
        QTest::newRow("only-left-has-room")
            << QRect(800, 50, 400, 300) << QSize(500, 400) << screen << QRect(292, 50, 500, 400);
        QTest::newRow("owner-at-0-0-as-without-a-window-manager")
            << QRect(0, 0, 400, 300) << QSize(500, 400) << screen << QRect(408, 0, 500, 400);
        QTest::newRow("neither-side-right-has-more")
            << QRect(300, 0, 400, 300) << QSize(900, 400) << screen << QRect(466, 0, 900, 400);
        QTest::newRow("neither-side-left-has-more")
            << QRect(700, 0, 400, 300) << QSize(900, 400) << screen << QRect(0, 0, 900, 400);
        QTest::newRow("taller-than-below-the-owner")
            << QRect(100, 600, 400, 100) << QSize(500, 400) << screen << QRect(508, 368, 500, 400);
        QTest::newRow("larger-than-the-room-shrinks-to-it")
            << QRect(100, 100, 400, 300) << QSize(2000, 1000) << screen << screen;
        QTest::newRow("room-under-a-panel") << QRect(200, 0, 400, 300) << QSize(900, 800)
                                            << QRect(64, 27, 1302, 741) << QRect(466, 27, 900, 741);
        QTest::newRow("owner-off-the-room")
            << QRect(-500, -300, 400, 300) << QSize(500, 400) << screen << QRect(0, 0, 500, 400);
    }

    void a_side_window_stands_beside_its_owner_within_the_room() {
        QFETCH(QRect, owner);
        QFETCH(QSize, frame);
        QFETCH(QRect, room);
        QFETCH(QRect, placed);
        QCOMPARE(toolkit::PlacedBeside(owner, frame, room), placed);
    }
};

NUMBASE_GUI_TEST_MAIN(ToolkitTest)
#include "toolkit_test.moc"
