// A file that the test process cannot open for writing, even when it runs as root.
#pragma once

#include <QString>

namespace support {

class ReadOnlyFile {
public:
    // Marks an existing file read-only; as root, where that is not enough, immutable too.
    explicit ReadOnlyFile(const QString& path);
    // Makes it writable again, so that its folder can be removed.
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    // False when the file could still be opened for writing (a file system without the immutable flag).
    bool locked() const { return locked_; }

private:
    QString path_;
    bool immutable_ = false;
    bool locked_ = false;
};

} // namespace support
