#include "sheet/save_files.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <memory>

namespace sheet {
namespace {

QString Failure(const QString& path, const QString& reason) {
    return QStringLiteral("Не вдалося записати файл «%1»: %2")
        .arg(QDir::toNativeSeparators(path), reason);
}

}  // namespace

QString SaveFiles(const std::vector<FileToSave>& files) {
    // A QSaveFile dropped without commit() removes its temporary file.
    std::vector<std::unique_ptr<QSaveFile>> written;
    for (const FileToSave& file : files) {
        auto saving = std::make_unique<QSaveFile>(file.path);
        // flush() hands every byte to the system, so a full disk shows here, before any file
        // is renamed into place.
        if (!saving->open(QIODevice::WriteOnly) || saving->write(file.bytes) != file.bytes.size() ||
            !saving->flush()) {
            return Failure(file.path, saving->errorString());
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
