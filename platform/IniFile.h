// INI files read and written the way the Windows profile functions do, in Windows-1251 with CR LF.
#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// Reads the file once when made; every write goes to disk at once, on top of what the file holds then
// (text saved into it by other means since is kept). Section and key names match
// regardless of letter case; values lose surrounding blanks and a pair of enclosing double or single quotes.
// A section counts as present only while it holds a key. Lines the reads do not use (comments,
// lines without "=", lines before the first section) stay as they are when the file is rewritten.
class IniFile {
public:
    explicit IniFile(const QString& fileName);

    const QString& FileName() const;

    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    // Decimal, or hex after "$" or "0x"; anything else gives def.
    int ReadInteger(const QString& section, const QString& key, int def) const;
    // Replaces the key's line, or adds it after the section's last key line, or adds the section at the
    // end of the file. EInOutError when the file cannot be written.
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);

    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;
    // The section's keys in file order.
    QStringList ReadSection(const QString& section) const;
    // The names of all sections in file order.
    QStringList ReadSections() const;

    void DeleteKey(const QString& section, const QString& key);
    void EraseSection(const QString& section);

    // Reads the file again, so that text saved to it by other means is seen.
    void UpdateFile();

    // Keeps the writes from here on in memory until Flush(), for a writer that sets many keys at once.
    void HoldWrites();
    // Writes what was held and goes back to writing at once; EInOutError when the file cannot be written.
    void Flush();

private:
    struct Span {
        qsizetype header = -1; // line of "[name]", -1 when the section is missing
        qsizetype end = 0;     // first line after the section
    };
    Span find(const QString& section) const;
    qsizetype findKey(const Span& span, const QString& key) const;
    void takeChangesOnDisk();
    void save(const QStringList& lines);

    QString fileName_;
    QStringList lines_;
    bool holding_ = false;
    bool held_ = false; // writes wait for Flush()
    QString readError_; // why an existing file could not be read; it is then never overwritten
    QByteArray stamp_;  // what stat told of the file when we last read or wrote it
};

} // namespace platform
