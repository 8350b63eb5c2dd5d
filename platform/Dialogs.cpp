/*
 * Sends beeps, messages and file questions through one Dialogs object that can be exchanged. The
 * free functions ask dialogs() on each call, which returns the object given to setDialogs or,
 * without one, the Qt dialogs. SaveFileName adds its own question about creating a new file on top
 * of the save dialog.
 */
#include "Dialogs.h"

#include "SystemTexts.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace platform {

namespace {

class QtDialogs final : public Dialogs {
public:
    // The type is ignored, so MessageBeep(0) and MessageBeep(16) sound the same here.
    void beep(unsigned) override { QApplication::beep(); }

    void message(const QString& text) override {
        QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok,
                        QApplication::activeWindow());
        box.exec();
    }

    void error(const QString& text) override {
        QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), text, QMessageBox::Ok,
                        QApplication::activeWindow());
        box.exec();
    }

    bool confirm(const QString& title, const QString& text) override {
        return QMessageBox::question(QApplication::activeWindow(), title, text,
                                     QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    }

    std::optional<QString> openFile(const FileDialogOptions& o) override {
        QString name = QFileDialog::getOpenFileName(QApplication::activeWindow(), o.title, startPath(o),
                                                    filterText(o));
        // Qt reports a cancelled dialog as an empty name.
        if (name.isEmpty()) return std::nullopt;
        return name;
    }

    std::optional<QString> saveFile(const FileDialogOptions& o) override {
        // A dialog object rather than Qt's static call, which has no way to set a default suffix.
        QFileDialog dialog(QApplication::activeWindow(), o.title, o.initialDir, filterText(o));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // The option is a negative one: it is switched on when no overwrite question is wanted.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !o.overwritePrompt);
        if (!o.defaultExt.isEmpty()) dialog.setDefaultSuffix(o.defaultExt);
        if (!o.fileName.isEmpty()) dialog.selectFile(o.fileName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
        // Adds the extension if the dialog returned a name without one; a name that has one passes
        // unchanged.
        return withDefaultExtension(dialog.selectedFiles().first(), o.defaultExt);
    }

private:
    // The dialog filters by the pattern in brackets at the end of the text; a text that ends with it already
    // is shown as it is.
    static QString filterText(const FileDialogOptions& o) {
        // A filter "Plans" with the pattern "*.dat" becomes "Plans (*.dat)".
        if (o.pattern.isEmpty() || o.filter.endsWith("(" + o.pattern + ")")) return o.filter;
        return o.filter + " (" + o.pattern + ")";
    }
    static QString startPath(const FileDialogOptions& o) {
        if (o.fileName.isEmpty()) return o.initialDir;
        return o.initialDir + "/" + o.fileName;
    }
};

QtDialogs& qtDialogs() {
    static QtDialogs instance;
    return instance;
}

Dialogs* current = nullptr;

} // namespace

Dialogs& dialogs() { return current ? *current : qtDialogs(); }

// Only the pointer is kept and nothing here deletes it, so the replacement must live until another
// call takes its place. Null brings the Qt dialogs back.
void setDialogs(Dialogs* replacement) { current = replacement; }

void MessageBeep(unsigned type) { dialogs().beep(type); }

void ShowMessage(const QString& text) { dialogs().message(text); }

void ShowError(const QString& text) { dialogs().error(text); }

std::optional<QString> SaveFileName(const FileDialogOptions& options) {
    // Answering No opens the save dialog again. The loop ends on a cancel, on an existing file, on
    // a Yes, or at once when createPrompt is off.
    for (;;) {
        std::optional<QString> name = dialogs().saveFile(options);
        if (!name || !options.createPrompt || QFileInfo::exists(*name)) return name;
        if (dialogs().confirm(options.title, *name + "\n" + SystemText("This file does not exist.\nCreate the file?")))
            return name;
    }
}

// With the default "dat", "plan" becomes "plan.dat" and "plan.txt" stays. Only the last part of
// the path counts, so the dot in "v1.2/plan" is no extension and the result is "v1.2/plan.dat".
QString withDefaultExtension(const QString& fileName, const QString& defaultExt) {
    if (defaultExt.isEmpty() || fileName.isEmpty()) return fileName;
    if (!QFileInfo(fileName).suffix().isEmpty()) return fileName;
    // A bare trailing dot asks for an extension without naming it: the default one goes after that dot.
    if (fileName.endsWith('.')) return fileName + defaultExt;
    return fileName + "." + defaultExt;
}

} // namespace platform
