#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QIODevice;
class QWidget;

// Saving a file the user chose: the one way every writer of the program puts a file on disk.
namespace toolkit {

// The steps of a save that a test can make fail or change.
struct SaveSteps {
    // Makes what was written durable; false, with errno set, when it fails.
    std::function<bool(int descriptor)> sync;
    // An unnamed temporary file where the file system has them; off, a named one as elsewhere.
    bool unnamed = true;
};

// Makes what was written to the descriptor durable (fdatasync); false, with errno set, when it
// fails.
bool SyncToDisk(int descriptor);

// A path in the folder, the prefix and eight random letters and digits, encoded for the system;
// the caller creates it exclusively and tries another on EEXIST.
QByteArray RandomPathIn(const QString& folder, const QString& prefix);

// Writes the file whole or not at all. `write` writes it into a temporary file in the same
// folder and returns false when it fails; the file is then flushed and synced to disk, and only
// when every step has succeeded is it renamed over `path`, so that a failure or a kill keeps the
// old file. A temporary file is unnamed until just before the rename where the file system
// allows; one that a killed save left behind is removed by the next save into that folder.
// Returns why the save failed, or an empty string.
QString WriteWhole(const QString& path, const std::function<bool(QIODevice&)>& write,
                   const SaveSteps& steps = {});

// WriteWhole, with the error box naming the file and the reason when it fails.
bool SaveFile(const QString& path, const std::function<bool(QIODevice&)>& write,
              const SaveSteps& steps = {});

// The file dialog for saving, modal on `parent`: the path chosen, or nothing when cancelled.
// A name too long for the folder's file system is refused with a box saying so, and the dialog
// stays open for another.
std::optional<QString> AskSavePath(QWidget* parent, const QString& title, const QString& filter,
                                   const QString& suffix, const QString& suggested);

}  // namespace toolkit
