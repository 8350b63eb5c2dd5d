/*
 * Moves whole text files between lists of lines and Windows-1251 bytes on disk through POSIX
 * calls. Saving joins, encodes and writes; loading reads to the end, decodes and splits. A
 * Descriptor owns each opened file, so it is closed even when an error is thrown. An interrupted
 * open, read or write is repeated; other failures become an EInOutError built from errno.
 */
#include "TextFile.h"

#include "Exception.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

// Closes the descriptor when it goes out of scope.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

int openFile(const QString& fileName, int flags) {
    const QByteArray path = fileName.toLocal8Bit();
    int fd;
    // The mode 0666 counts only when O_CREAT makes a new file, and the umask narrows it.
    do fd = ::open(path.constData(), flags | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    return fd;
}

} // namespace

QString fileErrorText(const QString& verb, const QString& fileName, int osError) {
    // One arg call takes all three texts, so a "%3" inside a file name is not replaced.
    return QString("Cannot %1 file \"%2\". %3").arg(verb, fileName, systemErrorText(osError));
}

void throwFileError(const QString& verb, const QString& fileName, int osError) {
    throw EInOutError(fileErrorText(verb, fileName, osError));
}

void SaveLinesToFile(const QStringList& lines, const QString& fileName) {
    QString text;
    for (const QString& line : lines) text += line + "\r\n";
    // Encoded before the open, because O_TRUNC empties an existing file at once.
    const QByteArray bytes = ToWin1251(text);
    Descriptor file{openFile(fileName, O_WRONLY | O_CREAT | O_TRUNC)};
    if (file.fd < 0) throwFileError("create", fileName, errno);
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        ssize_t written = ::write(file.fd, data, size_t(left));
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) throwFileError("write", fileName, errno);
        // write may take fewer bytes than asked: if 4 of 10 are taken, the next round starts at
        // offset 4 with 6 left.
        data += written;
        left -= written;
    }
    const int fd = file.fd;
    // Ownership is given up first so the destructor does not close the descriptor again; closing
    // here lets an error reported only at close reach the caller.
    file.fd = -1;
    if (::close(fd) != 0) throwFileError("write", fileName, errno);
}

QStringList LoadLinesFromFile(const QString& fileName) {
    Descriptor file{openFile(fileName, O_RDONLY)};
    if (file.fd < 0) throwFileError("open", fileName, errno);
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(file.fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throwFileError("read", fileName, errno);
        if (got == 0) break;
        bytes.append(buffer, got);
    }
    return SplitLines(FromWin1251(bytes));
}

void CreateEmptyFile(const QString& fileName) {
    Descriptor file{openFile(fileName, O_WRONLY | O_CREAT | O_TRUNC)};
    if (file.fd < 0) throwFileError("create", fileName, errno);
}

void TestOpenReadWrite(const QString& fileName) {
    Descriptor file{openFile(fileName, O_RDWR)};
    if (file.fd < 0) throwFileError("open", fileName, errno);
}

QByteArray ToWin1251(const QString& text) {
    QStringEncoder encoder("windows-1251");
    QByteArray bytes = encoder.encode(text);
    if (!bytes.contains('\x1a')) return bytes;
    // The converter marks a character it cannot map with SUB; Windows writes '?' there.
    bytes.clear();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QStringView one = QStringView(text).mid(i, length);
        QByteArray code = QStringEncoder("windows-1251").encode(one);
        // A SUB that stands in the text itself is kept; only one put in by the converter becomes
        // '?'.
        bytes += code == "\x1a" && one != u"\x1a" ? QByteArray("?") : code;
        i += length - 1;
    }
    return bytes;
}

QString FromWin1251(const QByteArray& bytes) {
    QStringDecoder decoder("windows-1251");
    return decoder.decode(bytes);
}

QStringList SplitLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines << text.mid(start, i - start);
        // CR LF counts as one end: "a\r\n\nb" gives "a", "" and "b".
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines << text.mid(start);
    return lines;
}

} // namespace platform
