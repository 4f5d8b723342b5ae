/*
 * Reads the PDF of a sheet back as text with the pdftotext program, and makes saves of several
 * files fail at the write, the sync or the rename. The PDF tests build a description, make its
 * variants with conversion::MakeVariants and search the extracted pages from a position that never
 * moves back, so the order is checked along with the presence. The saving tests work in a
 * temporary folder and compare its listing, and mostly the contents, with what was there before
 * the failed save. pdftotext has to be on the PATH, and the limit on file size needs a POSIX
 * system.
 */
#include "sheet/sheet_pdf.h"
#include "conversion/sheet.h"
#include "sheet/save_files.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>
#include <cerrno>
#include <csignal>

namespace {

using conversion::Level;
using conversion::SheetDescription;
using conversion::Topic;
using conversion::Variant;

SheetDescription Description(std::vector<Topic> topics, Level level, int variants, int tasks,
                             std::uint32_t seed) {
    SheetDescription description;
    description.title = QStringLiteral("Контрольна 8-Б: системи").toStdString();
    description.topics = std::move(topics);
    description.level = level;
    description.variants = variants;
    description.tasks = tasks;
    description.seed = seed;
    return description;
}

// Runs of spaces and line breaks become one space, so a sentence that the page wraps over two
// lines still matches the expected one-line text.
QString Normalised(const QString& text) {
    return text.simplified();
}

// The PDF's text page by page, as pdftotext reads it: in the order it was drawn, or as laid out
// on the page, so that a table's row is read as one line whatever the widths of its cells.
QStringList PageTexts(const QByteArray& pdf, bool asLaidOut = false) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("sheet.pdf"));
    QFile file(path);
    // An empty list stands for a failure here or in pdftotext. The callers notice it because they
    // expect a certain number of pages or a certain heading.
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size()) {
        return {};
    }
    // Closing flushes the buffered bytes to disk before another process opens the path.
    file.close();
    QProcess pdftotext;
    // The "-" sends the text to standard output, so there is no second file to read back.
    QStringList arguments = {path, QStringLiteral("-")};
    if (asLaidOut) {
        arguments.prepend(QStringLiteral("-layout"));
    }
    pdftotext.start(QStringLiteral("pdftotext"), arguments);
    // waitForFinished also returns false when the program could not be started, a case the exit
    // code alone would not show.
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0) {
        return {};
    }
    // pdftotext ends a page with a form feed, so three pages split into four pieces, the last one
    // empty. At most one piece is dropped: a blank last page still counts as a page.
    QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(u'\f');
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) {
        pages.pop_back();
    }
    return pages;
}

// Trimming comes first, so blank lines or an indent above the heading are not taken for the first
// line.
QString FirstLine(const QString& page) {
    return page.trimmed().section(u'\n', 0, 0);
}

// Hidden entries are listed too, so a temporary file left behind by a save shows up. Sorting by
// name lets two listings be compared directly.
QStringList Files(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// A file that cannot be opened reads as empty, so compare the result with contents that are not
// empty.
QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Files this process writes may grow to `bytes` only, as on a full disk: a longer write is cut
// short with EFBIG instead of a signal.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        // The signal is ignored before the limit is set: by default SIGXFSZ ends the process at
        // the first write past the limit.
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        // The hard limit stays as it was, because a process without privileges could not raise it
        // again afterwards.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The reverse order of the constructor: the limit goes first, so the signal is never back to
    // its old handling while the small limit still holds.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, previous_);
    }
    // The limit and the signal handling belong to the whole process, so a copy would put them back
    // a second time, perhaps while another object still needs them.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit old_{};
    void (*previous_)(int) = nullptr;
};

}  // namespace

// Qt Test runs the private slots as tests. A slot ending in _data is not a test itself but fills
// the table of rows for the slot of the same name without that ending. The class has no fields, so
// the tests do not depend on each other.
class SheetPdfTest : public QObject {
    Q_OBJECT

  private slots:
    // Every page ends in its footer; each variant's first page has the title and «Варіант N»,
    // continuation pages repeat «Варіант N», the tasks come 1., 2., … in order; the key
    // follows on pages of its own with every variant's answers in their block.
    void variants_start_pages_and_the_key_follows_them() {
        // The seed is the largest 32-bit unsigned value, so a footer that passed it through a
        // signed int would show a different number.
        const SheetDescription description = Description(
            {Topic::Groups, Topic::FromDecimal, Topic::ToDecimal}, Level::Hard, 5, 20, 4294967295u);
        const std::vector<Variant> variants = conversion::MakeVariants(description);
        const QStringList pages = PageTexts(sheet::SheetPdf(description, variants, {}));
        QVERIFY(!pages.isEmpty());
        const QString title = QString::fromStdString(description.title);
        for (int k = 0; k < pages.size(); ++k) {
            // Pages are numbered from 1 through the whole document, the key included: with 12
            // pages, k = 0 has to end in «сторінка 1 з 12».
            const QString footer = QStringLiteral("%1 · зерно 4294967295 · сторінка %2 з %3")
                                       .arg(title)
                                       .arg(k + 1)
                                       .arg(pages.size());
            QVERIFY2(Normalised(pages[k]).endsWith(footer), qPrintable(pages[k]));
        }
        // At the start of each round this is the variant's first page, and after the last round it
        // is the first page of the key.
        int page = 0;
        for (const Variant& variant : variants) {
            const QString heading = QStringLiteral("Варіант %1").arg(variant.number);
            QCOMPARE(FirstLine(pages[page]), title);
            QVERIFY2(
                Normalised(pages[page])
                    .startsWith(title + u' ' + heading + u' ' + QStringLiteral("Прізвище, ім'я")),
                qPrintable(pages[page]));
            QString tasks = Normalised(pages[page]);
            // A continuation page starts with «Варіант N» and a variant's first page with the
            // title, so the loop stops at the next variant or at the key. The size is tested
            // before the page is read, as ++page may step past the end.
            while (++page < pages.size() && FirstLine(pages[page]) == heading) {
                tasks += u' ' + Normalised(pages[page]);
            }
            qsizetype at = 0;
            for (std::size_t m = 0; m < variant.tasks.size(); ++m) {
                const QString task = QStringLiteral("%1. %2").arg(m + 1).arg(
                    QString::fromStdString(variant.tasks[m].text));
                // A missing task gives -1, which is below any `at`, so the check after this covers
                // both a missing task and one out of order.
                const qsizetype found = tasks.indexOf(task, at);
                QVERIFY2(found >= at, qPrintable(task));
                at = found + task.size();
            }
        }
        QCOMPARE(FirstLine(pages[page]), QStringLiteral("Відповіді"));
        QString key;
        for (int k = page; k < pages.size(); ++k) {
            key += u' ' + Normalised(pages[k]);
        }
        // The line for the pupil's name belongs to the variants' first pages and must not appear
        // in the key.
        QVERIFY(!key.contains(QStringLiteral("Прізвище")));
        qsizetype at = 0;
        for (const Variant& variant : variants) {
            // The closing space keeps «Варіант 1» from matching «Варіант 12». The opening one is
            // there even at the start of a page, because the loop above puts a space before each
            // page's text.
            at = key.indexOf(QStringLiteral(" Варіант %1 ").arg(variant.number), at);
            QVERIFY(at >= 0);
            for (const std::string& item : conversion::AnswerItems(variant)) {
                // With a space on both sides, an answer 101 is not found inside 1010.
                const QString answer = u' ' + QString::fromStdString(item) + u' ';
                const qsizetype found = key.indexOf(answer, at);
                QVERIFY2(found >= at, qPrintable(answer));
                // `at` stays at the start of the answer, because its closing space is also the
                // opening space of the next. In " a b ", " a " is found at 0 and " b " at 2, while
                // stepping over three characters would begin at 3 and miss it.
                at = found;
            }
        }
    }

    // Without the room for working, 20 tasks fit on one page; with it, they need more.
    void the_room_for_working_can_be_left_out() {
        const SheetDescription description =
            Description({Topic::FromDecimal}, Level::Easy, 3, 20, 8);
        const std::vector<Variant> variants = conversion::MakeVariants(description);
        const QStringList roomy = PageTexts(sheet::SheetPdf(description, variants, {}));
        const QStringList bare = PageTexts(sheet::SheetPdf(description, variants, {.room = false}));
        // Three variants of one page each and one page of answers.
        QCOMPARE(bare.size(), 4);
        // Two pages for each of the three variants make 6, and the key adds at least one more.
        QVERIFY(roomy.size() > 6);
        for (int k = 0; k < 3; ++k) {
            // The last task's number on each of the first three pages shows that all 20 tasks of
            // the variant ended there.
            QVERIFY(Normalised(bare[k]).contains(QStringLiteral("20. ")));
        }
    }

    // After the answers, under «Розв'язки», each task with the explanation's table for it.
    void solutions_follow_the_answers_with_each_tasks_table() {
        const SheetDescription description = Description(
            {Topic::FromDecimal, Topic::ToDecimal, Topic::Groups}, Level::Hard, 3, 9, 31);
        const std::vector<Variant> variants = conversion::MakeVariants(description);
        const QStringList pages =
            PageTexts(sheet::SheetPdf(description, variants, {.solutions = true}), true);
        // indexOf with an expression needs it to match the whole string, so the pattern runs on to
        // the end of the page, and the option lets the dot match line breaks too.
        const qsizetype first = pages.indexOf(QRegularExpression(
            QStringLiteral("^Розв'язки\n.*"), QRegularExpression::DotMatchesEverythingOption));
        // -1 means there is no such page, and 0 would leave no page of answers before it.
        QVERIFY(first > 0);
        QCOMPARE(FirstLine(pages[first - 1]), QStringLiteral("Відповіді"));
        QString solutions;
        for (qsizetype k = first; k < pages.size(); ++k) {
            solutions += u' ' + Normalised(pages[k]);
        }
        qsizetype at = 0;
        for (const Variant& variant : variants) {
            for (std::size_t m = 0; m < variant.tasks.size(); ++m) {
                // The pieces are listed in the order they must have on the page: heading, task,
                // then for each table its title, header and rows, and last the answer.
                QStringList expected = {
                    QStringLiteral("Варіант %1, завдання %2").arg(variant.number).arg(m + 1),
                    QString::fromStdString(variant.tasks[m].text)};
                const auto tables = conversion::SolutionTablesOf(variant.tasks[m]);
                QVERIFY(!tables.empty());
                // Normalised turns the gaps between columns into single spaces, so the cells "25",
                // "2" and "1" are looked for as "25 2 1".
                const auto joined = [](const std::vector<std::string>& cells) {
                    QStringList texts;
                    for (const std::string& cell : cells) {
                        texts.push_back(QString::fromStdString(cell));
                    }
                    return texts.join(u' ');
                };
                for (const auto& table : tables) {
                    if (!table.title.empty()) {
                        expected.push_back(QString::fromStdString(table.title));
                    }
                    expected.push_back(joined(table.header));
                    for (const auto& row : table.rows) {
                        expected.push_back(joined(row));
                    }
                }
                expected.push_back(QStringLiteral("Відповідь: ") +
                                   QString::fromStdString(variant.tasks[m].answer));
                for (const QString& piece : expected) {
                    const qsizetype found = solutions.indexOf(piece, at);
                    QVERIFY2(found >= at, qPrintable(piece));
                    // The search moves past the piece, so two equal rows of a table have to be
                    // there twice.
                    at = found + piece.size();
                }
            }
        }
    }

    void saving_writes_every_file_whole() {
        QTemporaryDir folder;
        const QByteArray gift = "$CATEGORY: a\n\n";
        const QByteArray csv = "\xEF\xBB\xBFvariant\r\n";
        // SaveFiles returns the error message, and an empty one means that the files were saved.
        QCOMPARE(sheet::SaveFiles({{folder.filePath(QStringLiteral("a.txt")), gift},
                                   {folder.filePath(QStringLiteral("b.csv")), csv}}),
                 QString());
        // The whole listing is compared, so a temporary file left beside the two would fail the
        // test.
        QCOMPARE(Files(folder.path()),
                 (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.csv")}));
        QFile a(folder.filePath(QStringLiteral("a.txt")));
        QVERIFY(a.open(QIODevice::ReadOnly));
        QCOMPARE(a.readAll(), gift);
    }

    // Each row is a second path that cannot be written: below a regular file, in a folder that
    // does not exist, and at a name that a folder already has.
    void a_file_that_cannot_be_written_leaves_none_of_them_data() {
        QTest::addColumn<QString>("second");
        QTest::addRow("under-a-regular-file") << QStringLiteral("plain/inside.csv");
        QTest::addRow("missing-folder") << QStringLiteral("missing/inside.csv");
        QTest::addRow("a-folder-in-the-way") << QStringLiteral("taken");
    }

    void a_file_that_cannot_be_written_leaves_none_of_them() {
        QFETCH(QString, second);
        QTemporaryDir folder;
        QFile plain(folder.filePath(QStringLiteral("plain")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("taken")));
        // Taken after "plain" and "taken" are made, so the listing must come out the same and
        // first.txt, which could be written, must not be in it.
        const QStringList before = Files(folder.path());
        const QString error = sheet::SaveFiles(
            {{folder.filePath(QStringLiteral("first.txt")), "x"}, {folder.filePath(second), "y"}});
        // Only the start of the message is compared, as the system's reason after the colon
        // differs from row to row.
        QVERIFY2(error.startsWith(QStringLiteral("Не вдалося записати файл «%1»: ")
                                      .arg(QDir::toNativeSeparators(folder.filePath(second)))),
                 qPrintable(error));
        QCOMPARE(Files(folder.path()), before);
    }

    // Files already there keep their contents: a cut or unsynced file never replaces them.
    void a_short_write_or_a_failed_sync_replaces_none_of_the_files_data() {
        QTest::addColumn<bool>("shortWrite");
        QTest::addColumn<QString>("reason");
        // qt_error_string gives the system's own text for an errno value, so the expected message
        // fits the machine and its language.
        QTest::addRow("short-write") << true << qt_error_string(EFBIG);
        QTest::addRow("failed-sync") << false << qt_error_string(EIO);
    }

    void a_short_write_or_a_failed_sync_replaces_none_of_the_files() {
        QFETCH(bool, shortWrite);
        QFETCH(QString, reason);
        QTemporaryDir folder;
        const QString first = folder.filePath(QStringLiteral("a.txt"));
        const QString second = folder.filePath(QStringLiteral("b.csv"));
        QCOMPARE(sheet::SaveFiles({{first, "old a"}, {second, "old b"}}), QString());
        const QStringList before = Files(folder.path());
        // The second file is the one that fails: large, or its sync refused.
        const QByteArray large(64 * 1024, 'x');
        toolkit::SaveSteps steps;
        int syncs = 0;
        if (!shortWrite) {
            // The first call returns true (1 < 2) and the second false (2 < 2) with errno set to
            // EIO, the reason the message must then give.
            steps.sync = [&syncs](int) {
                errno = EIO;
                return ++syncs < 2;
            };
        }
        QString error;
        {
            // The inner block lifts the limit before the results are checked, so the test
            // program's own output is not cut by it.
            const FileSizeLimit limit(shortWrite ? 4096 : RLIM_INFINITY);
            error = sheet::SaveFiles({{first, "new a"}, {second, large}}, steps);
        }
        QCOMPARE(error, QStringLiteral("Не вдалося записати файл «%1»: %2")
                            .arg(QDir::toNativeSeparators(second), reason));
        QCOMPARE(Files(folder.path()), before);
        // "new a" was written without trouble, yet the old contents must still be there: no file
        // may be replaced before all of them are written and synced.
        QCOMPARE(Contents(first), QByteArray("old a"));
        QCOMPARE(Contents(second), QByteArray("old b"));
    }

    // A rename that fails after another file was renamed into place: the file that was there
    // keeps its old contents and a new one is taken away again, so that a failed save leaves
    // the folder as it was. Removing what the earlier renames had put in place lost the old file.
    void a_failed_rename_puts_back_the_files_already_replaced() {
        QTemporaryDir folder;
        const QString first = folder.filePath(QStringLiteral("a.txt"));
        const QString added = folder.filePath(QStringLiteral("b.txt"));
        const QString last = folder.filePath(QStringLiteral("c.csv"));
        QCOMPARE(sheet::SaveFiles({{first, "old a"}}), QString());
        // Once every file is written and synced, a folder takes the last one's place, so that
        // its rename fails.
        toolkit::SaveSteps steps;
        int syncs = 0;
        // The third call belongs to c.csv. A file cannot be renamed onto a folder, and "inside"
        // keeps that folder from being removed as an empty one. The real sync still runs, so the
        // save gets as far as the renames.
        steps.sync = [&](int descriptor) {
            if (++syncs == 3) {
                QDir(folder.path()).mkpath(QStringLiteral("c.csv/inside"));
            }
            return toolkit::SyncToDisk(descriptor);
        };
        // Three cases in one save: a.txt replaces a file, b.txt is new, and c.csv is the one whose
        // rename fails.
        const QString error =
            sheet::SaveFiles({{first, "new a"}, {added, "new b"}, {last, "new c"}}, steps);
        QVERIFY2(error.startsWith(QStringLiteral("Не вдалося записати файл «%1»: ")
                                      .arg(QDir::toNativeSeparators(last))),
                 qPrintable(error));
        QCOMPARE(Contents(first), QByteArray("old a"));
        // b.txt is gone again, and c.csv is the folder made by the sync step above.
        QCOMPARE(Files(folder.path()),
                 (QStringList{QStringLiteral("a.txt"), QStringLiteral("c.csv")}));
    }
};

int main(int argc, char** argv) {
    // Drawing text needs Qt's fonts, which QCoreApplication does not provide. No widgets are used,
    // so QApplication is not needed.
    QGuiApplication app(argc, argv);
    SheetPdfTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "sheet_pdf_test.moc"
