/*
 * Drives the sheet window from the main window, much as a user would: F3 opens it, keys or setters
 * change its controls, and the tests check the description, the preview and the saved files. A
 * fresh TForm1 is made for each test and destroyed after it, while one BoxWatcher serves all the
 * tests and must hold no message boxes when a test ends. Key presses go to whatever has the focus,
 * so the right window must be active first. Saved files are compared with those that the program
 * at NUMBASE_SHEET_TOOL writes for the same options, and pdftotext reads the PDFs.
 */
#include "sheet/sheet_window.h"
#include "box_watcher.h"
#include "conversion/sheet.h"
#include "gui_test_main.h"
#include "window/form1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QProcess>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

using conversion::Topic;
using sheet::Output;
using sheet::SheetWindow;

// A control of the window, found by its object name.
template <class Control>
Control* Part(const QWidget* window, const QString& name) {
    // Searches all descendants and gives nullptr when none has both this name and this type. The
    // tests use the result without a check, so a control's name has to change here and in the
    // window together.
    return window->findChild<Control*>(name);
}

QCheckBox* TopicBox(const QWidget* window, Topic topic) {
    return Part<QCheckBox>(window, sheet::TopicBoxName(topic));
}

toolkit::Button* SaveButton(const QWidget* window, Output output) {
    return Part<toolkit::Button>(window, sheet::SaveButtonName(output));
}

// The key goes to the focused widget and not to a control chosen by the test, so the Tab order is
// tested as well. A failed QVERIFY2 marks the test as failed but returns from this helper only,
// and the caller goes on.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    QVERIFY2(focus, "nothing has the keyboard focus");
    QTest::keyClick(focus, key, modifiers);
}

// Any character, Cyrillic too, as a key event carrying its text.
void Type(const QString& text) {
    for (const QChar character : text) {
        // Looked up again for each character, as a key may move the focus.
        QWidget* focus = QApplication::focusWidget();
        QVERIFY2(focus, "nothing has the keyboard focus");
        // The key code does not matter here: an edit field inserts the text that the event
        // carries.
        QTest::sendKeyEvent(QTest::Click, focus, Qt::Key_unknown, QString(character),
                            Qt::NoModifier);
    }
}

// Acts on the modal file dialog once it is up: the path typed into its name field, then Enter.
void AnswerFileDialog(const QString& path, QString* offered) {
    // Call this before the key press that opens the dialog: a modal dialog may hold that call
    // until it closes, and then only a timer already running can answer. `offered` is filled in
    // later, so it must outlive the dialog.
    auto* poll = new QTimer(qApp);
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, qApp, [poll, path, offered] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // Not up yet: the timer tries again 20 ms later.
        if (!dialog || !dialog->isVisible()) {
            return;
        }
        // Stopped before Enter is sent, so that a further tick cannot answer twice. The timer is
        // deleted later because this code runs inside its own signal.
        poll->stop();
        poll->deleteLater();
        *offered = dialog->selectedFiles().value(0);
        // Qt's own file dialog gives its name field this object name. A native dialog has no such
        // child, so the test depends on Qt's dialog being used.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    });
    poll->start();
}

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed run gives empty text, so check that something expected is in it before comparing two
// results.
QString PdfText(const QString& path) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    pdftotext.waitForFinished(60000);
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

}  // namespace

class SheetWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { watcher_ = std::make_unique<testing_support::BoxWatcher>(); }
    void cleanupTestCase() { watcher_.reset(); }

    // Clearing the watcher first keeps a box left by one failed test from failing the next.
    void init() {
        watcher_->Clear();
        form_ = std::make_unique<TForm1>();
        form_->ShowCentred();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        form_->activateWindow();
        // Activation takes a while, and until it is done no widget has the keyboard focus that
        // OpenWithF3 starts from.
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }

    void cleanup() {
        // The form goes before the checks, so a box that comes up while it is being destroyed is
        // counted too. A test that expects a box has to clear the watcher itself.
        form_.reset();
        QVERIFY(!watcher_->TimedOut());
        QCOMPARE(watcher_->Texts(), QStringList());
    }

    void f3_opens_the_sheet_with_its_defaults_and_every_control_named() {
        SheetWindow* window = OpenWithF3();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Аркуш завдань"));
        // Typing right after F3 must land in the title, which the keyboard test relies on.
        QCOMPARE(QApplication::focusWidget(), Part<QLineEdit>(window, QStringLiteral("title")));
        QCOMPARE(Part<QLineEdit>(window, QStringLiteral("title"))->text(),
                 QStringLiteral("Самостійна робота. Системи числення"));
        QVERIFY(TopicBox(window, Topic::FromDecimal)->isChecked());
        QVERIFY(!TopicBox(window, Topic::ToDecimal)->isChecked());
        QCOMPARE(Part<QComboBox>(window, QStringLiteral("level"))->currentText(),
                 QStringLiteral("Легкий"));
        QVERIFY(Part<QCheckBox>(window, QStringLiteral("room"))->isChecked());
        QVERIFY(!Part<QCheckBox>(window, QStringLiteral("solutions"))->isChecked());
        QCOMPARE(Part<QCheckBox>(window, QStringLiteral("room"))->text(),
                 QStringLiteral("Місце для розв'язання"));
        QCOMPARE(Part<QCheckBox>(window, QStringLiteral("solutions"))->text(),
                 QStringLiteral("Розв'язки у відповідях"));
        // The defaults alone already describe a sheet that can be made.
        QVERIFY(window->Description());
        const QStringList buttons = {
            QStringLiteral("Зберегти PDF…"), QStringLiteral("Зберегти для Moodle (GIFT)…"),
            QStringLiteral("Зберегти Moodle XML…"), QStringLiteral("Зберегти CSV…")};
        for (int i = 0; i < buttons.size(); ++i) {
            // The index is cast to Output, so the list above must keep the order of the
            // enumeration's values.
            QCOMPARE(SaveButton(window, static_cast<Output>(i))->text(), buttons[i]);
        }
        for (QWidget* control : window->findChildren<QWidget*>()) {
            // Covers the controls that Tab can reach and that show when the window does. One
            // without an accessible name or a text of its own fails, and the message gives its
            // class.
            if (control->focusPolicy() & Qt::TabFocus && control->isVisibleTo(window)) {
                const QString name = control->accessibleName().isEmpty()
                                         ? control->property("text").toString()
                                         : control->accessibleName();
                QVERIFY2(!name.isEmpty(), control->metaObject()->className());
            }
        }
        QVERIFY(Part<QPlainTextEdit>(window, QStringLiteral("preview"))
                    ->toPlainText()
                    .startsWith(QStringLiteral("1. Переведіть ")));
    }

    // Every field set from the keyboard alone; the preview is variant 1 of what they describe.
    void the_fields_set_from_the_keyboard_describe_the_sheet_and_its_preview() {
        SheetWindow* window = OpenWithF3();
        QVERIFY(window);
        // Selects the default title, so that the typed one replaces it.
        Press(Qt::Key_A, Qt::ControlModifier);
        Type(QStringLiteral("Контрольна 8-Б"));
        // Two Tabs pass over one control, left as it is because FromDecimal is ticked from the
        // start. The two Spaces that follow tick ToDecimal and Groups.
        Press(Qt::Key_Tab);
        Press(Qt::Key_Tab);
        Press(Qt::Key_Space);
        Press(Qt::Key_Tab);
        Press(Qt::Key_Space);
        Press(Qt::Key_Tab);
        // One step down the list, from «Легкий» to the medium level.
        Press(Qt::Key_Down);
        Press(Qt::Key_Tab);
        // Tab into a number field selects what is in it, so the digits replace the old value and
        // are not added to it.
        Type(QStringLiteral("12"));
        Press(Qt::Key_Tab);
        Type(QStringLiteral("7"));
        Press(Qt::Key_Tab);
        Type(QStringLiteral("123456"));
        // Two Tabs again pass over a control. The Spaces after them flip the two options from
        // their defaults: the room for working goes off and the solutions go on.
        Press(Qt::Key_Tab);
        Press(Qt::Key_Tab);
        Press(Qt::Key_Space);
        Press(Qt::Key_Tab);
        Press(Qt::Key_Space);

        const auto description = window->Description();
        QVERIFY(description);
        QCOMPARE(QString::fromStdString(description->title), QStringLiteral("Контрольна 8-Б"));
        QCOMPARE(description->topics,
                 (std::vector<Topic>{Topic::FromDecimal, Topic::ToDecimal, Topic::Groups}));
        QCOMPARE(description->level, conversion::Level::Medium);
        QCOMPARE(description->variants, 12);
        QCOMPARE(description->tasks, 7);
        QCOMPARE(description->seed, 123456u);
        QVERIFY(!window->Options().room);
        QVERIFY(window->Options().solutions);

        // The description holds the seed, so making the variants again gives the same tasks as the
        // window shows.
        const auto variants = conversion::MakeVariants(*description);
        QCOMPARE(Part<QPlainTextEdit>(window, QStringLiteral("preview"))->toPlainText(),
                 QString::fromStdString(conversion::PreviewText(variants.front())));
        // The comparison above uses PreviewText on both sides of the wording, so this one checks
        // the sentence itself, filled in from the second task's fields.
        QVERIFY(Part<QPlainTextEdit>(window, QStringLiteral("preview"))
                    ->toPlainText()
                    .contains(QStringLiteral(
                                  "2. Переведіть %1 із системи числення з основою %2 у десяткову.")
                                  .arg(QString::fromStdString(variants.front().tasks[1].written))
                                  .arg(variants.front().tasks[1].from)));
    }

    void saving_is_off_while_the_fields_make_no_sheet_and_the_preview_says_why() {
        SheetWindow* window = OpenWithF3();
        QVERIFY(window);
        // This was the one topic ticked by default, so none is left.
        TopicBox(window, Topic::FromDecimal)->setChecked(false);
        QCOMPARE(Part<QPlainTextEdit>(window, QStringLiteral("preview"))->toPlainText(),
                 QStringLiteral("Виберіть хоча б одну тему."));
        QVERIFY(!SaveButton(window, Output::Pdf)->isEnabled());
        TopicBox(window, Topic::Groups)->setChecked(true);
        QVERIFY(SaveButton(window, Output::Csv)->isEnabled());
        // 4294967296 is 2^32, one more than the largest seed.
        Part<QLineEdit>(window, QStringLiteral("seed"))->setText(QStringLiteral("4294967296"));
        QCOMPARE(Part<QPlainTextEdit>(window, QStringLiteral("preview"))->toPlainText(),
                 QStringLiteral("Зерно — ціле число від 0 до 4294967295."));
        QVERIFY(!SaveButton(window, Output::Gift)->isEnabled());
        // The largest valid seed goes back in, so the empty title is the only thing wrong in the
        // last case.
        Part<QLineEdit>(window, QStringLiteral("seed"))->setText(QStringLiteral("4294967295"));
        Part<QLineEdit>(window, QStringLiteral("title"))->clear();
        QCOMPARE(Part<QPlainTextEdit>(window, QStringLiteral("preview"))->toPlainText(),
                 QStringLiteral("Назва не може бути порожньою."));
        QVERIFY(!SaveButton(window, Output::MoodleXml)->isEnabled());
    }

    void the_choices_are_kept_when_the_window_closes_and_a_new_seed_changes_the_tasks() {
        SheetWindow* window = OpenWithF3();
        QVERIFY(window);
        Part<QComboBox>(window, QStringLiteral("level"))->setCurrentIndex(2);
        Part<QSpinBox>(window, QStringLiteral("tasks"))->setValue(20);
        Part<QLineEdit>(window, QStringLiteral("seed"))->setText(QStringLiteral("77"));
        const QString preview =
            Part<QPlainTextEdit>(window, QStringLiteral("preview"))->toPlainText();
        Press(Qt::Key_Escape);
        QTRY_VERIFY(!window->isVisible());
        // OpenWithF3 refuses to press F3 unless the focus is in the main window, so that window
        // has to be active again first.
        form_->activateWindow();
        QTRY_VERIFY(form_->isActiveWindow());
        // The same pointer shows that closing hid the window and did not destroy it, so the
        // controls keep their values.
        QCOMPARE(OpenWithF3(), window);
        QCOMPARE(Part<QComboBox>(window, QStringLiteral("level"))->currentIndex(), 2);
        QCOMPARE(Part<QSpinBox>(window, QStringLiteral("tasks"))->value(), 20);
        QCOMPARE(Part<QLineEdit>(window, QStringLiteral("seed"))->text(), QStringLiteral("77"));
        QCOMPARE(Part<QPlainTextEdit>(window, QStringLiteral("preview"))->toPlainText(), preview);
        // This button is found by its text, and it is pressed from the keyboard like the rest.
        for (auto* button : window->findChildren<toolkit::Button*>()) {
            if (button->text() == QStringLiteral("Нове зерно")) {
                button->setFocus();
                Press(Qt::Key_Return);
            }
        }
        QVERIFY(Part<QLineEdit>(window, QStringLiteral("seed"))->text() != QStringLiteral("77"));
        QVERIFY(Part<QPlainTextEdit>(window, QStringLiteral("preview"))->toPlainText() != preview);
    }

    // Through the file dialog from the keyboard, then the other three straight to paths: the
    // same bytes as numbase-sheet writes for the same options, and a PDF with the same text.
    void the_files_it_saves_are_those_of_numbase_sheet() {
        SheetWindow* window = OpenWithF3();
        QVERIFY(window);
        TopicBox(window, Topic::Groups)->setChecked(true);
        Part<QComboBox>(window, QStringLiteral("level"))->setCurrentIndex(2);
        Part<QSpinBox>(window, QStringLiteral("variants"))->setValue(5);
        Part<QSpinBox>(window, QStringLiteral("tasks"))->setValue(8);
        Part<QLineEdit>(window, QStringLiteral("seed"))->setText(QStringLiteral("31337"));
        Part<QCheckBox>(window, QStringLiteral("solutions"))->setChecked(true);
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("аркуш.pdf"));
        QString offered;
        // Set up before the key press below, which brings up the dialog.
        AnswerFileDialog(pdf, &offered);
        SaveButton(window, Output::Pdf)->setFocus();
        Press(Qt::Key_Return);
        // The save may finish after the key press returns, so the test waits for the file.
        QTRY_VERIFY(QFile::exists(pdf));
        // The dialog offers a name that contains the seed, in the home folder. The path typed over
        // it keeps the test from writing there.
        QCOMPARE(offered, QDir::home().filePath(QStringLiteral("аркуш-31337.pdf")));
        window->SaveTo(Output::Gift, folder.filePath(QStringLiteral("a.txt")));
        window->SaveTo(Output::MoodleXml, folder.filePath(QStringLiteral("a.xml")));
        window->SaveTo(Output::Csv, folder.filePath(QStringLiteral("a.csv")));

        QProcess tool;
        // The relative names b.* below then land in the temporary folder beside the window's a.*
        // files.
        tool.setWorkingDirectory(folder.path());
        // The macro must expand to a string literal for QStringLiteral. The options repeat the
        // fields set above: FromDecimal is ticked by default and Groups was added, and index 2 of
        // the level is "hard". Nothing is passed about the room for working, so the tool's default
        // has to agree with the ticked box.
        tool.start(QStringLiteral(NUMBASE_SHEET_TOOL),
                   {QStringLiteral("--title"),
                    Part<QLineEdit>(window, QStringLiteral("title"))->text(),
                    QStringLiteral("--topics"),
                    QStringLiteral("from-decimal,groups"),
                    QStringLiteral("--level"),
                    QStringLiteral("hard"),
                    QStringLiteral("--variants"),
                    QStringLiteral("5"),
                    QStringLiteral("--tasks"),
                    QStringLiteral("8"),
                    QStringLiteral("--seed"),
                    QStringLiteral("31337"),
                    QStringLiteral("--solutions"),
                    QStringLiteral("--pdf"),
                    QStringLiteral("b.pdf"),
                    QStringLiteral("--gift"),
                    QStringLiteral("b.txt"),
                    QStringLiteral("--moodle-xml"),
                    QStringLiteral("b.xml"),
                    QStringLiteral("--csv"),
                    QStringLiteral("b.csv")});
        QVERIFY(tool.waitForFinished(60000));
        QCOMPARE(tool.exitCode(), 0);
        for (const char* suffix : {"txt", "xml", "csv"}) {
            const QByteArray ours = Contents(folder.filePath(QStringLiteral("a.%1").arg(suffix)));
            // Contents gives empty bytes for a missing file, and two missing files would compare
            // as equal.
            QVERIFY(!ours.isEmpty());
            QCOMPARE(ours, Contents(folder.filePath(QStringLiteral("b.%1").arg(suffix))));
        }
        const QString text = PdfText(pdf);
        // The two searches come before the comparison, as they also rule out that pdftotext gave
        // nothing for both files.
        QVERIFY(text.contains(QStringLiteral("зерно 31337")));
        QVERIFY(text.contains(QStringLiteral("Розв'язки")));
        QCOMPARE(text, PdfText(folder.filePath(QStringLiteral("b.pdf"))));
    }

    void a_file_that_cannot_be_written_brings_an_error_box_naming_it() {
        SheetWindow* window = OpenWithF3();
        QVERIFY(window);
        QTemporaryDir folder;
        QFile plain(folder.filePath(QStringLiteral("plain")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        // A regular file stands where the path needs a folder, so a.csv cannot be created.
        const QString path = folder.filePath(QStringLiteral("plain/a.csv"));
        window->SaveTo(Output::Csv, path);
        // The box may come up after SaveTo returns, so the test waits for it, and there must be
        // exactly one.
        QTRY_COMPARE(watcher_->Boxes().size(), 1);
        QVERIFY2(
            watcher_->Texts().front().startsWith(QStringLiteral("Не вдалося записати файл «%1»: ")
                                                     .arg(QDir::toNativeSeparators(path))),
            qPrintable(watcher_->Texts().front()));
        // Neither a part of a.csv nor a temporary file may stay behind.
        QCOMPARE(
            QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("plain")});
        // The box was expected, and cleanup would fail on any text still in the watcher.
        watcher_->Clear();
    }

  private:
    // Gives nullptr when F3 has no way to reach the main window or the sheet does not become
    // active, so the tests check the result before using it.
    SheetWindow* OpenWithF3() {
        QWidget* focus = QApplication::focusWidget();
        if (!focus || focus->window() != form_.get()) {
            qWarning("F3 must go to the main window");
            return nullptr;
        }
        QTest::keyClick(focus, Qt::Key_F3);
        // The sheet is a child of the main window, which is why destroying form_ in cleanup
        // destroys it as well.
        auto* window = form_->findChild<SheetWindow*>();
        // A window of the main window's counts as active while its owner is: wait for the
        // keyboard itself.
        if (!window ||
            !QTest::qWaitFor([window] { return QApplication::activeWindow() == window; })) {
            return nullptr;
        }
        return window;
    }

    // Declared before form_ and so destroyed after it, should both still be there when the test
    // object goes.
    std::unique_ptr<testing_support::BoxWatcher> watcher_;
    std::unique_ptr<TForm1> form_;
};

NUMBASE_GUI_TEST_MAIN(SheetWindowTest)
#include "sheet_window_test.moc"
