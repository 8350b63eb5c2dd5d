/*
 * Removes the write permission bits, adds the immutable inode flag only if an open for writing
 * still succeeds, and undoes both in the destructor.
 */
#include "ReadOnlyFile.h"

#include <QFile>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace support {

namespace {

// Tries a real open, because root gets past the permission bits.
bool writable(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

bool setImmutable(const QString& path, bool on) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0) return false;
    int flags = 0;
    // The flags are read first so that only the immutable bit changes and the inode's others are
    // kept.
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

} // namespace

ReadOnlyFile::ReadOnlyFile(const QString& path) : path_(path) {
    QFile::setPermissions(path_, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    if (writable(path_)) immutable_ = setImmutable(path_, true);
    locked_ = !writable(path_);
}

ReadOnlyFile::~ReadOnlyFile() {
    // The flag goes first: while a file is immutable, its permissions cannot be changed.
    if (immutable_) setImmutable(path_, false);
    QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace support
