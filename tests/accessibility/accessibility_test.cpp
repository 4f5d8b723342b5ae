/*
 * Opens the TForm1 window in the test process and reads it as a screen reader would, through
 * QAccessible interfaces, then works it with keys alone. Accessibility events reach Listen, which
 * stores them in the list behind Heard; init empties that list before each run. For message boxes,
 * a BoxWatcher hook calls ReadShownBox while the box is up, which joins the stored events with the
 * box's accessible tree into a ReadBox that the test compares afterwards. The order matters:
 * initTestCase has to install the handler and switch accessibility on, or no alert would be
 * recorded.
 */
#include "box_watcher.h"
#include "form_controls.h"
#include "gui_test_main.h"
#include "window/form1.h"
#include "window/texts.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <algorithm>

namespace {

// The object is kept as an address to compare with and is not dereferenced, so an entry may
// outlast the object it names.
struct Announcement {
    QAccessible::Event type;
    QObject* object;
};

// The update handler is a plain function, so what it hears goes into a process-wide list.
QList<Announcement>& Heard() {
    // Built on the first call and kept until the process ends, so the handler can append at
    // whatever moment an event arrives.
    static QList<Announcement> heard;
    return heard;
}

// Copies the type and the object out at once, because the event is only lent to the handler for
// the length of the call.
void Listen(QAccessibleEvent* event) {
    Heard().append({event->type(), event->object()});
}

// Matches on both type and address: other events of the same box do not count, and neither does an
// alert of another object.
bool WasAnnouncedAsAlert(const QObject* object) {
    return std::any_of(Heard().cbegin(), Heard().cend(), [object](const Announcement& heard) {
        return heard.type == QAccessible::Alert && heard.object == object;
    });
}

using testing_support::Control;

// Asked again before each key, so that in the keyboard test the keys go where the focus really is
// and not to a control the test has picked. Null when nothing in the program has the focus.
QWidget* FocusedWidget() {
    return QApplication::focusWidget();
}

// A carriage return is neither shown nor spoken; how a box lays out the warnings' LF CR pairs is
// the toolkit's choice.
QString Spoken(QString text) {
    // The text comes in by value, so the caller's string keeps its carriage returns: "a\n\rb"
    // gives "a\nb". Expected and read texts both pass through here before they are compared.
    return text.remove(QLatin1Char('\r'));
}

// What a screen reader can reach of a box while it is on screen.
struct ReadBox {
    // The defaults are what ReadShownBox returns for a box without an accessible interface; NoRole
    // then fails the comparison with AlertMessage.
    bool announcedAsAlert = false;
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    QStringList staticTexts;
    QStringList buttons;
};

// Walks the tree depth first and adds each node before its children, so the texts and buttons
// stand in the order of the tree.
void CollectDescendants(QAccessibleInterface* node, ReadBox& read) {
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        // An interface may give null for an index within childCount; such a child is passed over
        // and its siblings are still read.
        if (!child) {
            continue;
        }
        // A screen reader speaks what is on screen; the icon is a label without text.
        const bool shown = !child->state().invisible;
        if (child->role() == QAccessible::StaticText && shown &&
            !child->text(QAccessible::Name).isEmpty()) {
            read.staticTexts << Spoken(child->text(QAccessible::Name));
        } else if (child->role() == QAccessible::Button && shown) {
            read.buttons << child->text(QAccessible::Name);
        }
        // Goes down whatever the child's role or visibility, since a message box keeps its buttons
        // inside a container, the button box, and not directly under itself.
        CollectDescendants(child, read);
    }
}

// Has to run while the box is on screen, since visibility is part of what it reads. The result
// holds only copied values, so a test can compare it once the box is closed. The alert is looked
// up first, so it is noted even if there is no interface to read.
ReadBox ReadShownBox(QMessageBox& box) {
    ReadBox read;
    read.announcedAsAlert = WasAnnouncedAsAlert(&box);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&box);
    if (!iface) {
        return read;
    }
    read.role = iface->role();
    read.name = iface->text(QAccessible::Name);
    CollectDescendants(iface, read);
    return read;
}

}  // namespace

// Qt Test runs the private slots in the order they are declared and calls a slot ending in _data
// first to get the rows for its namesake. Each test function builds its own TForm1, so no window
// state passes from one row or test to the next; what they share is the list behind Heard.
class AccessibilityTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt delivers no events until an assistive tool has switched accessibility on, and
    // QAccessible::setActive only tells the observers: the platform's own switch is private.
    void initTestCase() {
        // The handler goes in before accessibility is switched on, so that nothing sent after the
        // switch is missed.
        QAccessible::installUpdateHandler(&Listen);
        QPlatformAccessibility* platform =
            QGuiApplicationPrivate::platformIntegration()->accessibility();
        // A failure here ends initTestCase, and Qt Test then runs none of the test functions,
        // which could not hear an alert anyway.
        QVERIFY(platform);
        platform->setActive(true);
        QVERIFY(QAccessible::isActive());
    }

    // A null handler takes Listen out again, so events sent while the program shuts down no longer
    // reach the list.
    void cleanupTestCase() { QAccessible::installUpdateHandler(nullptr); }

    // Qt Test calls this before each test function and before each data row, so an alert from one
    // row cannot satisfy the next.
    void init() { Heard().clear(); }

    // A screen reader announces a window's title only for a frame; a plain widget is a filler.
    void the_window_is_announced_as_a_frame_with_its_title() {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&form);
        QVERIFY(window);
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name),
                 QStringLiteral("Переведення чисел з 10-ої системи числення в довільну"));
        // The application object as parent shows that the window hangs at the top of the tree,
        // where a screen reader starts.
        QCOMPARE(window->parent(), QAccessible::queryAccessibleInterface(qApp));
    }

    // A caption and its field carry the same name, and the numbers do not run in parallel: Label2
    // goes with Edit3, the base, and Label3 with Edit2, the result. Buttons are named by their own
    // text.
    void every_control_has_the_role_and_name_a_screen_reader_announces_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::addColumn<QString>("name");

        QTest::newRow("number-caption")
            << "Label1" << QAccessible::StaticText << QStringLiteral("Введіть десяткове число");
        QTest::newRow("base-caption")
            << "Label2" << QAccessible::StaticText << QStringLiteral("Введіть систему числення");
        QTest::newRow("result-caption")
            << "Label3" << QAccessible::StaticText << QStringLiteral("Результат переведення");
        QTest::newRow("trace-caption") << "Label4" << QAccessible::StaticText
                                       << QStringLiteral("Результат послідовного ділення");
        QTest::newRow("number-field")
            << "Edit1" << QAccessible::EditableText << QStringLiteral("Введіть десяткове число");
        QTest::newRow("base-field")
            << "Edit3" << QAccessible::EditableText << QStringLiteral("Введіть систему числення");
        QTest::newRow("result-field")
            << "Edit2" << QAccessible::EditableText << QStringLiteral("Результат переведення");
        QTest::newRow("trace-view") << "Memo1" << QAccessible::EditableText
                                    << QStringLiteral("Результат послідовного ділення");
        QTest::newRow("result-button")
            << "Button1" << QAccessible::Button << QStringLiteral("Результат");
        QTest::newRow("clear-button")
            << "Button2" << QAccessible::Button << QStringLiteral("Чистити");
        QTest::newRow("exit-button") << "Button3" << QAccessible::Button << QStringLiteral("Вихід");
    }

    // The form is shown first because the check of the invisible state needs a window on screen.
    void every_control_has_the_role_and_name_a_screen_reader_announces() {
        QFETCH(QString, control);
        QFETCH(QAccessible::Role, role);
        QFETCH(QString, name);
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(Control(form, control));
        QVERIFY(iface);
        QVERIFY(iface->isValid());
        QCOMPARE(iface->role(), role);
        QCOMPARE(iface->text(QAccessible::Name), name);
        QVERIFY(!iface->state().invisible);

        // A screen reader walking the window from its top finds the control there.
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&form);
        QVERIFY(window);
        // The link is checked both ways: the control names the window as its parent, and the
        // window lists the control among its children. indexOfChild gives -1 for a stranger.
        QCOMPARE(iface->parent(), window);
        QVERIFY(window->indexOfChild(iface) >= 0);
    }

    void each_field_is_labelled_by_its_caption_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("caption");

        QTest::newRow("number-field") << "Edit1"
                                      << "Label1";
        QTest::newRow("base-field") << "Edit3"
                                    << "Label2";
        QTest::newRow("result-field") << "Edit2"
                                      << "Label3";
        QTest::newRow("trace-view") << "Memo1"
                                    << "Label4";
    }

    // The window is not shown here: the relation between caption and field is there as soon as the
    // form is built.
    void each_field_is_labelled_by_its_caption() {
        QFETCH(QString, field);
        QFETCH(QString, caption);
        TForm1 form;

        QAccessibleInterface* fieldIface =
            QAccessible::queryAccessibleInterface(Control(form, field));
        QAccessibleInterface* captionIface =
            QAccessible::queryAccessibleInterface(Control(form, caption));
        QVERIFY(fieldIface && captionIface);
        const auto labelledBy = fieldIface->relations(QAccessible::Label);
        // Exactly one label is expected. The size is compared first, because first() may not be
        // called on an empty list and a failed QCOMPARE leaves the function.
        QCOMPARE(labelledBy.size(), 1);
        // Qt keeps one interface for each object, so equal pointers mean the same caption.
        QCOMPARE(labelledBy.first().first, captionIface);
    }

    // One interface pointer is kept through the whole test and its state asked for three times:
    // disabled at the start, enabled once number and base are typed, disabled again after the
    // Button2 click. This shows that the state follows the button and is not a snapshot.
    void the_result_button_exposes_whether_it_is_enabled() {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QAccessibleInterface* result = QAccessible::queryAccessibleInterface(form.Button1);
        QVERIFY(result);
        QVERIFY(result->state().disabled);

        form.Edit1->setFocus();
        QTest::keyClicks(form.Edit1, QStringLiteral("255"));
        form.Edit3->setFocus();
        QTest::keyClicks(form.Edit3, QStringLiteral("8"));
        QVERIFY(form.Button1->isEnabled());
        QVERIFY(!result->state().disabled);

        QAccessibleInterface* clear = QAccessible::queryAccessibleInterface(form.Button2);
        QVERIFY(clear);
        QVERIFY(!clear->state().disabled);
        QTest::mouseClick(form.Button2, Qt::LeftButton);
        QVERIFY(!form.Button1->isEnabled());
        QVERIFY(result->state().disabled);
    }

    // The keys of each row must bring up exactly one box. In "5a" the digit passes silently and
    // the letter warns; "0" and "1" warn as a whole base.
    void each_warning_is_announced_as_an_alert_with_its_text_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("message");

        QTest::newRow("letter-in-the-number") << "Edit1"
                                              << "5a" << texts::kNotADigitInNumber;
        QTest::newRow("letter-in-the-base") << "Edit3"
                                            << "5a" << texts::kNotADigitInBase;
        QTest::newRow("base-zero") << "Edit3"
                                   << "0" << texts::kBaseZero;
        QTest::newRow("base-one") << "Edit3"
                                  << "1" << texts::kBaseOne;
    }

    void each_warning_is_announced_as_an_alert_with_its_text() {
        QFETCH(QString, field);
        QFETCH(QString, keys);
        QFETCH(QString, message);
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QWidget* target = Control(form, field);
        target->setFocus();

        testing_support::BoxWatcher watcher;
        QList<ReadBox> read;
        // The hook is set before the typing, because the box comes and goes within keyClicks;
        // afterwards there would be nothing left to read.
        watcher.WhileShown = [&read](QMessageBox& box) { read << ReadShownBox(box); };
        QTest::keyClicks(target, keys);

        QVERIFY(!watcher.TimedOut());
        QCOMPARE(watcher.Texts(), QStringList{message});
        QCOMPARE(read.size(), 1);
        QVERIFY(read.first().announcedAsAlert);
        QCOMPARE(read.first().role, QAccessible::AlertMessage);
        QCOMPARE(read.first().name, QStringLiteral("Warning"));
        // The message goes through Spoken because CollectDescendants did the same to the label;
        // the comparison with the watcher's texts above uses the message unchanged.
        QCOMPARE(read.first().staticTexts, QStringList{Spoken(message)});
        QCOMPARE(read.first().buttons, QStringList{QStringLiteral("OK")});
    }

    // Unlike the warnings, this box has the critical icon and takes the application's title as its
    // name.
    void the_error_box_is_announced_as_an_alert_with_its_text() {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        testing_support::BoxWatcher watcher;
        QList<ReadBox> read;
        watcher.WhileShown = [&read](QMessageBox& box) { read << ReadShownBox(box); };

        // Emptying the number after the Result button was enabled leaves it enabled, and Result
        // then fails on the empty number.
        form.Edit1->setFocus();
        QTest::keyClicks(form.Edit1, QStringLiteral("5"));
        form.Edit3->setFocus();
        QTest::keyClicks(form.Edit3, QStringLiteral("8"));
        form.Edit1->setFocus();
        QTest::keyClick(form.Edit1, Qt::Key_End);
        QTest::keyClick(form.Edit1, Qt::Key_Backspace);
        // Makes sure of the starting point: a click on a disabled button would open no box, and
        // the test would fail for another reason.
        QVERIFY(form.Button1->isEnabled());
        // The warning box for the emptied field is gone; a new box may take its address.
        watcher.Clear();
        // From here on only the box of the click below counts, which is why exactly one reading is
        // expected.
        read.clear();
        Heard().clear();
        QTest::mouseClick(form.Button1, Qt::LeftButton);

        const QString message = QStringLiteral("'' is not a valid integer value.");
        QVERIFY(!watcher.TimedOut());
        QCOMPARE(watcher.Texts(), QStringList{message});
        QCOMPARE(watcher.Boxes().first().icon, QMessageBox::Critical);
        QCOMPARE(read.size(), 1);
        QVERIFY(read.first().announcedAsAlert);
        QCOMPARE(read.first().role, QAccessible::AlertMessage);
        QCOMPARE(read.first().name, toolkit::ApplicationTitle());
        QCOMPARE(read.first().staticTexts, QStringList{Spoken(message)});
        QCOMPARE(read.first().buttons, QStringList{QStringLiteral("OK")});
    }

    // The expected traces are the divisions by 8, one line each with dividend, quotient and
    // remainder: 255 = 31·8 + 7, 31 = 3·8 + 7, 3 = 0·8 + 3. Read from the last remainder to the
    // first they give 377; 100 gives 4, 4, 1 and so 144. The blanks at the line ends belong to the
    // text compared.
    void the_program_is_used_from_the_keyboard_alone_from_start_to_exit() {
        const QStringList trace255In8 = {QStringLiteral("255     31      7     "),
                                         QStringLiteral("31      3       7     "),
                                         QStringLiteral("3       0       3     ")};
        const QStringList trace100In8 = {QStringLiteral("100     12      4     "),
                                         QStringLiteral("12      1       4     "),
                                         QStringLiteral("1       0       1     ")};
        // A line break after the last line would give an extra empty string here and fail the
        // comparison.
        auto traceOf = [](const toolkit::Memo& memo) {
            return memo.toPlainText().split(QLatin1Char('\n'));
        };
        testing_support::BoxWatcher watcher;
        TForm1 form;
        form.ShowCentred();
        // Stands in for the window manager, which Xvfb here does not run.
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // Tried repeatedly, since the focus arrives through the event loop after the window has
        // become active.
        QTRY_COMPARE(FocusedWidget(), form.Edit1);

        QTest::keyClicks(FocusedWidget(), QStringLiteral("255"));
        QTest::keyClick(FocusedWidget(), Qt::Key_Tab);
        QCOMPARE(FocusedWidget(), form.Edit3);
        QTest::keyClicks(FocusedWidget(), QStringLiteral("8"));
        QCOMPARE(form.Edit1->Text(), QStringLiteral("255"));
        QCOMPARE(form.Edit3->Text(), QStringLiteral("8"));
        QVERIFY(form.Button1->isEnabled());

        QTest::keyClick(FocusedWidget(), Qt::Key_Tab);
        QCOMPARE(FocusedWidget(), form.Edit2);
        QTest::keyClick(FocusedWidget(), Qt::Key_Tab);
        QCOMPARE(FocusedWidget(), form.Button1);
        QTest::keyClick(FocusedWidget(), Qt::Key_Return);
        QTRY_COMPARE(form.Edit2->Text(), QStringLiteral("377"));
        QCOMPARE(traceOf(*form.Memo1), trace255In8);
        // Result moves the focus on to the trace, so a single Tab from here reaches Button2.
        QCOMPARE(FocusedWidget(), form.Memo1);

        QTest::keyClick(FocusedWidget(), Qt::Key_Tab);
        QCOMPARE(FocusedWidget(), form.Button2);
        // The trace is compared again because Tab in a text box could have typed a tab character;
        // it has to move the focus and leave the text alone.
        QCOMPARE(traceOf(*form.Memo1), trace255In8);
        QTest::keyClick(FocusedWidget(), Qt::Key_Return);
        QTRY_COMPARE(form.Memo1->toPlainText(), QString());
        QCOMPARE(form.Edit2->Text(), QString());
        QVERIFY(!form.Button1->isEnabled());
        QCOMPARE(FocusedWidget(), form.Edit1);
        QCOMPARE(form.Edit1->selectedText(), QStringLiteral("255"));

        // Typing over the selected number is a change that enables Result again; until then
        // Tab passes it by.
        QTest::keyClick(FocusedWidget(), Qt::Key_Tab);
        QTest::keyClick(FocusedWidget(), Qt::Key_Tab);
        QCOMPARE(FocusedWidget(), form.Edit2);
        // With Button1 disabled, this Tab goes from Edit2 straight to Memo1; in the first round it
        // stopped at Button1.
        QTest::keyClick(FocusedWidget(), Qt::Key_Tab);
        QCOMPARE(FocusedWidget(), form.Memo1);
        // Three steps close the circle: Button2, Button3 and round to Edit1.
        QTest::keyClick(FocusedWidget(), Qt::Key_Tab);
        QTest::keyClick(FocusedWidget(), Qt::Key_Tab);
        QTest::keyClick(FocusedWidget(), Qt::Key_Tab);
        QCOMPARE(FocusedWidget(), form.Edit1);
        QCOMPARE(form.Edit1->selectedText(), QStringLiteral("255"));
        // The selected 255 is replaced, not added to. The base field still holds 8, so the result
        // expected below is 144.
        QTest::keyClicks(FocusedWidget(), QStringLiteral("100"));
        QCOMPARE(form.Edit1->Text(), QStringLiteral("100"));
        QVERIFY(form.Button1->isEnabled());
        QTest::keyClick(FocusedWidget(), Qt::Key_Tab);
        QTest::keyClick(FocusedWidget(), Qt::Key_Tab);
        QTest::keyClick(FocusedWidget(), Qt::Key_Tab);
        QCOMPARE(FocusedWidget(), form.Button1);
        QTest::keyClick(FocusedWidget(), Qt::Key_Return);
        QTRY_COMPARE(form.Edit2->Text(), QStringLiteral("144"));
        QCOMPARE(traceOf(*form.Memo1), trace100In8);
        QCOMPARE(FocusedWidget(), form.Memo1);

        QTest::keyClick(FocusedWidget(), Qt::Key_Tab);
        QTest::keyClick(FocusedWidget(), Qt::Key_Tab);
        QCOMPARE(FocusedWidget(), form.Button3);
        QVERIFY(form.isVisible());
        QTest::keyClick(FocusedWidget(), Qt::Key_Return);
        QTRY_VERIFY(!form.isVisible());
        // The whole round, with both conversions, the clearing and the exit, must not have opened
        // a single message box.
        QVERIFY(watcher.Boxes().isEmpty());
    }
};

// The moc output is included after this line because the class with Q_OBJECT is defined in a
// source file and not in a header.
NUMBASE_GUI_TEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
