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
// and synced to disk, and only when every one is written are they renamed into place. Empty on
// success; else what failed, naming the file and the reason, with none of the files and no
// temporary file left. Only `steps.sync` applies here.
QString SaveFiles(const std::vector<FileToSave>& files, const toolkit::SaveSteps& steps = {});

}  // namespace sheet
