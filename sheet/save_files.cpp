#include "sheet/save_files.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cerrno>

#include <memory>

namespace sheet {
namespace {

QString Failure(const QString& path, const QString& reason) {
    return QStringLiteral("Не вдалося записати файл «%1»: %2")
        .arg(QDir::toNativeSeparators(path), reason);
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
    for (std::size_t i = 0; i < written.size(); ++i) {
        if (!written[i]->commit()) {
            const QString failure = Failure(files[i].path, written[i]->errorString());
            // The renames before this one cannot be taken back; removing what they put in
            // place keeps a failed run from leaving part of its outputs.
            for (std::size_t placed = 0; placed < i; ++placed) {
                QFile::remove(files[placed].path);
            }
            return failure;
        }
    }
    return {};
}

}  // namespace sheet
