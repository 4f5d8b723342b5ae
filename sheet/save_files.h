#pragma once

#include "toolkit/save_file.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace sheet {

struct FileToSave {
    QString path;
    QByteArray bytes;
};

// All or nothing: each file is written in full to a temporary file in its folder first, flushed
// and synced to disk, and only when every one is written are they renamed into place; a file
// they replace is kept aside until the last rename. Empty on success; else what failed, naming
// the file and the reason, with the folders as they were: no new file, each replaced file back,
// no temporary file left. Only `steps.sync` applies here.
QString SaveFiles(const std::vector<FileToSave>& files, const toolkit::SaveSteps& steps = {});

}  // namespace sheet
