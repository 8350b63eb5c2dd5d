#include "IniFile.h"

#include "Exception.h"
#include "Rtl.h"
#include "TextFile.h"

#include <sys/stat.h>

namespace platform {

namespace {

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The name of a "[name]" line.
bool sectionLine(const QString& line, QString& name) {
    const QString text = line.trimmed();
    if (!text.startsWith('[')) return false;
    qsizetype close = text.indexOf(']');
    name = text.mid(1, close < 0 ? -1 : close - 1).trimmed();
    return true;
}

// Key and value of a "key=value" line inside a section; comments and other lines are none.
bool keyLine(const QString& line, QString& key, QString* value = nullptr) {
    const QString text = line.trimmed();
    if (text.startsWith('[') || text.startsWith(';')) return false;
    qsizetype eq = text.indexOf('=');
    if (eq <= 0) return false;
    key = text.left(eq).trimmed();
    if (key.isEmpty()) return false;
    if (value) {
        *value = text.mid(eq + 1).trimmed();
        // A value in a matching pair of double or single quotes loses them.
        if (value->size() >= 2 && (value->front() == '"' || value->front() == '\'') &&
            value->back() == value->front())
            *value = value->mid(1, value->size() - 2);
    }
    return true;
}

// Identity, size and modification time of the file; empty when it is missing.
QByteArray fileStamp(const QString& fileName) {
    struct stat info {};
    if (::stat(fileName.toLocal8Bit().constData(), &info) != 0) return {};
    return QByteArray::number(qulonglong(info.st_dev)) + ':' + QByteArray::number(qulonglong(info.st_ino)) +
           ':' + QByteArray::number(qlonglong(info.st_size)) + ':' +
           QByteArray::number(qlonglong(info.st_mtim.tv_sec)) + '.' +
           QByteArray::number(qlonglong(info.st_mtim.tv_nsec));
}

} // namespace

IniFile::IniFile(const QString& fileName) : fileName_(fileName) { UpdateFile(); }

const QString& IniFile::FileName() const { return fileName_; }

void IniFile::UpdateFile() {
    lines_.clear();
    readError_.clear();
    stamp_ = fileStamp(fileName_);
    if (stamp_.isEmpty()) return;
    try {
        lines_ = LoadLinesFromFile(fileName_);
    } catch (const EInOutError& e) {
        readError_ = e.message(); // reads give their defaults, as from a missing file
    }
}

IniFile::Span IniFile::find(const QString& section) const {
    Span span;
    QString name;
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        if (!sectionLine(lines_[i], name)) continue;
        if (span.header >= 0) {
            span.end = i;
            return span;
        }
        if (sameName(name, section)) span.header = i;
    }
    span.end = lines_.size();
    return span;
}

qsizetype IniFile::findKey(const Span& span, const QString& key) const {
    if (span.header < 0) return -1;
    QString name;
    for (qsizetype i = span.header + 1; i < span.end; ++i)
        if (keyLine(lines_[i], name) && sameName(name, key)) return i;
    return -1;
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
    qsizetype line = findKey(find(section), key);
    if (line < 0) return def;
    QString name, value;
    keyLine(lines_[line], name, &value);
    return value;
}

int IniFile::ReadInteger(const QString& section, const QString& key, int def) const {
    const QString text = ReadString(section, key, QString());
    // Hex takes "$" or "0x" here; a bare "x" is no number.
    const QString digits = text.startsWith('-') || text.startsWith('+') ? text.mid(1) : text;
    if (digits.startsWith('x') || digits.startsWith('X')) return def;
    int value = 0;
    return TryStrToInt(text, value) ? value : def;
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    takeChangesOnDisk();
    QStringList lines = lines_;
    const QString line = key + "=" + value;
    const Span span = find(section);
    if (span.header < 0) {
        lines << "[" + section + "]" << line;
    } else if (qsizetype at = findKey(span, key); at >= 0) {
        lines[at] = line;
    } else {
        qsizetype after = span.header;
        QString name;
        for (qsizetype i = span.header + 1; i < span.end; ++i)
            if (keyLine(lines_[i], name)) after = i;
        lines.insert(after + 1, line);
    }
    save(lines);
}

void IniFile::WriteInteger(const QString& section, const QString& key, int value) {
    WriteString(section, key, IntToStr(value));
}

bool IniFile::SectionExists(const QString& section) const { return !ReadSection(section).isEmpty(); }

bool IniFile::ValueExists(const QString& section, const QString& key) const {
    return findKey(find(section), key) >= 0;
}

QStringList IniFile::ReadSection(const QString& section) const {
    QStringList keys;
    const Span span = find(section);
    if (span.header < 0) return keys;
    QString name;
    for (qsizetype i = span.header + 1; i < span.end; ++i)
        if (keyLine(lines_[i], name) && !keys.contains(name, Qt::CaseInsensitive)) keys << name;
    return keys;
}

QStringList IniFile::ReadSections() const {
    QStringList sections;
    QString name;
    for (const QString& line : lines_)
        if (sectionLine(line, name) && !sections.contains(name, Qt::CaseInsensitive)) sections << name;
    return sections;
}

void IniFile::DeleteKey(const QString& section, const QString& key) {
    takeChangesOnDisk();
    qsizetype at = findKey(find(section), key);
    if (at < 0) return;
    QStringList lines = lines_;
    lines.removeAt(at);
    save(lines);
}

void IniFile::EraseSection(const QString& section) {
    takeChangesOnDisk();
    QStringList lines = lines_;
    bool erased = false;
    QString name;
    for (qsizetype i = 0; i < lines.size();) {
        if (!sectionLine(lines[i], name) || !sameName(name, section)) {
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < lines.size() && !sectionLine(lines[end], name)) ++end;
        lines.remove(i, end - i);
        erased = true;
    }
    if (erased) save(lines);
}

void IniFile::takeChangesOnDisk() {
    if (fileStamp(fileName_) != stamp_) UpdateFile();
}

void IniFile::save(const QStringList& lines) {
    // An existing file we could not read is never replaced by what little we know of it.
    if (!readError_.isEmpty()) throw EInOutError(readError_);
    if (holding_) {
        lines_ = lines;
        held_ = true;
        return;
    }
    SaveLinesToFile(lines, fileName_);
    lines_ = lines;
    stamp_ = fileStamp(fileName_);
}

void IniFile::HoldWrites() { holding_ = true; }

void IniFile::Flush() {
    holding_ = false;
    if (!held_) return;
    SaveLinesToFile(lines_, fileName_);
    stamp_ = fileStamp(fileName_);
    held_ = false;
}

} // namespace platform
