// Stands in for the user at every dialog: logs what was shown and answers as a test told it.
#pragma once

#include "platform/Dialogs.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>

namespace support {

class UiRecorder final : public platform::Dialogs {
public:
    UiRecorder();
    ~UiRecorder() override;

    // The one recorder that the test main installed.
    static UiRecorder& instance();

    // Everything shown, in order: "beep:16", "message:<text>", "error:<text>", "confirm:<text>",
    // "open:<title>", "save:<title>".
    QStringList events;
    // Only the texts of message and error boxes, in order.
    QStringList messages() const;
    void clear();

    // Answers for the next dialogs, taken in order: a file name, or "" for a cancel. With none left a
    // file dialog is cancelled and a question answered yes.
    std::deque<QString> fileAnswers;
    std::deque<bool> confirmAnswers;
    // The options that the last file dialog was opened with.
    platform::FileDialogOptions lastFileDialog;

    void beep(unsigned type) override;
    void message(const QString& text) override;
    void error(const QString& text) override;
    bool confirm(const QString& title, const QString& text) override;
    std::optional<QString> openFile(const platform::FileDialogOptions& options) override;
    std::optional<QString> saveFile(const platform::FileDialogOptions& options) override;

private:
    std::optional<QString> nextFile(const platform::FileDialogOptions& options);
};

} // namespace support
