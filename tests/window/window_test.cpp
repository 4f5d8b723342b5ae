/*
 * Drives a real TForm1 window with simulated keys, mouse clicks and clipboard pastes, and compares
 * its fields, focus, division trace and message boxes with expected values written out in the
 * tests. A data function fills a table whose rows often hold a list of Actions; Perform() plays
 * such a list on whichever control has the focus, waiting for the window to regain it before each
 * key. Boxes recorded by the watcher become strings through Describe(), the same function that
 * Warning() and Error() use for the expected side, so both are compared as plain text. The watcher
 * lives for the whole run, while init() builds a new window for each test and cleanup() destroys
 * it. Tests therefore share no field contents, but each one relies on init() having left an active
 * window with the focus in Edit1.
 */
#include "box_watcher.h"
#include "form_controls.h"
#include "gui_test_main.h"
#include "window/form1.h"

#include <QClipboard>
#include <QFontInfo>
#include <QFontMetrics>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <memory>

namespace {

using testing_support::Control;
using testing_support::Controls;

// One thing a person does to whichever control has the focus.
struct Action {
    // The enumerators share their names with the helper functions below. Inside this struct they
    // are scoped, so Action::Type is the kind and a bare Type(...) in a test is the function that
    // builds an Action.
    enum Kind { Type, Paste, Press } kind = Type;
    QString text;
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};
using Actions = QList<Action>;

// The text is sent key by key, so the window sees each intermediate value: "12a" passes through
// "1" and "12" before the letter arrives. Characters must fit in Latin-1, because Perform()
// converts each one with toLatin1().
Action Type(const QString& text) {
    return {Action::Type, text};
}
// The whole text arrives as a single change, unlike Type(). This is the way to enter values whose
// first characters would be refused on their own, such as "-5" or "$F".
Action Paste(const QString& text) {
    return {Action::Paste, text};
}
Action Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return {Action::Press, {}, key, modifiers};
}

// Blanks are given as counts, because a run of six or thirteen blanks inside a literal is hard to
// tell from one more or less.
QString Spaces(int count) {
    return QString(count, QLatin1Char(' '));
}

// The warnings are written out here rather than taken from the window, so that a changed blank
// or character in the program shows up as a failure.
QString Message(const QString& first, const QString& second) {
    // The separator is a line feed followed by a carriage return, in that order. The comparison is
    // exact, so the usual reversed order would fail.
    return first + QStringLiteral("\n\r") + second;
}
// Expected for the number field, whenever its text is not accepted as a number, including when it
// has become empty.
const QString kW1 = Message(QStringLiteral("Веденный символ не является цифрой") + Spaces(1),
                            Spaces(6) + QStringLiteral("нужно повторить ввод !!!") + Spaces(5));
// The counterpart of kW1 for the base field. The wording and the blanks differ, so a box raised by
// the wrong field is noticed.
const QString kW2 = Message(QStringLiteral("Введенний символ не є цифрою") + Spaces(1),
                            Spaces(1) + QStringLiteral("необхідно повторити ввід !!") + Spaces(1));
// Expected when the base has the value 0 however it is written; the rows below use "0", "00" and
// "x0".
const QString kW3 = Message(Spaces(1) + QStringLiteral("Ділення на 0 недопустиме!") + Spaces(1),
                            Spaces(2) + QStringLiteral("вибираю 2-ву систему ...") + Spaces(1));
// Expected when the base is 1 or -1; the rows below use "1", "-1", "+1", " 1" and "$1". As with
// kW3, the field is then expected to hold "2".
const QString kW4 = Message(
    Spaces(1) + QStringLiteral("Вибір 1-ої системи в даному випадку неможливе!") + Spaces(1),
    Spaces(13) + QStringLiteral("вибираю 2-ву систему ...") + Spaces(11));

QString IconName(QMessageBox::Icon icon) {
    switch (icon) {
        case QMessageBox::Warning:
            return QStringLiteral("warning");
        case QMessageBox::Critical:
            return QStringLiteral("critical");
        default:
            // Other icons appear by number, so an unexpected one still yields a readable string
            // that differs from both expected names.
            return QStringLiteral("icon %1").arg(static_cast<int>(icon));
    }
}

// Folds everything that is checked about a box into one string, so a failed comparison shows all
// of it at once. Warning("x") gives: title [Warning] warning modal buttons [OK] text [x]. The
// parts are joined with + and not passed through arg(), so a percent sign in a box's text would
// stay as it is.
QString Describe(const QString& title, QMessageBox::Icon icon, const QString& text,
                 const QStringList& buttons, bool modal) {
    return QStringLiteral("title [") + title + QStringLiteral("] ") + IconName(icon) +
           (modal ? QStringLiteral(" modal") : QStringLiteral(" modeless")) +
           QStringLiteral(" buttons [") + buttons.join(QLatin1Char('|')) +
           QStringLiteral("] text [") + text + QLatin1Char(']');
}

QString Warning(const QString& text) {
    return Describe(QStringLiteral("Warning"), QMessageBox::Warning, text, {QStringLiteral("OK")},
                    true);
}

// The title is read from the application when the function is called, so this has to be used
// inside a running test and not for a constant set up before the application exists.
QString Error(const QString& text) {
    return Describe(QCoreApplication::applicationName(), QMessageBox::Critical, text,
                    {QStringLiteral("OK")}, true);
}

// A trace line built independently of the program: three columns of at least six characters.
QString Line(qint64 dividend, qint64 quotient, const QString& digit) {
    // A negative width pads on the right. Line(255, 31, "7") gives 255 and three blanks of
    // padding, two blanks between the columns, 31 padded to six, two blanks, and 7 padded to six.
    // Longer values are not cut: 2147483647 takes ten characters and pushes the next column along.
    return QStringLiteral("%1  %2  ").arg(dividend, -6).arg(quotient, -6) +
           QStringLiteral("%1").arg(digit, -6);
}

}  // namespace

// Lets a list of actions be stored in a test table and read back with QFETCH. The macro has to
// stand at global scope, which is why it comes after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Actions)

class WindowTest : public QObject {
    Q_OBJECT

  private slots:
    // One watcher for the whole run: each watcher takes over the message handler.
    void initTestCase() { watcher_ = std::make_unique<testing_support::BoxWatcher>(); }

    // A fresh window per test, shown as start-up shows it.
    void init() {
        // Clipboard and recorded boxes are emptied before the window is created, so whatever a
        // test finds there comes from its own window.
        QGuiApplication::clipboard()->clear();
        watcher_->Clear();
        form_ = std::make_unique<TForm1>();
        form_->ShowCentred();
        // Exposure comes first, then activation. Perform() sends keys to
        // QApplication::focusWidget(), which is null while no window of the application is active,
        // so a test must not start before both waits succeed.
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }

    void cleanup() {
        // The window goes before the check because a failing QVERIFY returns at once, and the old
        // window would then still be there when the next test starts.
        form_.reset();
        QVERIFY(!watcher_->TimedOut());
    }

    void cleanupTestCase() { watcher_.reset(); }

    void window_opens_empty_with_the_focus_in_the_number_field() {
        QCOMPARE(form_->windowTitle(),
                 QStringLiteral("Переведення чисел з 10-ої системи числення в довільну"));
        QCOMPARE(form_->size(), QSize(453, 187));
        // The focus arrives through events after the window is shown, so it is polled for and not
        // read once.
        QTRY_COMPARE(Focused(), QStringLiteral("Edit1"));
        // Both input fields are still empty here, so Result has nothing to convert; the other two
        // buttons need no input.
        QVERIFY(!form_->Button1->isEnabled());
        QVERIFY(form_->Button2->isEnabled());
        QVERIFY(form_->Button3->isEnabled());
        QVERIFY(form_->Memo1->verticalScrollBar()->isVisible());
        QVERIFY(form_->Memo1->horizontalScrollBar()->isVisible());
        QVERIFY(watcher_->Boxes().isEmpty());
    }

    void window_is_centred_on_the_screen_when_first_shown() {
        const QPoint screenCentre = form_->screen()->availableGeometry().center();
        const auto centred = [&] {
            // QRect::center() works in whole pixels, so a frame can be as well centred as possible
            // and still miss the screen's centre by one. The frame is used, not the client area,
            // so a title bar counts as part of the window.
            const QPoint offset = form_->frameGeometry().center() - screenCentre;
            return qAbs(offset.x()) <= 1 && qAbs(offset.y()) <= 1;
        };
        const bool offscreen = QGuiApplication::platformName() == QLatin1String("offscreen");
        // On a desktop the window manager may move the window some time after it is shown, so the
        // position is polled. The offscreen platform has no window manager, and there the position
        // must be right at the first look.
        const bool isCentred = offscreen ? centred() : QTest::qWaitFor(centred);
        // Read again after the wait, so the failure message gives the last position and not the
        // one seen first.
        const QRect frame = form_->frameGeometry();
        QVERIFY2(isCentred,
                 qPrintable(QStringLiteral("frame %1,%2 %3x%4 on a screen centred at %5,%6")
                                .arg(frame.x())
                                .arg(frame.y())
                                .arg(frame.width())
                                .arg(frame.height())
                                .arg(screenCentre.x())
                                .arg(screenCentre.y())));
    }

    void each_control_has_its_place_size_text_font_and_colour_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QPalette::ColorRole>("role");
        // No colour: the control keeps the window's own colour for that role.
        QTest::addColumn<QColor>("colour");

        const QColor navy(0, 0, 128);
        const QColor maroon(128, 0, 0);
        const QColor olive(128, 128, 0);
        const QColor red(255, 0, 0);
        // The control's field name serves both as the row's tag in the test report and as the
        // value the test uses to find the control.
        const auto row = [](const char* name, QRect geometry, const QString& text, int pixelSize,
                            bool bold, QPalette::ColorRole role, QColor colour) {
            QTest::newRow(name) << QString::fromLatin1(name) << geometry << text << pixelSize
                                << bold << role << colour;
        };
        // The role has to fit the kind of control, because each kind draws its text with its own
        // palette entry: labels use WindowText, edit fields and the trace use Text, and buttons
        // use ButtonText.
        row("Label1", {16, 7, 187, 16}, QStringLiteral("Введіть десяткове число"), 13, true,
            QPalette::WindowText, navy);
        row("Edit1", {16, 23, 249, 21}, {}, 11, true, QPalette::Text, navy);
        row("Label2", {16, 60, 197, 16}, QStringLiteral("Введіть систему числення"), 13, true,
            QPalette::WindowText, navy);
        row("Edit3", {224, 58, 41, 21}, {}, 11, true, QPalette::Text, navy);
        row("Label3", {16, 91, 182, 16}, QStringLiteral("Результат переведення"), 13, true,
            QPalette::WindowText, maroon);
        row("Edit2", {16, 107, 249, 21}, {}, 11, true, QPalette::Text, red);
        // The empty braces make an invalid QColor, which the test reads as "same as the window".
        // The three buttons are the controls without a colour of their own.
        row("Button1", {17, 144, 81, 33}, QStringLiteral("Результат"), 11, true,
            QPalette::ButtonText, {});
        row("Button2", {100, 144, 82, 33}, QStringLiteral("Чистити"), 11, true,
            QPalette::ButtonText, {});
        row("Button3", {184, 144, 81, 33}, QStringLiteral("Вихід"), 11, true, QPalette::ButtonText,
            {});
        row("Label4", {280, 8, 163, 13}, QStringLiteral("Результат послідовного ділення"), 11,
            false, QPalette::WindowText, olive);
        row("Memo1", {296, 24, 137, 153}, {}, 11, false, QPalette::Text, olive);
    }

    void each_control_has_its_place_size_text_font_and_colour() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QFETCH(int, pixelSize);
        QFETCH(bool, bold);
        QFETCH(QPalette::ColorRole, role);
        QFETCH(QColor, colour);

        // Geometry is compared relative to the parent widget, so where the window stands on the
        // screen has no effect on it.
        QWidget* control = Control(*form_, name);
        QCOMPARE(control->geometry(), geometry);
        QCOMPARE(TextOf(control), text);
        QCOMPARE(control->font().pixelSize(), pixelSize);
        QCOMPARE(control->font().bold(), bold);
        // The face actually drawn: the requested height, and Cyrillic letters it can show.
        QCOMPARE(QFontInfo(control->font()).pixelSize(), pixelSize);
        QVERIFY(QFontMetrics(control->font()).inFont(QChar(0x0416)));
        // The Active group is named explicitly. Button1 is disabled in a fresh window, and reading
        // its current group would give the greyed colour and not the one set for normal use.
        QCOMPARE(control->palette().color(QPalette::Active, role),
                 colour.isValid() ? colour : form_->palette().color(QPalette::Active, role));
    }

    void enlarging_the_window_moves_and_resizes_no_control() {
        QList<QRect> before;
        for (const auto& [name, control] : Controls(*form_)) {
            before << control->geometry();
        }
        form_->resize(760, 520);
        // The new size must have taken effect before the second set of positions is read;
        // otherwise the comparison could pass on a window that had not grown yet. The two lists
        // are compared by position and are both filled from Controls().
        QTRY_COMPARE(form_->size(), QSize(760, 520));
        QList<QRect> after;
        for (const auto& [name, control] : Controls(*form_)) {
            after << control->geometry();
        }
        QCOMPARE(after, before);
    }

    // Each order lists the stops after Edit1 and ends with Edit1 itself, so the number of Tab
    // presses for a full round equals the length of the list. A number and a base in the setup
    // enable Button1; with no setup it stays disabled and Tab must pass over it.
    void tab_moves_the_focus_round_the_controls_in_order_data() {
        QTest::addColumn<Actions>("setup");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("result-enabled")
            << Actions{Type(QStringLiteral("5")), Press(Qt::Key_Tab), Type(QStringLiteral("8"))}
            << QStringList{"Edit3", "Edit2", "Button1", "Memo1", "Button2", "Button3", "Edit1"};
        QTest::newRow("result-disabled")
            << Actions{} << QStringList{"Edit3", "Edit2", "Memo1", "Button2", "Button3", "Edit1"};
    }

    void tab_moves_the_focus_round_the_controls_in_order() {
        QFETCH(Actions, setup);
        QFETCH(QStringList, order);
        QVERIFY(Perform(setup));
        // Confirms that the setup produced the state the expected order assumes, before any stop
        // is compared.
        QCOMPARE(form_->Button1->isEnabled(), order.contains(QStringLiteral("Button1")));
        // The first setup ends in Edit3 and the second leaves the focus alone, so both rounds are
        // brought to the same starting point.
        QTest::mouseClick(form_->Edit1, Qt::LeftButton);
        QTRY_COMPARE(Focused(), QStringLiteral("Edit1"));

        QStringList forward;
        for (qsizetype i = 0; i < order.size(); ++i) {
            QVERIFY(Perform({Press(Qt::Key_Tab)}));
            forward << Focused();
        }
        QCOMPARE(forward, order);

        QStringList backward;
        for (qsizetype i = 0; i < order.size(); ++i) {
            QVERIFY(Perform({Press(Qt::Key_Tab, Qt::ShiftModifier)}));
            backward << Focused();
        }
        // Going backward from Edit1, the first stop is the last one before it and the round again
        // ends on Edit1. So the reversed list skips its first entry, Edit1, and adds it at the
        // end: Edit3, Edit2, Memo1, Button2, Button3, Edit1 becomes Button3, Button2, Memo1,
        // Edit2, Edit3, Edit1.
        QStringList reversed(order.rbegin() + 1, order.rend());
        reversed << order.last();
        QCOMPARE(backward, reversed);
        QVERIFY(watcher_->Boxes().isEmpty());
    }

    // The box counts in these rows fit a check that warns, drops the last character and then
    // checks what is left. "12a" gives one warning and "12". Once the text runs down to empty, the
    // empty text costs one more warning. Where a base is given it is entered first, so it is the
    // number that decides whether Result becomes enabled.
    void number_field_check_data() {
        QTest::addColumn<QString>("base");
        QTest::addColumn<Actions>("actions");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<bool>("resultEnabled");

        const QString none;
        const QString eight = QStringLiteral("8");
        QTest::newRow("letter-after-digits")
            << none << Actions{Type(QStringLiteral("12a"))} << QStringLiteral("12") << 2
            << QStringList{Warning(kW1)} << false;
        // The letter lands in the middle, giving "1a2". The characters go from the end, so the
        // valid 2 is lost before the letter: "1a2" warns, "1a" warns, "1" stays.
        QTest::newRow("letter-between-digits")
            << none
            << Actions{Type(QStringLiteral("12")), Press(Qt::Key_Left), Type(QStringLiteral("a"))}
            << QStringLiteral("1") << 1 << QStringList{Warning(kW1), Warning(kW1)} << false;
        // Emptying the number leaves Result enabled: the command then reports the empty text.
        QTest::newRow("deleted-down-to-empty")
            << eight << Actions{Type(QStringLiteral("7")), Press(Qt::Key_Backspace)} << QString()
            << 0 << QStringList{Warning(kW1)} << true;
        // Four warnings for three letters: "abc", "ab", "a" and then the empty text. Result stays
        // disabled, because no valid number was ever in the field.
        QTest::newRow("three-letters-pasted")
            << eight << Actions{Paste(QStringLiteral("abc"))} << QString() << 0
            << QStringList{Warning(kW1), Warning(kW1), Warning(kW1), Warning(kW1)} << false;
        // The largest value is 2147483647. The eleventh digit makes the text too large, so it
        // counts as invalid and is removed like a letter, leaving ten digits with the caret after
        // them.
        QTest::newRow("digit-beyond-the-largest-value")
            << eight << Actions{Type(QStringLiteral("21474836470"))} << QStringLiteral("2147483647")
            << 10 << QStringList{Warning(kW1)} << true;
        QTest::newRow("smallest-value-pasted")
            << eight << Actions{Paste(QStringLiteral("-2147483648"))}
            << QStringLiteral("-2147483648") << 11 << QStringList{} << true;
        // A lone minus is not a number, so it is dropped at once, and the empty field warns a
        // second time. A negative number has to be pasted, or the minus put in front of digits
        // already there, as in the next row.
        QTest::newRow("minus-into-empty-field")
            << none << Actions{Type(QStringLiteral("-"))} << QString() << 0
            << QStringList{Warning(kW1), Warning(kW1)} << false;
        // The caret stays at 1, behind the minus just typed. An accepted edit must not send it to
        // the end of the text.
        QTest::newRow("minus-in-front-of-digits")
            << none
            << Actions{Type(QStringLiteral("42")), Press(Qt::Key_Home), Type(QStringLiteral("-"))}
            << QStringLiteral("-42") << 1 << QStringList{} << false;
        QTest::newRow("hexadecimal-pasted") << eight << Actions{Paste(QStringLiteral("$F"))}
                                            << QStringLiteral("$F") << 2 << QStringList{} << true;
        // The prefix alone is not a number: a hexadecimal text is pasted, never typed.
        QTest::newRow("hexadecimal-typed-from-its-prefix")
            << none << Actions{Type(QStringLiteral("$F"))} << QString() << 0
            << QStringList{Warning(kW1), Warning(kW1), Warning(kW1), Warning(kW1)} << false;
        // Leading blanks are accepted when digits follow in the same change, and they stay in the
        // text, which puts the caret at 4. Typed singly, as in the last row, the blank is alone
        // for a moment and is refused.
        QTest::newRow("blanks-pasted-before-digits")
            << none << Actions{Paste(QStringLiteral("  42"))} << QStringLiteral("  42") << 4
            << QStringList{} << false;
        QTest::newRow("blank-typed-before-digits")
            << none << Actions{Type(QStringLiteral(" 42"))} << QStringLiteral("42") << 2
            << QStringList{Warning(kW1), Warning(kW1)} << false;
    }

    void number_field_check() {
        QFETCH(QString, base);
        QFETCH(Actions, actions);
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(QStringList, boxes);
        QFETCH(bool, resultEnabled);

        // The base is typed by going to Edit3 and back, so the actions start in an empty Edit1
        // with the base already present. Without a base, Edit3 stays empty and Result cannot
        // become enabled.
        if (!base.isEmpty()) {
            QVERIFY(
                Perform({Press(Qt::Key_Tab), Type(base), Press(Qt::Key_Tab, Qt::ShiftModifier)}));
        }
        QCOMPARE(Focused(), QStringLiteral("Edit1"));
        QVERIFY(Perform(actions));

        QCOMPARE(Seen(), boxes);
        QCOMPARE(form_->Edit1->text(), text);
        QCOMPARE(form_->Edit1->cursorPosition(), caret);
        // Setting the text after a refusal must leave a plain caret; if text stayed selected, the
        // next key would replace it.
        QVERIFY(!form_->Edit1->hasSelectedText());
        QCOMPARE(form_->Edit3->text(), base);
        QCOMPARE(form_->Button1->isEnabled(), resultEnabled);
        QCOMPARE(Focused(), QStringLiteral("Edit1"));
    }

    // Here the number is entered first and the actions run in the base field. A base of 0, 1 or -1
    // is refused with a single warning and replaced by "2", which must leave Result enabled
    // exactly when there is a number.
    void base_field_check_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<Actions>("actions");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<bool>("resultEnabled");

        const QString none;
        const QString five = QStringLiteral("5");
        const QString two = QStringLiteral("2");
        // The parameter is converted as Latin-1, which covers the signs, digits and blanks these
        // rows use.
        const auto paste = [](const char* text) {
            return Actions{Paste(QString::fromLatin1(text))};
        };
        QTest::newRow("zero-typed") << none << Actions{Type(QStringLiteral("0"))} << two
                                    << QStringList{Warning(kW3)} << false;
        // The nested run on "2" enables Result, the refusal disables it, the last step enables it.
        QTest::newRow("zero-typed-with-a-number") << five << Actions{Type(QStringLiteral("0"))}
                                                  << two << QStringList{Warning(kW3)} << true;
        QTest::newRow("one-typed") << five << Actions{Type(QStringLiteral("1"))} << two
                                   << QStringList{Warning(kW4)} << true;
        QTest::newRow("minus-one-pasted")
            << none << paste("-1") << two << QStringList{Warning(kW4)} << false;
        QTest::newRow("minus-one-pasted-with-a-number")
            << five << paste("-1") << two << QStringList{Warning(kW4)} << true;
        QTest::newRow("double-zero-pasted")
            << five << paste("00") << two << QStringList{Warning(kW3)} << true;
        QTest::newRow("plus-one-pasted")
            << five << paste("+1") << two << QStringList{Warning(kW4)} << true;
        QTest::newRow("blank-and-one-pasted")
            << five << paste(" 1") << two << QStringList{Warning(kW4)} << true;
        QTest::newRow("hexadecimal-one-pasted")
            << none << paste("$1") << two << QStringList{Warning(kW4)} << false;
        QTest::newRow("hexadecimal-zero-pasted")
            << five << paste("x0") << two << QStringList{Warning(kW3)} << true;
        // Result enabled, then the number emptied: only the refusal itself disables Result.
        const Actions emptyTheNumber{Type(QStringLiteral("8")),
                                     Press(Qt::Key_Tab, Qt::ShiftModifier),
                                     Press(Qt::Key_Backspace), Press(Qt::Key_Tab)};
        // The last Tab returns to Edit3 with its text selected, so the key replaces the 8. Were it
        // added instead, the field would hold the valid base 80 and no kW3 warning would come.
        QTest::newRow("zero-typed-over-a-base-with-the-number-emptied")
            << five << emptyTheNumber + Actions{Type(QStringLiteral("0"))} << two
            << QStringList{Warning(kW1), Warning(kW3)} << false;
        QTest::newRow("one-typed-over-a-base-with-the-number-emptied")
            << five << emptyTheNumber + Actions{Type(QStringLiteral("1"))} << two
            << QStringList{Warning(kW1), Warning(kW4)} << false;
        // Two warnings: one for "a" and one for the empty text left after it is dropped. With no
        // base, Result is disabled although a number is present.
        QTest::newRow("letter-into-empty-field")
            << five << Actions{Type(QStringLiteral("a"))} << QString()
            << QStringList{Warning(kW2), Warning(kW2)} << false;
        QTest::newRow("letter-after-a-base")
            << five << Actions{Type(QStringLiteral("8a"))} << QStringLiteral("8")
            << QStringList{Warning(kW2)} << true;
        QTest::newRow("letter-typed-over-a-base")
            << five
            << Actions{Type(QStringLiteral("8")), Press(Qt::Key_A, Qt::ControlModifier),
                       Type(QStringLiteral("a"))}
            << QString() << QStringList{Warning(kW2), Warning(kW2)} << false;
        // Emptying the base disables Result, whereas emptying the number leaves it enabled. The
        // two fields differ here, and both behaviours are tested.
        QTest::newRow("base-deleted-to-empty")
            << five
            << Actions{Type(QStringLiteral("8")), Press(Qt::Key_Home), Press(Qt::Key_Delete)}
            << QString() << QStringList{Warning(kW2)} << false;
        QTest::newRow("negative-base-pasted")
            << five << paste("-5") << QStringLiteral("-5") << QStringList{} << true;
        // Typing 16 from the left would pass through "1", which is refused and replaced by "2".
        // The row types 6, goes to the front and puts the 1 there, so the field changes straight
        // from "6" to "16". Pasting, as in the next row, avoids the step as well.
        QTest::newRow("sixteen-built-by-editing")
            << five
            << Actions{Type(QStringLiteral("6")), Press(Qt::Key_Home), Type(QStringLiteral("1"))}
            << QStringLiteral("16") << QStringList{} << true;
        QTest::newRow("sixteen-pasted")
            << five << paste("16") << QStringLiteral("16") << QStringList{} << true;
    }

    void base_field_check() {
        QFETCH(QString, number);
        QFETCH(Actions, actions);
        QFETCH(QString, text);
        QFETCH(QStringList, boxes);
        QFETCH(bool, resultEnabled);

        // An empty number types nothing, so such rows simply move on to Edit3 with Edit1
        // untouched.
        QVERIFY(Perform({Type(number), Press(Qt::Key_Tab)}));
        QCOMPARE(Focused(), QStringLiteral("Edit3"));
        QVERIFY(Perform(actions));

        QCOMPARE(Seen(), boxes);
        QCOMPARE(form_->Edit3->text(), text);
        QCOMPARE(form_->Button1->isEnabled(), resultEnabled);
        QTRY_COMPARE(Focused(), QStringLiteral("Edit3"));
    }

    // A character outside the Basic Multilingual Plane is two UTF-16 units; the check drops it
    // whole, and no box ever shows a field holding half of one.
    void a_character_outside_the_basic_plane_is_dropped_whole_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("boxes");

        // In a UTF-16 literal each of these characters becomes a pair of surrogates, so the string
        // has a length of 2. The second one is a letter, so the rows also cover a character that
        // is not a symbol.
        const QString grin = QString::fromUtf16(u"\U0001F600");
        const QString boldA = QString::fromUtf16(u"\U0001D400");
        // One warning, not two: the pair goes in a single step. Dropping one unit at a time would
        // warn again for the half that remained.
        QTest::newRow("emoji-after-digits-in-the-number")
            << "Edit1" << QStringLiteral("12") + grin << QStringLiteral("12")
            << QStringList{Warning(kW1)};
        QTest::newRow("emoji-alone-in-the-number")
            << "Edit1" << grin << QString() << QStringList{Warning(kW1), Warning(kW1)};
        // The trailing 2 goes first and the letter second, each with its own warning, which leaves
        // "1".
        QTest::newRow("letter-beyond-the-plane-between-digits-in-the-number")
            << "Edit1" << QStringLiteral("1") + boldA + QStringLiteral("2") << QStringLiteral("1")
            << QStringList{Warning(kW1), Warning(kW1)};
        QTest::newRow("emoji-after-digits-in-the-base")
            << "Edit3" << QStringLiteral("12") + grin << QStringLiteral("12")
            << QStringList{Warning(kW2)};
        QTest::newRow("emoji-alone-in-the-base")
            << "Edit3" << grin << QString() << QStringList{Warning(kW2), Warning(kW2)};
        // Each emoji costs one warning and the remaining 8 is valid, so two boxes are expected for
        // four dropped units.
        QTest::newRow("two-emoji-after-a-digit-in-the-base")
            << "Edit3" << QStringLiteral("8") + grin + grin << QStringLiteral("8")
            << QStringList{Warning(kW2), Warning(kW2)};
    }

    void a_character_outside_the_basic_plane_is_dropped_whole() {
        QFETCH(QString, field);
        QFETCH(QString, pasted);
        QFETCH(QString, text);
        QFETCH(QStringList, boxes);
        auto* edit = qobject_cast<QLineEdit*>(Control(*form_, field));
        QStringList invalid;
        // The field is inspected while a box is up, since a broken intermediate text would be gone
        // by the time the test reads the final one. Findings are collected and compared later
        // because a QVERIFY in here would leave only the lambda and not the test.
        watcher_->WhileShown = [&](QMessageBox&) {
            // The text is not valid UTF-16 when it contains one surrogate without its partner.
            if (!QStringView(edit->text()).isValidUtf16()) {
                invalid << edit->text();
            }
        };

        if (field == QLatin1String("Edit3")) {
            QVERIFY(Perform({Press(Qt::Key_Tab)}));
        }
        QCOMPARE(Focused(), field);
        // The outcome is kept in a variable so that the callback, which refers to local variables,
        // is taken off before the QVERIFY on it can return from the test.
        const bool performed = Perform({Paste(pasted)});
        watcher_->WhileShown = nullptr;
        QVERIFY(performed);

        QCOMPARE(Seen(), boxes);
        QCOMPARE(invalid, QStringList());
        QCOMPARE(edit->text(), text);
    }

    // Each line holds the dividend, the quotient and the digit, and the quotient is the next
    // line's dividend. The digits are read from the last line up: 255 / 8 = 31 rest 7, 31 / 8 = 3
    // rest 7, 3 / 8 = 0 rest 3, giving 377.
    void result_writes_every_division_step_and_the_digits_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("digits");
        QTest::addColumn<bool>("tallerThanTheView");

        // This row and the one for zero spell out their blanks in full, so the column layout is
        // also tested without going through Line().
        QTest::newRow("255-in-base-8") << QStringLiteral("255") << QStringLiteral("8")
                                       << QStringList{QStringLiteral("255     31      7     "),
                                                      QStringLiteral("31      3       7     "),
                                                      QStringLiteral("3       0       3     ")}
                                       << QStringLiteral("377") << false;
        QTest::newRow("hexadecimal-number")
            << QStringLiteral("$FF") << QStringLiteral("16")
            << QStringList{Line(255, 15, QStringLiteral("F")), Line(15, 0, QStringLiteral("F"))}
            << QStringLiteral("FF") << false;
        // Zero still produces one line and the digit 0; the division has to run once even though
        // the quotient is 0 from the start.
        QTest::newRow("zero") << QStringLiteral("0") << QStringLiteral("8")
                              << QStringList{QStringLiteral("0       0       0     ")}
                              << QStringLiteral("0") << false;
        // Division rounds toward zero, so -255 / 8 is -31 with a remainder of -7. The trace shows
        // the digit without its sign, and the minus appears once, in front of the result.
        QTest::newRow("negative-number")
            << QStringLiteral("-255") << QStringLiteral("8")
            << QStringList{Line(-255, -31, QStringLiteral("7")), Line(-31, -3, QStringLiteral("7")),
                           Line(-3, 0, QStringLiteral("3"))}
            << QStringLiteral("-377") << false;
        // With rounding toward zero, 10 / -3 = -3 rest 1, then -3 / -3 = 1 rest 0, then 1 / -3 = 0
        // rest 1. Reading upward gives 101, which is 9 + 0 + 1 = 10 in base -3.
        QTest::newRow("negative-base")
            << QStringLiteral("10") << QStringLiteral("-3")
            << QStringList{Line(10, -3, QStringLiteral("1")), Line(-3, 1, QStringLiteral("0")),
                           Line(1, 0, QStringLiteral("1"))}
            << QStringLiteral("101") << false;
        QStringList binary;
        // 2147483647 is 2 to the power 31 minus 1, so its binary form is all ones. Each halving
        // leaves an odd number until 0 is reached, so the digit is 1 in each of the 31 lines.
        for (qint64 dividend = 2147483647; dividend > 0; dividend /= 2) {
            binary << Line(dividend, dividend / 2, QStringLiteral("1"));
        }
        QTest::newRow("largest-number-in-base-2")
            << QStringLiteral("2147483647") << QStringLiteral("2") << binary << QString(31, u'1')
            << true;
    }

    void result_writes_every_division_step_and_the_digits() {
        QFETCH(QString, number);
        QFETCH(QString, base);
        QFETCH(QStringList, lines);
        QFETCH(QString, digits);
        QFETCH(bool, tallerThanTheView);

        // Both values are pasted, because "$FF", "-255" and "16" would each pass through a refused
        // text if typed from the left.
        QVERIFY(Perform({Paste(number), Press(Qt::Key_Tab), Paste(base)}));
        QVERIFY(form_->Button1->isEnabled());
        QTest::mouseClick(form_->Button1, Qt::LeftButton);

        QCOMPARE(Seen(), QStringList());
        QCOMPARE(MemoLines(), lines);
        QCOMPARE(form_->Edit2->text(), digits);
        // Converting must not rewrite the input: "$FF" stays as entered and is not turned into
        // 255.
        QCOMPARE(form_->Edit1->text(), number);
        QCOMPARE(form_->Edit3->text(), base);
        QVERIFY(form_->Button1->isEnabled());
        QTRY_COMPARE(Focused(), QStringLiteral("Memo1"));
        // A trace taller than the view is still shown from its first line, not its last.
        const QScrollBar* vertical = form_->Memo1->verticalScrollBar();
        // The scroll range is set when the text is laid out, which can follow the click, so it is
        // polled. The check also makes sure the 31-line case really overflows the view; without
        // that, the position check below would prove little.
        QTRY_COMPARE(vertical->maximum() > vertical->minimum(), tallerThanTheView);
        QCOMPARE(TraceView(), kTraceFromItsStart);
    }

    // The second run must leave its own four lines only, not seven. 255 with a 5 added is 2555:
    // 2555 / 8 = 319 rest 3, 319 / 8 = 39 rest 7, 39 / 8 = 4 rest 7, 4 / 8 = 0 rest 4, so the
    // result is 4773.
    void result_replaces_the_previous_trace() {
        QVERIFY(
            Perform({Type(QStringLiteral("255")), Press(Qt::Key_Tab), Type(QStringLiteral("8"))}));
        QTest::mouseClick(form_->Button1, Qt::LeftButton);
        QCOMPARE(MemoLines().size(), 3);

        QTest::mouseClick(form_->Edit1, Qt::LeftButton);
        // The click puts the caret wherever it lands, so End is pressed to be sure the digit is
        // added after the last one.
        QVERIFY(Perform({Press(Qt::Key_End), Type(QStringLiteral("5"))}));
        QTest::mouseClick(form_->Button1, Qt::LeftButton);

        QCOMPARE(
            MemoLines(),
            (QStringList{Line(2555, 319, QStringLiteral("3")), Line(319, 39, QStringLiteral("7")),
                         Line(39, 4, QStringLiteral("7")), Line(4, 0, QStringLiteral("4"))}));
        QCOMPARE(form_->Edit2->text(), QStringLiteral("4773"));
        QCOMPARE(Seen(), QStringList());
    }

    // Reaches the error through the one gap the rows above establish: emptying the number leaves
    // Result enabled. The click then has an empty text to convert, and the error box quotes it
    // between the apostrophes.
    void result_on_an_emptied_number_field_shows_the_error_box_and_changes_nothing() {
        QVERIFY(
            Perform({Type(QStringLiteral("5")), Press(Qt::Key_Tab), Type(QStringLiteral("8"))}));
        QTest::mouseClick(form_->Button1, Qt::LeftButton);
        QCOMPARE(form_->Edit2->text(), QStringLiteral("5"));

        QTest::mouseClick(form_->Edit1, Qt::LeftButton);
        QVERIFY(Perform({Press(Qt::Key_End), Press(Qt::Key_Backspace)}));
        QVERIFY(form_->Button1->isEnabled());
        QTest::mouseClick(form_->Button1, Qt::LeftButton);
        // An empty list performs nothing but still waits until no box is open and the window has
        // the focus back.
        QVERIFY(Perform({}));

        // Error() takes its title from this name, so an empty name would reduce the title
        // comparison to two empty strings.
        QVERIFY(!QCoreApplication::applicationName().isEmpty());
        QCOMPARE(Seen(), (QStringList{Warning(kW1),
                                      Error(QStringLiteral("'' is not a valid integer value."))}));
        // The first run's trace is gone, while the result field keeps its 5. The focus also stays
        // on Button1, where a successful run would have moved it to Memo1.
        QCOMPARE(form_->Memo1->toPlainText(), QString());
        QCOMPARE(form_->Edit2->text(), QStringLiteral("5"));
        QCOMPARE(Focused(), QStringLiteral("Button1"));
        QVERIFY(form_->Button1->isEnabled());

        // The program goes on: the next number converts as usual.
        QTest::mouseClick(form_->Edit1, Qt::LeftButton);
        QVERIFY(Perform({Type(QStringLiteral("9"))}));
        QTest::mouseClick(form_->Button1, Qt::LeftButton);
        // 9 in base 8 is 11, from 1 * 8 + 1. The box count stays at 2, so this run raised no
        // further message.
        QCOMPARE(form_->Edit2->text(), QStringLiteral("11"));
        QCOMPARE(watcher_->Boxes().size(), 2);
    }

    // Qt reports the main key and the one on the numeric keypad as different keys, so each needs
    // its own row.
    void enter_on_the_focused_result_button_converts_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::newRow("return") << Qt::Key_Return;
        QTest::newRow("keypad-enter") << Qt::Key_Enter;
    }

    void enter_on_the_focused_result_button_converts() {
        QFETCH(Qt::Key, key);
        // After the base is typed in Edit3, the first Tab goes to Edit2 and the second to Button1,
        // which is in the round because both fields are filled.
        QVERIFY(Perform({Type(QStringLiteral("255")), Press(Qt::Key_Tab), Type(QStringLiteral("8")),
                         Press(Qt::Key_Tab), Press(Qt::Key_Tab)}));
        QCOMPARE(Focused(), QStringLiteral("Button1"));
        QVERIFY(Perform({Press(key)}));
        QCOMPARE(form_->Edit2->text(), QStringLiteral("377"));
        QCOMPARE(MemoLines().size(), 3);
        QTRY_COMPARE(Focused(), QStringLiteral("Memo1"));
    }

    // The tabs column counts from Edit3, where the setup ends, in the order with Result enabled: 0
    // is Edit3, 1 Edit2, 2 Button1, 3 Memo1, 4 Button2, 5 Button3 and 6 Edit1. A change in the tab
    // order has to be carried over here.
    void enter_or_escape_elsewhere_runs_no_command_data() {
        QTest::addColumn<int>("tabs");
        QTest::addColumn<QString>("control");
        QTest::addColumn<Qt::Key>("key");
        QTest::newRow("return-in-number-field") << 6 << QStringLiteral("Edit1") << Qt::Key_Return;
        QTest::newRow("return-in-base-field") << 0 << QStringLiteral("Edit3") << Qt::Key_Return;
        QTest::newRow("keypad-enter-in-result-field")
            << 1 << QStringLiteral("Edit2") << Qt::Key_Enter;
        QTest::newRow("return-in-trace") << 3 << QStringLiteral("Memo1") << Qt::Key_Return;
        QTest::newRow("escape-in-number-field") << 6 << QStringLiteral("Edit1") << Qt::Key_Escape;
        QTest::newRow("escape-on-result-button")
            << 2 << QStringLiteral("Button1") << Qt::Key_Escape;
        QTest::newRow("escape-on-clear-button") << 4 << QStringLiteral("Button2") << Qt::Key_Escape;
        QTest::newRow("escape-on-exit-button") << 5 << QStringLiteral("Button3") << Qt::Key_Escape;
    }

    void enter_or_escape_elsewhere_runs_no_command() {
        QFETCH(int, tabs);
        QFETCH(QString, control);
        QFETCH(Qt::Key, key);
        QVERIFY(
            Perform({Type(QStringLiteral("255")), Press(Qt::Key_Tab), Type(QStringLiteral("8"))}));
        // The parentheses select the constructor that repeats a value, so 3 gives three Tab
        // presses. With 0 the list is empty and the focus stays in Edit3.
        QVERIFY(Perform(Actions(tabs, Press(Qt::Key_Tab))));
        QCOMPARE(Focused(), control);

        QVERIFY(Perform({Press(key)}));
        // Result would fill the result field, Clear would disable Result, Exit would close.
        QCOMPARE(form_->Edit2->text(), QString());
        QVERIFY(form_->Button1->isEnabled());
        QVERIFY(form_->isVisible());
        QCOMPARE(Focused(), control);
        QCOMPARE(form_->Edit1->text(), QStringLiteral("255"));
        QCOMPARE(form_->Edit3->text(), QStringLiteral("8"));
        QCOMPARE(Seen(), QStringList());
    }

    // Clear empties the trace and the result but keeps both inputs. The number ends up selected as
    // a whole, so the next key typed replaces it.
    void clear_empties_the_output_selects_the_number_and_disables_result() {
        QVERIFY(
            Perform({Type(QStringLiteral("255")), Press(Qt::Key_Tab), Type(QStringLiteral("8"))}));
        QTest::mouseClick(form_->Button1, Qt::LeftButton);
        QCOMPARE(form_->Edit2->text(), QStringLiteral("377"));

        QTest::mouseClick(form_->Button2, Qt::LeftButton);
        QCOMPARE(form_->Memo1->toPlainText(), QString());
        QCOMPARE(form_->Edit2->text(), QString());
        QTRY_COMPARE(Focused(), QStringLiteral("Edit1"));
        QCOMPARE(form_->Edit1->selectedText(), QStringLiteral("255"));
        QVERIFY(!form_->Button1->isEnabled());
        QCOMPARE(form_->Edit1->text(), QStringLiteral("255"));
        QCOMPARE(form_->Edit3->text(), QStringLiteral("8"));
        QCOMPARE(Seen(), QStringList());
    }

    // The rows start from the state Clear leaves: 255 selected in Edit1, 8 in Edit3, Result
    // disabled. A typed 1 therefore replaces the number, while End first removes the selection, so
    // 0 gives 2550 and Backspace gives 25.
    void a_change_after_clear_enables_result_when_both_fields_hold_text_data() {
        QTest::addColumn<Actions>("actions");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<bool>("resultEnabled");
        QTest::newRow("digit-typed-over-the-number")
            << Actions{Type(QStringLiteral("1"))} << QStringLiteral("1") << QStringLiteral("8")
            << QStringList{} << true;
        QTest::newRow("digit-added-to-the-number")
            << Actions{Press(Qt::Key_End), Type(QStringLiteral("0"))} << QStringLiteral("2550")
            << QStringLiteral("8") << QStringList{} << true;
        QTest::newRow("digit-deleted-from-the-number")
            << Actions{Press(Qt::Key_End), Press(Qt::Key_Backspace)} << QStringLiteral("25")
            << QStringLiteral("8") << QStringList{} << true;
        QTest::newRow("digit-typed-over-the-base")
            << Actions{Press(Qt::Key_Tab), Type(QStringLiteral("5"))} << QStringLiteral("255")
            << QStringLiteral("5") << QStringList{} << true;
        // Backspace removes the whole selected number. Result was already disabled by Clear and
        // must stay so, unlike in the number field rows where it had been enabled before the text
        // was emptied.
        QTest::newRow("number-deleted")
            << Actions{Press(Qt::Key_Backspace)} << QString() << QStringLiteral("8")
            << QStringList{Warning(kW1)} << false;
    }

    void a_change_after_clear_enables_result_when_both_fields_hold_text() {
        QFETCH(Actions, actions);
        QFETCH(QString, number);
        QFETCH(QString, base);
        QFETCH(QStringList, boxes);
        QFETCH(bool, resultEnabled);
        QVERIFY(
            Perform({Type(QStringLiteral("255")), Press(Qt::Key_Tab), Type(QStringLiteral("8"))}));
        QTest::mouseClick(form_->Button1, Qt::LeftButton);
        QTest::mouseClick(form_->Button2, Qt::LeftButton);
        // Checks the starting state; without it, the rows that expect an enabled button would also
        // pass if Clear had never disabled it.
        QVERIFY(!form_->Button1->isEnabled());

        QVERIFY(Perform(actions));
        QCOMPARE(Seen(), boxes);
        QCOMPARE(form_->Edit1->text(), number);
        QCOMPARE(form_->Edit3->text(), base);
        QCOMPARE(form_->Button1->isEnabled(), resultEnabled);
    }

    // Closing the last window must end a running event loop, so the test runs one.
    void closing_the_window_ends_the_event_loop_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("exit-button-clicked") << QStringLiteral("exit-button");
        QTest::newRow("closed-by-the-program") << QStringLiteral("widget-close");
        QTest::newRow("closed-by-the-window-system") << QStringLiteral("window-close");
    }

    void closing_the_window_ends_the_event_loop() {
        QFETCH(QString, how);
        // The rest of the test depends on this setting: with it off, closing the window would not
        // end the loop and only the deadline would.
        QVERIFY(QGuiApplication::quitOnLastWindowClosed());
        QSignalSpy lastWindowClosed(qApp, &QGuiApplication::lastWindowClosed);
        QTimer deadline;
        deadline.setSingleShot(true);
        // Should the window fail to end the loop, this ends it after ten seconds with exit code 1.
        // The comparison with 0 then fails and the run does not hang.
        connect(&deadline, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
        deadline.start(10000);
        // A zero delay runs the closing step only once exec() is processing events, since a quit
        // requested before the loop starts would not end it. With the form as context, the step is
        // dropped if the form no longer exists.
        QTimer::singleShot(0, form_.get(), [this, how] {
            if (how == QLatin1String("exit-button")) {
                QTest::mouseClick(form_->Button3, Qt::LeftButton);
            } else if (how == QLatin1String("widget-close")) {
                form_->close();
            } else {
                // Closes the underlying QWindow and not the widget, which is the route a close
                // request from the desktop takes.
                form_->windowHandle()->close();
            }
        });

        QCOMPARE(QCoreApplication::exec(), 0);
        // The signal must come exactly once; the window must be hidden too, while the object
        // itself is still held by form_.
        QCOMPARE(lastWindowClosed.count(), 1);
        QVERIFY(!form_->isVisible());
        QCOMPARE(Seen(), QStringList());
    }

  private:
    // The focused widget by its field name, so that a failure says where the focus went.
    QString Focused() const {
        const QWidget* focus = QApplication::focusWidget();
        if (!focus) {
            return QStringLiteral("(nothing)");
        }
        for (const auto& [name, control] : Controls(*form_)) {
            if (control == focus) {
                return name;
            }
        }
        // The focus is on something that is not one of the form's listed controls, so its class
        // name has to do for the failure message.
        return QString::fromLatin1(focus->metaObject()->className());
    }

    // Accepts labels, buttons, line edits and plain text edits. The last cast is not checked, so a
    // control of another kind needs a branch of its own before it.
    static QString TextOf(const QWidget* control) {
        if (const auto* label = qobject_cast<const QLabel*>(control)) {
            return label->text();
        }
        if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
            return button->text();
        }
        if (const auto* edit = qobject_cast<const QLineEdit*>(control)) {
            return edit->text();
        }
        return qobject_cast<const QPlainTextEdit*>(control)->toPlainText();
    }

    // Lists the boxes in the order the watcher holds them, and the comparisons depend on that
    // order as well as on the count.
    QStringList Seen() const {
        QStringList seen;
        for (const auto& box : watcher_->Boxes()) {
            seen << Describe(box.title, box.icon, box.text, box.buttons, box.modal);
        }
        return seen;
    }

    QStringList MemoLines() const {
        const QString text = form_->Memo1->toPlainText();
        // Splitting an empty text would give a list with one empty string, so an empty trace is
        // mapped to an empty list here.
        return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    }

    // Where the trace view stands, relative to its start.
    QString TraceView() const {
        // Brings caret, selection and scroll position together in one string, so one comparison
        // covers them and a failure shows each. The wording must match kTraceFromItsStart exactly.
        const toolkit::Memo* memo = form_->Memo1;
        const QTextCursor caret = memo->textCursor();
        const QScrollBar* vertical = memo->verticalScrollBar();
        const QScrollBar* horizontal = memo->horizontalScrollBar();
        return QStringLiteral("caret %1, %2 selected, top line %3, scrolled %4 down, %5 right")
            .arg(caret.position())
            .arg(caret.selectedText().size())
            .arg(memo->cursorForPosition(QPoint(1, 1)).blockNumber())
            .arg(vertical->value() - vertical->minimum())
            .arg(horizontal->value() - horizontal->minimum());
    }

    // A warning takes the focus away from the window until it is dismissed; a person waits for
    // it to come back before the next key. The offscreen platform has no window manager to give
    // the activation back when a box closes, so there the test does what one would.
    bool WaitForTheWindow() const {
        const bool offscreen = QGuiApplication::platformName() == QLatin1String("offscreen");
        // qWaitFor() processes events between its tries, which gives an open box the chance to be
        // dismissed and the focus the chance to return. When the time runs out the result is
        // false, and Perform() passes that on to the test.
        return QTest::qWaitFor([this, offscreen] {
            if (QApplication::activeModalWidget()) {
                return false;
            }
            if (offscreen && !form_->isActiveWindow()) {
                form_->activateWindow();
            }
            const QWidget* focus = QApplication::focusWidget();
            // A focused widget is not enough; it has to belong to the form under test, or the next
            // key would go to another window.
            return focus && focus->window() == form_.get();
        });
    }

    // Plays the actions in order and stops with false as soon as the window does not come back.
    // The target is looked up anew for each key, because a Tab or a box can move the focus in
    // between.
    bool Perform(const Actions& actions) const {
        for (const Action& action : actions) {
            switch (action.kind) {
                case Action::Type:
                    // The wait is repeated for each character, not once per action, since any one
                    // of them can raise a warning that takes the focus away.
                    for (const QChar character : action.text) {
                        if (!WaitForTheWindow()) {
                            return false;
                        }
                        QTest::keyClick(QApplication::focusWidget(), character.toLatin1());
                    }
                    break;
                case Action::Paste:
                    if (!WaitForTheWindow()) {
                        return false;
                    }
                    QGuiApplication::clipboard()->setText(action.text);
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
                    break;
                case Action::Press:
                    if (!WaitForTheWindow()) {
                        return false;
                    }
                    QTest::keyClick(QApplication::focusWidget(), action.key, action.modifiers);
                    break;
            }
        }
        // Waits once more so that boxes raised by the last action are finished before the caller
        // compares anything. For an empty list this is the only step.
        return WaitForTheWindow();
    }

    // The expected TraceView() for a view with the caret at the beginning, nothing selected and no
    // scrolling in either direction.
    const QString kTraceFromItsStart =
        QStringLiteral("caret 0, 0 selected, top line 0, scrolled 0 down, 0 right");
    // Members are destroyed in reverse order, so a window still held when the test object goes
    // away would be destroyed before the watcher.
    std::unique_ptr<testing_support::BoxWatcher> watcher_;
    std::unique_ptr<TForm1> form_;
};

// The class uses Q_OBJECT in a source file and not in a header, so its meta-object code has to be
// included below, after the full class definition.
NUMBASE_GUI_TEST_MAIN(WindowTest)
#include "window_test.moc"
