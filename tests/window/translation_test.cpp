// Qt's own texts in Ukrainian and the main window unchanged, whatever the locale: CTest runs
// this under LANG=C, uk_UA.UTF-8 and he_IL.UTF-8.
#include "box_watcher.h"
#include "explanation/explanation_window.h"
#include "form_controls.h"
#include "toolkit/application.h"
#include "window/form1.h"

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Calls act on the first popup or modal widget of type Shown once it is on screen.
template <class Shown>
void WhenShown(std::function<void(Shown*)> act) {
    // A menu or dialog run with exec() blocks its caller in a nested event loop, so the test
    // cannot act on it after the call that opens it. The timer keeps firing inside that loop,
    // which is why WhenShown has to be called before the step that opens the widget.
    auto* poll = new QTimer(qApp);
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, qApp, [poll, act] {
        // A popup goes before a modal widget, since a menu can be open on top of a modal dialog.
        QWidget* up = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                        : QApplication::activeModalWidget();
        // A widget of another type, or none at all, makes the cast null and the timer simply tries
        // again 20 ms later.
        if (auto* shown = qobject_cast<Shown*>(up); shown && shown->isVisible()) {
            // Stopped before act, which may run events itself and would otherwise be entered
            // again. Deletion is deferred because this code runs inside the timer's own signal.
            poll->stop();
            poll->deleteLater();
            act(shown);
        }
    });
    poll->start();
}

// "&Select All\tCtrl+A" as read: without the mnemonic and the shortcut.
QString Shown(QString text) {
    // Works on its own copy of the text. Without a tab the whole text is kept, so "&Copy" gives
    // "Copy".
    return text.remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
}

// Returns the first match whether visible or not, or null; the caller does not own it.
explanation::ExplanationWindow* FindExplanation() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* explanation = dynamic_cast<explanation::ExplanationWindow*>(window)) {
            return explanation;
        }
    }
    return nullptr;
}

}  // namespace

// Qt Test runs initTestCase once, then init and cleanup around each of the other slots, so every
// test gets a new form while one watcher serves them all.
class TranslationTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        watcher_ = std::make_unique<testing_support::BoxWatcher>();
        // Without this the runs under other locales would test nothing: Qt reads the locale
        // from LANG, generated or not.
        const QString lang = qEnvironmentVariable("LANG");
        // "uk_UA.UTF-8" is cut at the dot to "uk_UA", the form in which QLocale gives its name.
        QCOMPARE(QLocale::system().name(),
                 lang == QLatin1String("C") ? QStringLiteral("C") : lang.section('.', 0, 0));
    }

    void init() {
        form_ = std::make_unique<TForm1>();
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        watcher_->Clear();
    }

    void cleanup() {
        QVERIFY(!watcher_->TimedOut());
        form_.reset();
    }

    void the_trace_context_menu_is_in_ukrainian() {
        form_->Edit1->setText(QStringLiteral("255"));
        form_->Edit3->setText(QStringLiteral("8"));
        QTest::mouseClick(form_->Button1, Qt::LeftButton);
        QStringList entries;
        // The lambda fills the local entries while sendEvent below is still running the menu, so
        // the checks after it can read the list at once.
        WhenShown<QMenu>([&entries](QMenu* menu) {
            for (const QAction* action : menu->actions()) {
                if (!action->isSeparator()) {
                    entries << Shown(action->text());
                }
            }
            // Closing the menu ends its loop and lets sendEvent return.
            QTest::keyClick(menu, Qt::Key_Escape);
        });
        QWidget* viewport = form_->Memo1->viewport();
        const QPoint at(5, 5);
        QContextMenuEvent event(QContextMenuEvent::Keyboard, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &event);
        // Qt's own entries may stand anywhere in the menu, but the program's entry has to be the
        // last one. These checks also ensure that the list is not empty before last() is called.
        QVERIFY2(entries.contains(QStringLiteral("Виділити все")), qPrintable(entries.join('|')));
        QVERIFY2(entries.contains(QStringLiteral("Копіювати")), qPrintable(entries.join('|')));
        QCOMPARE(entries.last(), QStringLiteral("Пояснення"));
    }

    void the_pdf_file_dialog_is_in_ukrainian() {
        form_->Edit1->setText(QStringLiteral("255"));
        form_->Edit3->setText(QStringLiteral("8"));
        QTest::mouseClick(form_->Button1, Qt::LeftButton);
        form_->activateWindow();
        // Qt matches window shortcuts against the active window, so activation is awaited before
        // F1 is sent.
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        QTest::keyClick(form_->Button1, Qt::Key_F1);
        explanation::ExplanationWindow* explanation = FindExplanation();
        QVERIFY(explanation);
        QTRY_VERIFY(explanation->isVisible());
        auto* save = explanation->findChild<QAbstractButton*>(QStringLiteral("savePdf"));
        QVERIFY(save);
        QString accept;
        QString cancel;
        WhenShown<QFileDialog>([&](QFileDialog* dialog) {
            auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            // Without a box of this name both texts stay empty and the comparisons below fail, but
            // the dialog is still rejected so that the click can return.
            if (buttons) {
                accept = Shown(buttons->button(QDialogButtonBox::Save)->text());
                cancel = Shown(buttons->button(QDialogButtonBox::Cancel)->text());
            }
            dialog->reject();
        });
        QTest::mouseClick(save, Qt::LeftButton);
        QCOMPARE(accept, QStringLiteral("Зберегти"));
        QCOMPARE(cancel, QStringLiteral("Скасувати"));
    }

    void the_main_window_keeps_its_places_left_to_right() {
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
        QCOMPARE(form_->size(), QSize(453, 187));
        // Each entry is x, y, width and height, in the order in which Controls lists the widgets.
        // The last one ends at 296 + 137 = 433 and 24 + 153 = 177, inside the 453 by 187 form.
        const QList<QRect> designed = {{16, 7, 187, 16},  {16, 23, 249, 21},  {16, 60, 197, 16},
                                       {224, 58, 41, 21}, {16, 91, 182, 16},  {16, 107, 249, 21},
                                       {17, 144, 81, 33}, {100, 144, 82, 33}, {184, 144, 81, 33},
                                       {280, 8, 163, 13}, {296, 24, 137, 153}};
        const auto controls = testing_support::Controls(*form_);
        // Equal sizes keep designed[i] within range in the loop.
        QCOMPARE(controls.size(), designed.size());
        for (int i = 0; i < controls.size(); ++i) {
            const auto& [name, control] = controls[i];
            QVERIFY2(control->geometry() == designed[i], qPrintable(name));
            QVERIFY2(control->layoutDirection() == Qt::LeftToRight, qPrintable(name));
        }
        // A long trace shows its scroll bar at the right, as drawn left to right.
        form_->Edit1->setText(QStringLiteral("2147483647"));
        form_->Edit3->setText(QStringLiteral("2"));
        QTest::mouseClick(form_->Button1, Qt::LeftButton);
        QScrollBar* bar = form_->Memo1->verticalScrollBar();
        QTRY_VERIFY(bar->isVisible());
        // Measures the bar's left edge in Memo1's coordinates; in a mirrored layout it would be
        // near 0.
        QVERIFY(bar->mapTo(form_->Memo1, QPoint(0, 0)).x() > form_->Memo1->width() / 2);
        // Text starts at the left of its field.
        QVERIFY(QStyle::visualAlignment(form_->Edit1->layoutDirection(), form_->Edit1->alignment())
                    .testFlag(Qt::AlignLeft));
    }

    void the_boxes_keep_their_english_title_and_ok() {
        QTest::keyClicks(form_->Edit1, QStringLiteral("x"));
        // An empty list would let the loop below pass without checking anything.
        QTRY_VERIFY(!watcher_->Boxes().isEmpty());
        for (const testing_support::SeenBox& box : watcher_->Boxes()) {
            QCOMPARE(box.title, QStringLiteral("Warning"));
            QCOMPARE(box.buttons, QStringList{QStringLiteral("OK")});
        }
    }

  private:
    std::unique_ptr<testing_support::BoxWatcher> watcher_;
    std::unique_ptr<TForm1> form_;
};

// QTEST_MAIN would create a plain QApplication, so main is written out here. The application is
// declared before the test and therefore outlives the widgets and the watcher that the test owns.
int main(int argc, char** argv) {
    // The program's own start: the same application object and the translation it loads.
    toolkit::Application application(argv[0]);
    TranslationTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "translation_test.moc"
