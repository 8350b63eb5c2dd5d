// The folders the office profiles may go into, as the environment names them: the cases both office
// programs' tests run through, and the environment set for one case and given back afterwards.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace support {

struct FolderCase {
    QString what;
    std::optional<QString> runtime;   // XDG_RUNTIME_DIR; unset when empty
    std::optional<QString> temporary; // TMPDIR; unset when empty
    QString parent;                   // where the profiles have to go
    QString stray;                    // where a misread path would lead: nothing may appear there
};

// Folders with blanks, "%", "#", "$", "\\" and Cyrillic letters in their paths, a runtime folder that is a
// file, missing or somebody else's, a temporary folder that does not exist, and relative ones, all below
// `base`.
std::vector<FolderCase> ProfileFolderCases(const QString& base);

// Sets the case's variables; the destructor gives back the ones from before.
class FolderEnvironment {
public:
    FolderEnvironment();
    ~FolderEnvironment();
    FolderEnvironment(const FolderEnvironment&) = delete;
    FolderEnvironment& operator=(const FolderEnvironment&) = delete;

    void use(const FolderCase& c);

private:
    std::optional<QByteArray> runtime_;
    std::optional<QByteArray> temporary_;
};

// A folder at the filesystem's root that a profile root would make.
QString RootLevelProfileFolder();

// The profiles of this program's offices in the profile roots under `parent`.
QStringList ProgramProfiles(const QString& parent);

// The office has taken the profile for its own: it wrote in `user` beside the settings we seeded it with.
bool OfficeWroteProfile(const QString& profileDir);

} // namespace support
