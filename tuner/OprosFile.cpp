/*
 * Writes the parameter block to a text file and reads it back, with system errors turned into
 * EInOutError texts. Both directions hold the whole file in memory: writing formats the text
 * before the file is opened, and reading closes the file before it parses. A failed open or read
 * therefore leaves the caller's block untouched, whereas a bad number leaves the values before it
 * replaced.
 */
#include "tuner/OprosFile.h"

#include "platform/Exception.h"
#include "platform/Rtl.h"
#include "platform/WindowsDir.h"

#include <QByteArray>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace tuner {

namespace {

// Picks the wording for ENOENT alone: a missing file when reading, a bad path when creating.
enum class Access { Read, Create };

// The texts of the runtime's text-file I/O errors, which users of the console know.
[[noreturn]] void throwIoError(int osError, Access access) {
    QString text;
    switch (osError) {
    case ENOENT: text = access == Access::Read ? "File not found" : "Invalid filename"; break;
    case ENOTDIR:
    case ENAMETOOLONG: text = "Invalid filename"; break;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: text = "File access denied"; break;
    case EMFILE:
    case ENFILE: text = "Too many open files"; break;
    case ENOSPC:
    case EDQUOT: text = "Disk full"; break;
    default: text = QString("I/O error %1").arg(osError);
    }
    throw platform::EInOutError(text);
}

// Closes the descriptor on every way out, so a failed read or write never keeps the file open.
class File {
public:
    File(const QString& path, int flags, Access access) {
        const QByteArray name = path.toLocal8Bit();
        do fd_ = ::open(name.constData(), flags | O_CLOEXEC, 0666);
        while (fd_ < 0 && errno == EINTR);
        if (fd_ < 0) throwIoError(errno, access);
    }
    ~File() {
        if (fd_ >= 0) ::close(fd_);
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    int fd() const { return fd_; }
    void close() {
        const int fd = fd_;
        // Cleared before the call, so the destructor does not close the descriptor again when the
        // error below is thrown.
        fd_ = -1;
        if (::close(fd) != 0) throwIoError(errno, Access::Create);
    }

private:
    int fd_ = -1;
};

QByteArray readAll(const File& file) {
    QByteArray bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(file.fd(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throwIoError(errno, Access::Read);
        if (got == 0) return bytes;
        bytes.append(buffer, got);
    }
}

void writeAll(const File& file, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        // write may take fewer bytes than asked, so the loop goes on from where it stopped.
        const ssize_t written = ::write(file.fd(), data, size_t(left));
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) throwIoError(errno, Access::Create);
        data += written;
        left -= written;
    }
}

constexpr int MaxRun = 32;

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

} // namespace

QString OprosFilePath() { return platform::WindowsFile("Opros.txt"); }

void WriteOprosFile(const QString& path, ConstParamSpan block) {
    QByteArray text;
    for (std::uint8_t value : block) text += QByteArray::number(value) + "\r\n";
    // O_TRUNC empties an existing file at once, so a later write error does not bring the old
    // values back.
    File file(path, O_WRONLY | O_CREAT | O_TRUNC, Access::Create);
    writeAll(file, text);
    // Closed by hand, because an error reported only at close would be lost in the destructor.
    file.close();
}

void ReadOprosFile(const QString& path, ParamSpan block) {
    QByteArray bytes;
    {
        File file(path, O_RDONLY, Access::Read);
        bytes = readAll(file);
    }
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    for (std::uint8_t& value : block) {
        while (i < n && static_cast<unsigned char>(bytes[i]) <= 32) ++i;
        const qsizetype start = i;
        while (i < n && i - start < MaxRun && static_cast<unsigned char>(bytes[i]) > 32) ++i;
        int number = 0;
        // An empty run means the end of the file, and number stays 0.
        if (i > start && !platform::TryStrToInt(QString::fromLatin1(bytes.mid(start, i - start)), number))
            throw platform::EInOutError("Invalid numeric input");
        // No range check: 300 is stored as 44.
        value = static_cast<std::uint8_t>(number);
        // The rest of the line, and its end.
        while (i < n && !isLineEnd(bytes[i])) ++i;
        // CR LF counts as one line end, as does CR or LF alone.
        if (i < n && bytes[i] == '\r') ++i;
        if (i < n && bytes[i] == '\n') ++i;
    }
}

} // namespace tuner
