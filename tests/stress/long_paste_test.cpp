#include "box_watcher.h"
#include "gui_test_main.h"
#include "window/form1.h"
#include "window/texts.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QTest>

#include <cstdio>

#include <sys/resource.h>

namespace {

long PeakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

// A paste that is not a number nests one check per character: the program must survive it
// with bounded memory and end with the field empty.
class LongPasteTest : public QObject {
    Q_OBJECT

  private slots:
    void ten_thousand_letters_pasted_into_the_number_field_leave_it_empty() {
        constexpr int kLength = 10000;
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.Edit1->setFocus();
        QGuiApplication::clipboard()->setText(QString(kLength, QLatin1Char('a')));

        testing_support::BoxWatcher watcher(60000);
        const long before = PeakResidentKiB();
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(form.Edit1, Qt::Key_V, Qt::ControlModifier);
        const qint64 elapsed = clock.elapsed();
        const long after = PeakResidentKiB();

        QVERIFY(!watcher.TimedOut());
        QCOMPARE(form.Edit1->Text(), QString());
        QCOMPARE(watcher.Boxes().size(), kLength + 1);
        QCOMPARE(watcher.Boxes().constFirst().text, texts::kNotADigitInNumber);
        QCOMPARE(watcher.Boxes().constLast().text, texts::kNotADigitInNumber);
        std::printf("peak resident memory %ld KiB before the paste, %ld KiB after; %lld ms\n",
                    before, after, static_cast<long long>(elapsed));
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("the sanitizer's shadow memory and quarantine make resident memory meaningless");
#else
        QVERIFY2(after < 200 * 1024, "peak resident memory reached 200 MiB");
#endif
    }
};

NUMBASE_GUI_TEST_MAIN(LongPasteTest)
#include "long_paste_test.moc"
