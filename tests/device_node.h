// A device node for the tests of what is not a regular file. As root a node of its own in the
// test's folder: a fault that replaced it with a regular file would otherwise replace the
// machine's /dev/null. Any other user cannot replace /dev/null, so it is used itself.
#pragma once

#include <QFile>
#include <QString>

#include <optional>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

/// A character device like /dev/null, or nothing when root may not make one here.
inline std::optional<QString> DeviceNode(const QString& Folder) {
    if (getuid() != 0) return QStringLiteral("/dev/null");
    const QString node = Folder + QStringLiteral("/null-device");
    if (mknod(QFile::encodeName(node).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        return std::nullopt;
    return node;
}
