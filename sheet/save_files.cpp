#include "sheet/save_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>

namespace sheet {
namespace {

QString Failure(const QString& path, const QString& reason) {
    return QStringLiteral("Не вдалося записати файл «%1»: %2")
        .arg(QDir::toNativeSeparators(path), reason);
}

// A file the save replaces, kept under a hidden name beside it until every file of the save is
// in place, so that a rename failing later can put it back: a hard link where the file system
// has them, else a copy. Empty where there was no file; `failure` says why it could not be kept.
struct Kept {
    QString original;  // the file itself, a link followed as the rename follows it
    QString copy;
    QString failure;
};

Kept KeepOld(const QString& path) {
    const QFileInfo target(path);
    if (!target.isFile()) {
        return {};
    }
    Kept kept;
    kept.original = target.canonicalFilePath();
    const QString folder = QFileInfo(kept.original).absolutePath();
    const QByteArray original = QFile::encodeName(kept.original);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray copy = toolkit::RandomPathIn(folder, QStringLiteral(".numbase-kept-"));
        if (::link(original.constData(), copy.constData()) == 0) {
            kept.copy = QFile::decodeName(copy);
            return kept;
        }
        if (errno == EEXIST) {
            continue;
        }
        const int reason = errno;
        QFile file(kept.original);
        if (file.copy(QFile::decodeName(copy))) {
            kept.copy = QFile::decodeName(copy);
        } else {
            kept.failure = qt_error_string(reason);
        }
        return kept;
    }
    kept.failure = qt_error_string(EEXIST);
    return kept;
}

void DropKept(const std::vector<Kept>& kept) {
    for (const Kept& file : kept) {
        if (!file.copy.isEmpty()) {
            QFile::remove(file.copy);
        }
    }
}

// The files renamed into place before a failure: each old file back, each new one removed. An
// old file that cannot go back stays under its hidden name, its only copy.
void PutBack(const std::vector<FileToSave>& files, std::vector<Kept>& kept, std::size_t placed) {
    for (std::size_t i = 0; i < placed; ++i) {
        if (kept[i].copy.isEmpty()) {
            QFile::remove(files[i].path);
        } else {
            ::rename(QFile::encodeName(kept[i].copy).constData(),
                     QFile::encodeName(kept[i].original).constData());
            kept[i].copy.clear();
        }
    }
}

}  // namespace

QString SaveFiles(const std::vector<FileToSave>& files, const toolkit::SaveSteps& steps) {
    const auto sync = steps.sync ? steps.sync : toolkit::SyncToDisk;
    // A QSaveFile dropped without commit() removes its temporary file.
    std::vector<std::unique_ptr<QSaveFile>> written;
    for (const FileToSave& file : files) {
        auto saving = std::make_unique<QSaveFile>(file.path);
        if (!saving->open(QIODevice::WriteOnly)) {
            return Failure(file.path, saving->errorString());
        }
        // A full disk shows as a short write, which QSaveFile neither explains ("Unknown
        // error") nor remembers: its commit() would rename the cut file into place. The
        // system's reason is still in errno.
        errno = 0;
        if (saving->write(file.bytes) != file.bytes.size() || !saving->flush()) {
            const int reason = errno;
            return Failure(file.path,
                           reason != 0 ? qt_error_string(reason) : saving->errorString());
        }
        // Renamed before its data is on disk, a file can come back empty after a crash.
        if (!sync(saving->handle())) {
            return Failure(file.path, qt_error_string(errno));
        }
        written.push_back(std::move(saving));
    }
    std::vector<Kept> kept;
    for (const FileToSave& file : files) {
        kept.push_back(KeepOld(file.path));
        if (!kept.back().failure.isEmpty()) {
            DropKept(kept);
            return Failure(file.path, kept.back().failure);
        }
    }
    for (std::size_t i = 0; i < written.size(); ++i) {
        if (!written[i]->commit()) {
            const QString failure = Failure(files[i].path, written[i]->errorString());
            PutBack(files, kept, i);
            DropKept(kept);
            return failure;
        }
    }
    DropKept(kept);
    return {};
}

}  // namespace sheet
