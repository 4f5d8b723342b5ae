#include "box_watcher.h"
#include "gui_test_main.h"
#include "window/form1.h"
#include "window/texts.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include <sys/resource.h>

namespace {

// Qt's own maximum length of a line edit; the fields must cut a paste of it to theirs.
constexpr int kQtLongest = 32767;
constexpr int kFieldLongest = 1024;

// The smallest hard stack limit that launchers are known to set.
constexpr rlim_t kSmallStack = 8 << 20;
const char* const kExpectedLimit = "NUMBASE_EXPECTED_STACK_LIMIT";

// Half of the small stack: a margin that a fattened frame or a longer chain would use up.
constexpr std::intptr_t kStackBudget = 4 << 20;

long PeakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The main thread's stack as the kernel has grown it: its high-water mark.
QByteArray StackMapping() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return "unknown";
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmStk:")) {
            return line.mid(6).simplified();
        }
    }
    return "unknown";
}

std::intptr_t StackAddress() {
    return reinterpret_cast<std::intptr_t>(__builtin_frame_address(0));
}

bool UnderAddressSanitizer() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#else
    return false;
#endif
}

}  // namespace

// A paste that is not a number nests one check per character it drops. The fields cut any paste
// to 1,024 characters, so the deepest chain must fit a small stack with room to spare, and
// every box must still be answered.
class LongPasteTest : public QObject {
    Q_OBJECT

  private slots:
    // Re-run under the small stack, this run checks that the limit really is in force.
    void initTestCase() {
        const QByteArray expected = qgetenv(kExpectedLimit);
        if (expected.isEmpty()) {
            return;
        }
        rlimit limit{};
        QCOMPARE(getrlimit(RLIMIT_STACK, &limit), 0);
        QCOMPARE(QByteArray::number(static_cast<qulonglong>(limit.rlim_max)), expected);
        QCOMPARE(QByteArray::number(static_cast<qulonglong>(limit.rlim_cur)), expected);
    }

    void a_long_paste_is_cut_and_every_box_answered_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("message");
        QTest::newRow("number-field") << "Edit1" << texts::kNotADigitInNumber;
        QTest::newRow("base-field") << "Edit3" << texts::kNotADigitInBase;
    }

    void a_long_paste_is_cut_and_every_box_answered() {
        QFETCH(QString, field);
        QFETCH(QString, message);
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        toolkit::Edit* target = field == QLatin1String("Edit1") ? form.Edit1 : form.Edit3;
        target->setFocus();
        QGuiApplication::clipboard()->setText(QString(kQtLongest, QLatin1Char('a')));

        testing_support::BoxWatcher watcher(60000);
        QList<int> lengths;
        std::intptr_t deepest = StackAddress();
        watcher.WhileShown = [&](QMessageBox&) {
            lengths << static_cast<int>(target->Text().size());
            deepest = std::min(deepest, StackAddress());
        };
        const std::intptr_t outermost = StackAddress();
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        const qint64 elapsed = clock.elapsed();

        QVERIFY(!watcher.TimedOut());
        QCOMPARE(target->Text(), QString());
        // One box for each length from 1,024 down to 1, and one for the field left empty.
        QCOMPARE(watcher.Boxes().size(), kFieldLongest + 1);
        QCOMPARE(lengths.constFirst(), kFieldLongest);
        QCOMPARE(lengths.constLast(), 0);
        QVERIFY(std::all_of(watcher.Boxes().cbegin(), watcher.Boxes().cend(),
                            [&](const auto& box) { return box.text == message; }));

        const std::intptr_t used = outermost - deepest;
        const long peak = PeakResidentKiB();
        std::printf(
            "%s: %lld boxes in %lld ms; deepest box %lld KiB below the paste, stack mapping"
            " %s; peak resident memory %ld KiB\n",
            qPrintable(field), static_cast<long long>(watcher.Boxes().size()),
            static_cast<long long>(elapsed), static_cast<long long>(used / 1024),
            StackMapping().constData(), peak);
        QVERIFY2(used < kStackBudget, "the deepest chain used more than half of 8 MiB");
        if (!UnderAddressSanitizer()) {
            QVERIFY2(peak < 200 * 1024, "peak resident memory reached 200 MiB");
        }
    }

    // A fresh process under the limit, as a launcher starts one. The debug build, whose frames
    // are the largest, is where a lost bound shows first.
    void the_long_pastes_survive_a_hard_stack_limit_of_8_mib() {
        if (!qEnvironmentVariableIsEmpty(kExpectedLimit)) {
            QSKIP("this is the run under the limit");
        }
        const QString limit = QString::number(static_cast<qulonglong>(kSmallStack));
        QProcess run;
        run.setProcessChannelMode(QProcess::ForwardedChannels);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kExpectedLimit), limit);
        run.setProcessEnvironment(environment);
        run.start(
            QStringLiteral("prlimit"),
            {QStringLiteral("--stack=%1:%1").arg(limit), QCoreApplication::applicationFilePath(),
             QStringLiteral("a_long_paste_is_cut_and_every_box_answered")});
        QVERIFY2(run.waitForStarted(), qPrintable(run.errorString()));
        QVERIFY(run.waitForFinished(10 * 60 * 1000));
        QVERIFY2(
            run.exitStatus() == QProcess::NormalExit,
            qPrintable(
                QStringLiteral("crashed under an 8 MiB stack (signal %1)").arg(run.exitCode())));
        QCOMPARE(run.exitCode(), 0);
    }
};

NUMBASE_GUI_TEST_MAIN(LongPasteTest)
#include "long_paste_test.moc"
