/*
 * Logs each dialog as a prefixed string in one event list and answers questions and file dialogs
 * from queues that the test fills beforehand. The constructor registers the recorder with the
 * platform and in a file-wide pointer, through which the tests reach it, so instance() may be
 * called only while a recorder lives.
 */
#include "UiRecorder.h"

namespace support {

namespace {
UiRecorder* installed = nullptr;
}

UiRecorder::UiRecorder() {
    installed = this;
    platform::setDialogs(this);
}

UiRecorder::~UiRecorder() {
    platform::setDialogs(nullptr);
    installed = nullptr;
}

UiRecorder& UiRecorder::instance() { return *installed; }

// Cuts the prefix off, 8 characters for "message:" and 6 for "error:", so "error:AK" gives "AK";
// other events are skipped.
QStringList UiRecorder::messages() const {
    QStringList texts;
    for (const QString& e : events) {
        if (e.startsWith("message:")) texts << e.mid(8);
        if (e.startsWith("error:")) texts << e.mid(6);
    }
    return texts;
}

void UiRecorder::clear() {
    events.clear();
    fileAnswers.clear();
    confirmAnswers.clear();
}

void UiRecorder::beep(unsigned type) { events << QString("beep:%1").arg(type); }
void UiRecorder::message(const QString& text) { events << "message:" + text; }
void UiRecorder::error(const QString& text) { events << "error:" + text; }

bool UiRecorder::confirm(const QString&, const QString& text) {
    events << "confirm:" + text;
    if (confirmAnswers.empty()) return true;
    bool answer = confirmAnswers.front();
    confirmAnswers.pop_front();
    return answer;
}

std::optional<QString> UiRecorder::openFile(const platform::FileDialogOptions& options) {
    events << "open:" + options.title;
    return nextFile(options);
}

std::optional<QString> UiRecorder::saveFile(const platform::FileDialogOptions& options) {
    events << "save:" + options.title;
    auto name = nextFile(options);
    if (!name) return std::nullopt;
    return platform::withDefaultExtension(*name, options.defaultExt);
}

std::optional<QString> UiRecorder::nextFile(const platform::FileDialogOptions& options) {
    // Stored before an answer is looked for, so the options of a cancelled dialog can be checked
    // too.
    lastFileDialog = options;
    if (fileAnswers.empty()) return std::nullopt;
    QString answer = fileAnswers.front();
    fileAnswers.pop_front();
    // An empty answer is used up by the cancel; the next file dialog takes the one after it.
    if (answer.isEmpty()) return std::nullopt;
    return answer;
}

} // namespace support
