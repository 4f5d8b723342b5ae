#include "toolkit/save_file.h"

#include "toolkit/message_boxes.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace toolkit {
namespace {

// Only our own temporary files start so; none stays once its save has ended.
const QString kTemporaryPrefix = QStringLiteral(".numbase-save-");

QString ErrnoText(int error) {
    return qt_error_string(error);
}

// A descriptor closed on every way out. Once the file has been synced, closing it has nothing
// left to report.
class Descriptor {
  public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    ~Descriptor() {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return descriptor_; }

  private:
    int descriptor_;
};

// A save that is still running holds its temporary file locked; one that was killed does not.
void RemoveLeftovers(const QString& folder) {
    const QDir dir(folder);
    const QStringList names = dir.entryList({kTemporaryPrefix + QLatin1Char('*')},
                                            QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        const Descriptor file(::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
        if (file.Get() >= 0 && ::flock(file.Get(), LOCK_EX | LOCK_NB) == 0) {
            ::unlink(path.constData());
        }
    }
}

// The new file gets the old one's permissions, or those a new file gets.
mode_t ModeFor(const QByteArray& target) {
    struct stat old {};
    if (::stat(target.constData(), &old) == 0) {
        return old.st_mode & 07777;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

struct Temporary {
    int descriptor = -1;
    QByteArray path;  // empty while the file has no name
};

// Locked before it has a name, or at once after, so that no other save removes it.
Temporary OpenTemporary(const QString& folder, bool unnamed) {
    if (unnamed) {
        const int descriptor =
            ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (descriptor >= 0) {
            ::flock(descriptor, LOCK_EX);
            return {descriptor, {}};
        }
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray path = RandomPathIn(folder, kTemporaryPrefix);
        const int descriptor =
            ::open(path.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
        if (descriptor >= 0) {
            ::flock(descriptor, LOCK_EX);
            return {descriptor, path};
        }
        if (errno != EEXIST) {
            break;
        }
    }
    return {};
}

// Gives an unnamed temporary file its name beside the target, just before the rename.
QString Name(Temporary& temporary, const QString& folder) {
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(temporary.descriptor);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray path = RandomPathIn(folder, kTemporaryPrefix);
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, path.constData(), AT_SYMLINK_FOLLOW) ==
            0) {
            temporary.path = path;
            return {};
        }
        if (errno != EEXIST) {
            break;
        }
    }
    return ErrnoText(errno);
}

QString WriteInto(int descriptor, const std::function<bool(QIODevice&)>& write) {
    QFile file;
    if (!file.open(descriptor, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
        return file.errorString();
    }
    const bool written = write(file);
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        return file.errorString();
    }
    return written ? QString() : QStringLiteral("файл не вдалося створити");
}

QString Commit(Temporary& temporary, const QString& folder, const QByteArray& target,
               const SaveSteps& steps) {
    const auto sync = steps.sync ? steps.sync : SyncToDisk;
    if (::fchmod(temporary.descriptor, ModeFor(target)) != 0 || !sync(temporary.descriptor)) {
        return ErrnoText(errno);
    }
    if (temporary.path.isEmpty()) {
        if (QString failure = Name(temporary, folder); !failure.isEmpty()) {
            return failure;
        }
    }
    if (::rename(temporary.path.constData(), target.constData()) != 0) {
        return ErrnoText(errno);
    }
    temporary.path.clear();
    return {};
}

}  // namespace

QByteArray RandomPathIn(const QString& folder, const QString& prefix) {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString name = prefix;
    for (int i = 0; i < 8; ++i) {
        name += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(62)]);
    }
    return QFile::encodeName(QDir(folder).filePath(name));
}

bool SyncToDisk(int descriptor) {
    return ::fdatasync(descriptor) == 0;
}

QString WriteWhole(const QString& path, const std::function<bool(QIODevice&)>& write,
                   const SaveSteps& steps) {
    const QFileInfo given(path);
    // A link is followed, so that the file it points to is the one replaced.
    const QString resolved = given.isSymLink() ? given.canonicalFilePath() : QString();
    const QFileInfo target(resolved.isEmpty() ? given.absoluteFilePath() : resolved);
    const QString folder = target.absolutePath();
    RemoveLeftovers(folder);
    Temporary temporary = OpenTemporary(folder, steps.unnamed);
    if (temporary.descriptor < 0) {
        return ErrnoText(errno);
    }
    const Descriptor closing(temporary.descriptor);
    QString failure = WriteInto(temporary.descriptor, write);
    if (failure.isEmpty()) {
        failure = Commit(temporary, folder, QFile::encodeName(target.absoluteFilePath()), steps);
    }
    if (!temporary.path.isEmpty()) {
        ::unlink(temporary.path.constData());
    }
    return failure;
}

bool SaveFile(const QString& path, const std::function<bool(QIODevice&)>& write,
              const SaveSteps& steps) {
    const QString failure = WriteWhole(path, write, steps);
    if (!failure.isEmpty()) {
        ShowError(QStringLiteral("Не вдалося записати файл «%1»: %2")
                      .arg(QDir::toNativeSeparators(path), failure));
    }
    return failure.isEmpty();
}

namespace {

// The longest name, in bytes, that the folder's file system takes.
long MostNameBytes(const QString& folder) {
    const long most = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    return most > 0 ? most : 255;
}

// Qt's dialog ignores Enter on a name that is too long without a word; this one says why.
class SaveDialog : public QFileDialog {
  public:
    using QFileDialog::QFileDialog;

    void accept() override {
        const QString chosen = selectedFiles().value(0);
        const QFileInfo file(chosen);
        const long most = MostNameBytes(file.absolutePath());
        const qsizetype bytes = QFile::encodeName(file.fileName()).size();
        if (!chosen.isEmpty() && bytes > most) {
            ShowError(QStringLiteral("Назва файлу задовга: %1 байтів, а файлова система "
                                     "дозволяє щонайбільше %2. Скоротіть її")
                          .arg(bytes)
                          .arg(most));
            return;
        }
        QFileDialog::accept();
    }
};

}  // namespace

std::optional<QString> AskSavePath(QWidget* parent, const QString& title, const QString& filter,
                                   const QString& suffix, const QString& suggested) {
    SaveDialog dialog(parent, title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(suffix);
    dialog.selectFile(suggested);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

}  // namespace toolkit
