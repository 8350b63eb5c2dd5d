// Message boxes, beeps and file dialogs behind one seam that tests replace.
#pragma once

#include <QString>
#include <optional>

namespace platform {

struct FileDialogOptions {
    QString title;
    QString fileName;   // proposed name
    QString filter;     // as the user reads it, e.g. "Файлы(*.ini)"
    QString pattern;    // e.g. "*.ini"
    QString initialDir;
    QString defaultExt; // added to a name typed without an extension
    bool overwritePrompt = false;
    bool createPrompt = false; // asks before a file that does not exist yet is created
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual void beep(unsigned type) = 0;
    virtual void message(const QString& text) = 0;
    virtual void error(const QString& text) = 0;
    virtual bool confirm(const QString& title, const QString& text) = 0;
    virtual std::optional<QString> openFile(const FileDialogOptions& options) = 0;
    virtual std::optional<QString> saveFile(const FileDialogOptions& options) = 0;
};

// The dialogs in use; the Qt ones unless a test installed its own.
Dialogs& dialogs();
// Installs replacement dialogs (not owned); nullptr puts the Qt ones back.
void setDialogs(Dialogs* replacement);

// MessageBeep(0) is the default sound, MessageBeep(16) the error sound.
void MessageBeep(unsigned type);
// A modal box with the text and an OK button.
void ShowMessage(const QString& text);
// The application's error box.
void ShowError(const QString& text);

// The save dialog with its create prompt: a name of a file that does not exist yet is taken only once the
// user agreed to create it; otherwise the dialog comes again. nullopt when it is cancelled.
std::optional<QString> SaveFileName(const FileDialogOptions& options);

// Gives the name with the default extension when the user typed none: "plan" and "plan." become "plan.ini".
QString withDefaultExtension(const QString& fileName, const QString& defaultExt);

} // namespace platform
