/*
 * Drives the main form with synthetic mouse, key and wheel input, then checks where its two side
 * windows stand, how they share their height and how they zoom. A typical test enters a number and
 * a base through Convert(), opens a window with F1 or F2 through Press(), gets it from Find() and
 * reaches its parts by object name through Part(). The order matters: Press() works only while the
 * keyboard focus is in the main form, so BackToTheMainWindow() has to come before it whenever
 * another window was active. The form is new for each test run, while one BoxWatcher serves them
 * all and is asked after each run whether it timed out.
 */
#include "box_watcher.h"
#include "explanation/explanation_window.h"
#include "gui_test_main.h"
#include "self_check/self_check_window.h"
#include "staircase/staircase_view.h"
#include "window/form1.h"

#include <QtTest/qtestspontaneevent.h>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <memory>
#include <utility>

// The explanation and the self-check on the screen they get: run on Qt's offscreen screen, on a
// large Xvfb screen, and on a 1366x768 one at scale 2, where little room is left.
namespace {

using explanation::ExplanationWindow;
using self_check::SelfCheckWindow;

// The search goes through all descendants and matches both name and type, so a null result can
// mean a wrong name, a wrong type or a null window.
template <class Widget>
Widget* Part(QWidget* window, const char* name) {
    return window ? window->findChild<Widget*>(QLatin1String(name)) : nullptr;
}

// Among the top-level widgets: the explanation window has no meta-object of its own to find it by.
template <class Window>
Window* Find() {
    // The list holds hidden windows too, so a find does not prove that the window is on screen;
    // the tests wait for exposure, visibility or activation separately.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* found = dynamic_cast<Window*>(window)) {
            return found;
        }
    }
    return nullptr;
}

bool Offscreen() {
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

// A 1366x768 screen at scale 2 leaves 683x384 for the windows.
bool SmallScreen() {
    // The sizes are in device-independent pixels and leave out panels, so the limits of 700 and
    // 400 sit a little above the 683x384 that the scale leaves.
    const QSize room = QGuiApplication::primaryScreen()->availableGeometry().size();
    return room.width() <= 700 && room.height() <= 400;
}

// A delta of 120 is one notch of an ordinary wheel, and its sign gives the direction. The event
// goes straight to the target with its centre as the pointer position, so the real pointer plays
// no part.
void SendWheel(QWidget* target, int delta, Qt::KeyboardModifiers modifiers) {
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QApplication::sendEvent(target, &wheel);
}

// The focus is looked up anew at each call, so the helper still works after a zoom step has
// replaced the widget that had it. A failed check here is recorded but leaves only this helper;
// the calling test runs on.
void PressInFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
    QWidget* focus = QApplication::focusWidget();
    QVERIFY2(focus, "nothing has the keyboard focus");
    QTest::keyClick(focus, key, modifiers);
}

// Qt also gives -1 for a font whose size was set in points, so a test that compares sizes first
// checks that they are above zero.
int PixelSize(const QWidget* widget) {
    return widget ? widget->font().pixelSize() : -1;
}

// Empty when the side window's frame stands within its screen's room and, where the room has
// space beside the owner, beside it; else on the side with more space, at the room's edge.
QString PlacementFault(const QWidget& side, const QWidget& owner) {
    // The rectangles are frame geometries, so title bars and borders count as part of both
    // windows.
    const QRect room = owner.screen()->availableGeometry();
    const QRect frame = side.frameGeometry();
    const QRect beside = owner.frameGeometry();
    const auto described = [&](const char* what) {
        return QStringLiteral("%1: frame %2,%3 %4x%5 in room %6x%7 beside %8,%9 %10x%11")
            .arg(QLatin1String(what))
            .arg(frame.x())
            .arg(frame.y())
            .arg(frame.width())
            .arg(frame.height())
            .arg(room.width())
            .arg(room.height())
            .arg(beside.x())
            .arg(beside.y())
            .arg(beside.width())
            .arg(beside.height());
    };
    if (!room.contains(frame)) {
        return described("beyond the room");
    }
    // QRect::right() is the last column inside the rectangle, so both differences are exact counts
    // of free columns. A room ending at column 682 and an owner ending at 399 leave 283 on the
    // right.
    const int rightSpace = room.right() - beside.right();
    const int leftSpace = beside.left() - room.left();
    // Where the wider side has room to spare, either side is accepted as long as the frames do not
    // overlap. A space exactly as wide as the frame goes on to the edge rule, which a frame
    // filling that space meets as well.
    if (std::max(rightSpace, leftSpace) > frame.width()) {
        return frame.intersects(beside) ? described("over its owner") : QString();
    }
    // With 283 columns free on the right, 100 on the left and a frame 400 wide, the frame must end
    // at the room's right edge and may cover part of its owner. Equal spaces count as the right
    // side.
    const bool atTheSideWithMore =
        rightSpace >= leftSpace ? frame.right() == room.right() : frame.left() == room.left();
    return atTheSideWithMore ? QString() : described("not on the side with more room");
}

}  // namespace

// QtTest runs the private slots as tests, apart from the four set-up and clean-up names. A slot
// ending in _data supplies rows for the test of the same name, and init() and cleanup() run around
// each row, so zoom changes are made on a new form each time.
class ScreenTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { watcher_ = std::make_unique<testing_support::BoxWatcher>(); }

    void init() {
        watcher_->Clear();
        form_ = std::make_unique<TForm1>();
        form_->ShowCentred();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        QVERIFY(BackToTheMainWindow());
    }

    // The form is destroyed before the watcher is asked, so a time-out while the form goes away is
    // counted too.
    void cleanup() {
        form_.reset();
        QVERIFY(!watcher_->TimedOut());
    }

    void cleanupTestCase() { watcher_.reset(); }

    void both_windows_open_within_the_screen_beside_the_main_window() {
        // 2147483647 is 2^31 - 1, which is 31 ones in base 2, so the explanation opens with a long
        // working.
        QVERIFY(Convert("2147483647", "2"));
        QVERIFY(Press(Qt::Key_F1));
        ExplanationWindow* explanation = Find<ExplanationWindow>();
        QVERIFY(explanation);
        QVERIFY(QTest::qWaitForWindowExposed(explanation));
        // A window manager may move a window after it is first exposed, so the placement is
        // polled. The message is worked out by a separate call.
        QTRY_VERIFY2(PlacementFault(*explanation, *form_).isEmpty(),
                     qPrintable(PlacementFault(*explanation, *form_)));
        if (SmallScreen()) {
            // What Qt would otherwise leave at 0,0 over the main window.
            QVERIFY(explanation->frameGeometry().topLeft() != QPoint(0, 0));
        }

        // The explanation stays open but must give up the activation, or Press() would find the
        // focus outside the form and return false.
        QVERIFY(BackToTheMainWindow());
        QVERIFY(Press(Qt::Key_F2));
        SelfCheckWindow* selfCheck = Find<SelfCheckWindow>();
        QVERIFY(selfCheck);
        QVERIFY(QTest::qWaitForWindowExposed(selfCheck));
        QTRY_VERIFY2(PlacementFault(*selfCheck, *form_).isEmpty(),
                     qPrintable(PlacementFault(*selfCheck, *form_)));
    }

    // On a small screen the 31 lines' worth of working under the table would take the window.
    void the_drawing_keeps_half_the_height_and_the_lines_scroll() {
        QVERIFY(Convert("2147483647", "2"));
        QVERIFY(Press(Qt::Key_F1));
        ExplanationWindow* explanation = Find<ExplanationWindow>();
        QVERIFY(explanation && QTest::qWaitForWindowExposed(explanation));
        auto* tabs = Part<QTabWidget>(explanation, "tabs");
        auto* lines = Part<QScrollArea>(explanation, "lines");
        QVERIFY(tabs && lines);
        // The drawing is on the last tab, and a page's contents are visible only while its tab is
        // current.
        tabs->setCurrentIndex(tabs->count() - 1);
        auto* drawing = Part<QScrollArea>(explanation, "staircase");
        QVERIFY(drawing);
        QTRY_VERIFY(drawing->isVisible());
        // Only the heights of the tabs and the lines are compared, not the whole window's.
        // Doubling avoids a rounded half: 150 of 300 passes, 149 gives 298 and fails.
        const int shared = tabs->height() + lines->height();
        QVERIFY2(tabs->height() * 2 >= shared,
                 qPrintable(QStringLiteral("tabs %1 of %2").arg(tabs->height()).arg(shared)));
        QVERIFY(lines->height() > 0);
        if (SmallScreen()) {
            // A maximum above zero means the content is taller than the viewport, so there is
            // something to scroll.
            QVERIFY(lines->verticalScrollBar()->maximum() > 0);
            const auto* last = lines->widget()->findChild<QLabel*>(QStringLiteral("horner"));
            QVERIFY(last);
            lines->verticalScrollBar()->setValue(lines->verticalScrollBar()->maximum());
            const QRect shown = lines->viewport()->rect();
            // The label's bottom corner is translated into viewport coordinates, so the check
            // proves that scrolling to the end really brings the last line's lower edge into view.
            QTRY_VERIFY(shown.contains(last->mapTo(lines->viewport(), last->rect().bottomLeft())));
        }
    }

    // The zoom keys work wherever the focus is in the window, the wheel wherever the pointer is;
    // table, lines and drawing follow together.
    void one_zoom_for_the_whole_explanation_data() {
        // A value starting with "wheel" selects wheel input in the test; the other values are used
        // directly as the object name of the part to focus.
        QTest::addColumn<QString>("where");
        QTest::newRow("keys-in-the-table") << QStringLiteral("table");
        QTest::newRow("keys-on-the-drawing") << QStringLiteral("staircase");
        QTest::newRow("wheel-over-the-table") << QStringLiteral("wheel-table");
        QTest::newRow("wheel-over-the-lines") << QStringLiteral("wheel-lines");
    }

    void one_zoom_for_the_whole_explanation() {
        QFETCH(QString, where);
        QVERIFY(Convert("255", "8"));
        QVERIFY(Press(Qt::Key_F1));
        ExplanationWindow* explanation = Find<ExplanationWindow>();
        QVERIFY(explanation);
        // Keyboard focus moves to a widget only in the active window, so the focus steps below
        // depend on this wait.
        QTRY_VERIFY(QApplication::activeWindow() == explanation);
        auto* tabs = Part<QTabWidget>(explanation, "tabs");
        QVERIFY(tabs);
        if (where == QLatin1String("staircase")) {
            tabs->setCurrentIndex(tabs->count() - 1);
        }
        // One call is one zoom step in or out by the row's kind of input. The checks inside leave
        // only the lambda when they fail.
        const auto zoom = [&](bool in) {
            if (where.startsWith(QLatin1String("wheel"))) {
                // The viewport is the widget that lies under the pointer in a scroll area, so the
                // wheel event is sent there and not to the area itself.
                auto* over = where == QLatin1String("wheel-table")
                                 ? Part<QTableWidget>(explanation, "table")->viewport()
                                 : Part<QScrollArea>(explanation, "lines")->viewport();
                SendWheel(over, in ? 120 : -120, Qt::ControlModifier);
            } else {
                auto* part = Part<QWidget>(explanation, qPrintable(where));
                QVERIFY(part);
                part->setFocus();
                // The focus may land on a child, as the drawing's scroll area hands it to its
                // View(), so a focused descendant counts as well.
                QTRY_VERIFY(part->hasFocus() || part->isAncestorOf(QApplication::focusWidget()));
                PressInFocus(in ? Qt::Key_Plus : Qt::Key_Minus);
            }
        };
        // These sizes at zoom 1 are the baseline for growth now and for the exact return after
        // Ctrl+0.
        const int table = PixelSize(Part<QTableWidget>(explanation, "table"));
        const int line = PixelSize(Part<QLabel>(explanation, "check"));
        QVERIFY(table > 0 && line > 0);
        QCOMPARE(explanation->Zoom(), 1.0);

        zoom(true);
        zoom(true);
        // Each step multiplies or divides by 1.25: two steps in give 1.5625, and one step out
        // brings it back to 1.25.
        QCOMPARE(explanation->Zoom(), 1.25 * 1.25);
        QVERIFY(PixelSize(Part<QTableWidget>(explanation, "table")) > table);
        QVERIFY(PixelSize(Part<QLabel>(explanation, "check")) > line);
        auto* drawing = Part<staircase::StaircaseScrollArea>(explanation, "staircase");
        QVERIFY(drawing);
        QCOMPARE(drawing->View()->Zoom(), explanation->Zoom());
        zoom(false);
        QCOMPARE(explanation->Zoom(), 1.25);

        // Kept for the next Result and when the window opens again.
        explanation->close();
        // A new conversion is made while the explanation is closed. The same window pointer is
        // used afterwards, so closing must hide the window and not delete it.
        QVERIFY(Convert("-100", "-3"));
        QVERIFY(Press(Qt::Key_F1));
        QTRY_VERIFY(explanation->isVisible());
        QCOMPARE(explanation->Zoom(), 1.25);
        drawing = Part<staircase::StaircaseScrollArea>(explanation, "staircase");
        QVERIFY(drawing);
        QCOMPARE(drawing->View()->Zoom(), 1.25);
        QVERIFY(PixelSize(Part<QTableWidget>(explanation, "table")) > table);

        QTRY_VERIFY(QApplication::activeWindow() == explanation);
        tabs = Part<QTabWidget>(explanation, "tabs");
        // The table is on the first tab and can take the focus only while that tab is shown; the
        // drawing's row left the last tab current.
        tabs->setCurrentIndex(0);
        Part<QWidget>(explanation, "table")->setFocus();
        QTRY_VERIFY(Part<QWidget>(explanation, "table")->hasFocus());
        PressInFocus(Qt::Key_0);
        QCOMPARE(explanation->Zoom(), 1.0);
        QCOMPARE(PixelSize(Part<QTableWidget>(explanation, "table")), table);
        QCOMPARE(PixelSize(Part<QLabel>(explanation, "check")), line);
        // Twenty steps down from 1 would reach about 0.01 without a limit, so the comparison below
        // shows that the zoom stops exactly at kLeastZoom.
        for (int step = 0; step < 20; ++step) {
            PressInFocus(Qt::Key_Minus);
        }
        QCOMPARE(explanation->Zoom(), toolkit::kLeastZoom);
        // The focus stays in the window through each step.
        QVERIFY(QApplication::focusWidget() &&
                QApplication::focusWidget()->window() == explanation);
    }

    // The layouts' ways to type plus and minus, the keypad's too; a plain key is typing.
    void the_zoom_keys_of_every_keyboard_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<double>("zoom");
        // The flags travel as plain integers to fit the column type, and the test casts them back
        // before pressing the key.
        const int ctrl = Qt::ControlModifier;
        QTest::newRow("ctrl-plus") << int(Qt::Key_Plus) << ctrl << 1.25;
        QTest::newRow("ctrl-shift-plus")
            << int(Qt::Key_Plus) << int(ctrl | Qt::ShiftModifier) << 1.25;
        QTest::newRow("ctrl-equals") << int(Qt::Key_Equal) << ctrl << 1.25;
        QTest::newRow("keypad-plus") << int(Qt::Key_Plus) << int(ctrl | Qt::KeypadModifier) << 1.25;
        QTest::newRow("ctrl-minus") << int(Qt::Key_Minus) << ctrl << 0.8;
        QTest::newRow("keypad-minus")
            << int(Qt::Key_Minus) << int(ctrl | Qt::KeypadModifier) << 0.8;
        QTest::newRow("ctrl-underscore") << int(Qt::Key_Underscore) << ctrl << 0.8;
        // An expected zoom of 1.0 means the key must change nothing. The row after this one holds
        // Ctrl and Alt together, which must not zoom although Ctrl is down.
        QTest::newRow("plain-plus") << int(Qt::Key_Plus) << 0 << 1.0;
        QTest::newRow("alt-plus") << int(Qt::Key_Plus) << int(ctrl | Qt::AltModifier) << 1.0;
    }

    void the_zoom_keys_of_every_keyboard() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(double, zoom);
        QVERIFY(Convert("255", "8"));
        QVERIFY(Press(Qt::Key_F1));
        ExplanationWindow* explanation = Find<ExplanationWindow>();
        QVERIFY(explanation);
        QTRY_VERIFY(QApplication::activeWindow() == explanation);
        auto* tabs = Part<QTabWidget>(explanation, "tabs");
        tabs->setCurrentIndex(tabs->count() - 1);
        auto* drawing = Part<staircase::StaircaseScrollArea>(explanation, "staircase");
        drawing->setFocus();
        QTRY_VERIFY(drawing->View()->hasFocus());
        // The size is taken before the key press, as the view measured here does not outlast a
        // zoom step.
        const QSize original = drawing->View()->size();
        PressInFocus(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(explanation->Zoom(), zoom);
        // The drawing is made again at the new zoom, and keeps the focus.
        drawing = Part<staircase::StaircaseScrollArea>(explanation, "staircase");
        QVERIFY(drawing && drawing->View()->hasFocus());
        QCOMPARE(drawing->View()->Zoom(), zoom);
        // Comparing two truth values covers all rows in two lines: at 1.25 the width must grow, at
        // 0.8 shrink, and at 1.0 both sides are false, so the width must be unchanged.
        QCOMPARE(drawing->View()->size().width() > original.width(), zoom > 1);
        QCOMPARE(drawing->View()->size().width() < original.width(), zoom < 1);
    }

    void one_zoom_for_the_self_check() {
        QVERIFY(Convert("255", "8"));
        QVERIFY(Press(Qt::Key_F2));
        SelfCheckWindow* window = Find<SelfCheckWindow>();
        QVERIFY(window);
        QTRY_VERIFY(QApplication::activeWindow() == window);
        auto* table = Part<QTableWidget>(window, "table");
        auto* answer = Part<QLineEdit>(window, "answer");
        QVERIFY(table && answer);
        // Text sizes and row height at zoom 1 are kept, so that the reset at the end can be
        // compared exactly and not just by its zoom factor.
        const int cells = PixelSize(table);
        const int written = PixelSize(answer);
        const int rowHeight = table->rowHeight(0);

        table->setFocus();
        QTRY_VERIFY(table->hasFocus());
        PressInFocus(Qt::Key_Plus);
        QCOMPARE(window->Zoom(), 1.25);
        QVERIFY(PixelSize(table) > cells);
        QVERIFY(PixelSize(answer) > written);
        // The key was pressed in the table and the wheel turns over the answer field, yet the
        // steps add up to 1.5625, which shows that both act on one zoom.
        SendWheel(answer, 120, Qt::ControlModifier);
        QCOMPARE(window->Zoom(), 1.25 * 1.25);

        window->close();
        QVERIFY(BackToTheMainWindow());
        QVERIFY(Press(Qt::Key_F2));
        // The pointer from the first opening is compared, so reopening must show the same window
        // again, with its zoom kept.
        QTRY_VERIFY(QApplication::activeWindow() == window);
        QCOMPARE(window->Zoom(), 1.25 * 1.25);
        answer->setFocus();
        QTRY_VERIFY(answer->hasFocus());
        // Ten more steps from 1.5625 would give about 14.6 without a limit, so the zoom has to
        // stop at kMostZoom.
        for (int step = 0; step < 10; ++step) {
            PressInFocus(Qt::Key_Plus);
        }
        QCOMPARE(window->Zoom(), toolkit::kMostZoom);
        // The rows grow with the text, which they would otherwise cut.
        QVERIFY(table->rowHeight(0) > table->fontMetrics().height());
        QVERIFY(table->rowHeight(0) > rowHeight);
        PressInFocus(Qt::Key_0);
        QCOMPARE(window->Zoom(), 1.0);
        QCOMPARE(PixelSize(table), cells);
        QCOMPARE(PixelSize(answer), written);
        QCOMPARE(table->rowHeight(0), rowHeight);
        // Ctrl+0 zoomed and typed nothing.
        QCOMPARE(answer->text(), QString());
    }

  private:
    // The offscreen platform has no window manager to hand the activation back.
    bool BackToTheMainWindow() const {
        // Returns false if the form is still not active when the wait runs out, which lets callers
        // fail with their own check.
        form_->activateWindow();
        return QTest::qWaitFor([this] {
            if (Offscreen() && !form_->isActiveWindow()) {
                form_->activateWindow();
            }
            return form_->isActiveWindow();
        });
    }

    // Refuses to send the key when the focus is missing or in another window, so a lost activation
    // shows up as a failed test step and not as a key handled by the wrong window.
    bool Press(Qt::Key key) const {
        QWidget* focus = QApplication::focusWidget();
        if (!focus || focus->window() != form_.get()) {
            return false;
        }
        QTest::keyClick(focus, key);
        return true;
    }

    // Puts the number and the base in as a user does and presses «Результат».
    bool Convert(const char* number, const char* base) const {
        if (!BackToTheMainWindow()) {
            return false;
        }
        // Pasted whole, as a lone minus typed first would bring the warning.
        for (auto [field, text] :
             {std::pair{form_->Edit1, number}, std::pair{form_->Edit3, base}}) {
            // The click moves the focus to the field, and selecting everything makes the paste
            // replace what was there, so a second conversion on the same form starts clean. The
            // system clipboard's content is overwritten.
            QTest::mouseClick(field, Qt::LeftButton);
            field->selectAll();
            QGuiApplication::clipboard()->setText(QLatin1String(text));
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        }
        // Reading the fields back catches input that a field refused or altered, before the button
        // is pressed with the wrong values.
        if (form_->Edit1->text() != QLatin1String(number) ||
            form_->Edit3->text() != QLatin1String(base)) {
            return false;
        }
        QTest::mouseClick(form_->Button1, Qt::LeftButton);
        // Waiting for the form to be active again lets a Press() follow directly.
        return BackToTheMainWindow();
    }

    // Members are destroyed in reverse order, so the watcher outlives the form even if the
    // clean-up slots have not released them.
    std::unique_ptr<testing_support::BoxWatcher> watcher_;
    std::unique_ptr<TForm1> form_;
};

// The .moc file has to be included below because a class with Q_OBJECT is defined in this source
// file and not in a header.
NUMBASE_GUI_TEST_MAIN(ScreenTest)
#include "screen_test.moc"
