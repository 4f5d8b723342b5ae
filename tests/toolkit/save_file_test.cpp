#include "toolkit/save_file.h"
#include "box_watcher.h"
#include "gui_test_main.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>

#include <memory>

namespace {

QStringList Everything(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

void Put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

std::function<bool(QIODevice&)> Writing(const QByteArray& bytes) {
    return [bytes](QIODevice& file) { return file.write(bytes) == bytes.size(); };
}

// Runs once the next modal window of the type is up.
template <typename Shown>
void WhenShown(std::function<void(Shown*)> act) {
    auto* poll = new QTimer(qApp);
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, qApp, [poll, act] {
        if (auto* shown = qobject_cast<Shown*>(QApplication::activeModalWidget());
            shown && shown->isVisible()) {
            poll->stop();
            poll->deleteLater();
            act(shown);
        }
    });
    poll->start();
}

}  // namespace

class SaveFileTest : public QObject {
    Q_OBJECT

  public:
    enum class Failure { Sync, Write, SyncOfANamedFile, PathUnderAFile };
    Q_ENUM(Failure)

  private slots:
    void init() { watcher_ = std::make_unique<testing_support::BoxWatcher>(); }

    void cleanup() {
        QVERIFY(!watcher_->TimedOut());
        watcher_.reset();
    }

    void a_save_writes_the_file_whole_and_leaves_nothing_beside_it() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("out.pdf"));
        QCOMPARE(toolkit::WriteWhole(path, Writing("first")), QString());
        QCOMPARE(Contents(path), QByteArray("first"));
        const mode_t mask = ::umask(0);
        ::umask(mask);
        struct stat written {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &written), 0);
        QCOMPARE(written.st_mode & 0777, 0666 & ~mask);
        // Replacing keeps the old file's permissions.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(toolkit::WriteWhole(path, Writing("second")), QString());
        QCOMPARE(Contents(path), QByteArray("second"));
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &written), 0);
        QCOMPARE(written.st_mode & 0777, 0600u);
        QCOMPARE(Everything(folder.path()), QStringList{QStringLiteral("out.pdf")});
    }

    void a_failure_is_reported_and_keeps_the_old_file_data() {
        QTest::addColumn<Failure>("failure");
        QTest::newRow("sync-fails-with-eio") << Failure::Sync;
        QTest::newRow("writer-fails") << Failure::Write;
        QTest::newRow("sync-of-a-named-temporary-fails") << Failure::SyncOfANamedFile;
        QTest::newRow("path-under-a-regular-file") << Failure::PathUnderAFile;
    }

    void a_failure_is_reported_and_keeps_the_old_file() {
        QFETCH(Failure, failure);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString old = folder.filePath(QStringLiteral("out.pdf"));
        Put(old, "old");
        QString path = old;
        auto write = Writing("new");
        toolkit::SaveSteps steps;
        QString reason;
        switch (failure) {
            case Failure::SyncOfANamedFile:
                steps.unnamed = false;
                [[fallthrough]];
            case Failure::Sync:
                steps.sync = [](int) {
                    errno = EIO;
                    return false;
                };
                reason = qt_error_string(EIO);
                break;
            case Failure::Write:
                write = [](QIODevice& file) {
                    file.write("half");
                    return false;
                };
                break;
            case Failure::PathUnderAFile:
                path = folder.filePath(QStringLiteral("out.pdf/inside.pdf"));
                reason = qt_error_string(ENOTDIR);
                break;
        }
        const QString said = toolkit::WriteWhole(path, write, steps);
        QVERIFY(!said.isEmpty());
        if (!reason.isEmpty()) {
            QCOMPARE(said, reason);
        }
        QCOMPARE(Contents(old), QByteArray("old"));
        QCOMPARE(Everything(folder.path()), QStringList{QStringLiteral("out.pdf")});
    }

    // Root writes into any folder, so a root run tries it as nobody, in a child process.
    void a_read_only_folder_is_reported() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner |
                                                         QFile::ReadOther | QFile::ExeOther));
        const QString path = folder.filePath(QStringLiteral("out.pdf"));
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            constexpr uid_t kNobody = 65534;
            if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
                ::_exit(2);
            }
            const QString said = toolkit::WriteWhole(path, Writing("new"));
            ::_exit(said == qt_error_string(EACCES) ? 0 : 1);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(QFile::setPermissions(folder.path(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
        QCOMPARE(Everything(folder.path()), QStringList());
    }

    void a_save_killed_before_its_rename_leaves_no_file_the_next_save_keeps_data() {
        QTest::addColumn<bool>("unnamed");
        QTest::newRow("unnamed-temporary") << true;
        QTest::newRow("named-temporary") << false;
    }

    void a_save_killed_before_its_rename_leaves_no_file_the_next_save_keeps() {
        QFETCH(bool, unnamed);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("out.pdf"));
        Put(path, "old");
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            toolkit::SaveSteps steps;
            steps.unnamed = unnamed;
            steps.sync = [](int descriptor) {
                ::fdatasync(descriptor);
                ::raise(SIGKILL);
                return true;
            };
            toolkit::WriteWhole(path, Writing("written in full"), steps);
            ::_exit(1);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        QCOMPARE(Contents(path), QByteArray("old"));
        const QStringList left = Everything(folder.path());
        if (unnamed) {
            QCOMPARE(left, QStringList{QStringLiteral("out.pdf")});
        } else {
            QCOMPARE(left.size(), 2);
        }
        QCOMPARE(toolkit::WriteWhole(path, Writing("new")), QString());
        QCOMPARE(Contents(path), QByteArray("new"));
        QCOMPARE(Everything(folder.path()), QStringList{QStringLiteral("out.pdf")});
    }

    // A save in another program still holds its temporary file locked.
    void a_temporary_file_still_being_written_is_left_alone() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString running = folder.filePath(QStringLiteral(".numbase-save-running1"));
        Put(running, "partial");
        const int held = ::open(QFile::encodeName(running).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(held >= 0);
        QCOMPARE(::flock(held, LOCK_EX | LOCK_NB), 0);
        const QString path = folder.filePath(QStringLiteral("out.pdf"));
        QCOMPARE(toolkit::WriteWhole(path, Writing("new")), QString());
        QVERIFY(QFile::exists(running));
        ::close(held);
        QCOMPARE(toolkit::WriteWhole(path, Writing("newer")), QString());
        QCOMPARE(Everything(folder.path()), QStringList{QStringLiteral("out.pdf")});
    }

    void a_failed_save_says_which_file_and_why_in_a_box() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        Put(folder.filePath(QStringLiteral("plain")), "not a folder");
        const QString path = folder.filePath(QStringLiteral("plain/out.pdf"));
        QVERIFY(!toolkit::SaveFile(path, Writing("new")));
        QCOMPARE(watcher_->Boxes().size(), 1);
        QCOMPARE(watcher_->Boxes().first().icon, QMessageBox::Critical);
        QCOMPARE(watcher_->Boxes().first().text,
                 QStringLiteral("Не вдалося записати файл «%1»: %2.")
                     .arg(path, qt_error_string(ENOTDIR)));
    }

    // Qt's own dialog ignores Enter on such a name without a word.
    void a_name_too_long_for_the_file_system_is_refused_with_a_box_and_the_dialog_stays() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString tooLong = folder.filePath(QString(252, QLatin1Char('a')) + ".pdf");
        const QString shorter = folder.filePath(QStringLiteral("short.pdf"));
        bool stayedOpen = false;
        WhenShown<QFileDialog>([&](QFileDialog* dialog) {
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(tooLong);
            QTest::keyClick(name, Qt::Key_Return);
            stayedOpen = dialog->isVisible();
            name->setText(shorter);
            QTest::keyClick(name, Qt::Key_Return);
        });
        const auto chosen = toolkit::AskSavePath(
            nullptr, QStringLiteral("Зберегти"), QStringLiteral("Документи PDF (*.pdf)"),
            QStringLiteral("pdf"), folder.filePath(QStringLiteral("offered.pdf")));
        QVERIFY(stayedOpen);
        QCOMPARE(watcher_->Texts(),
                 QStringList{QStringLiteral("Назва файлу задовга: 256 байтів, а файлова система "
                                            "дозволяє щонайбільше 255. Скоротіть її.")});
        QCOMPARE(chosen, std::optional<QString>(shorter));
    }

  private:
    std::unique_ptr<testing_support::BoxWatcher> watcher_;
};

NUMBASE_GUI_TEST_MAIN(SaveFileTest)
#include "save_file_test.moc"
