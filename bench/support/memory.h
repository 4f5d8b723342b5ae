#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>

#include <malloc.h>
#include <unistd.h>

// What the memory benchmarks read of this process.
namespace bench {

// The resident set, from /proc/self/statm; -1 where it cannot be read.
inline long ResidentKiB() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

// What the program holds on the heap, as against what the allocator keeps resident.
inline long HeapInUseBytes() {
    return static_cast<long>(mallinfo2().uordblks);
}

inline long HeapInUseKiB() {
    return HeapInUseBytes() / 1024;
}

}  // namespace bench
