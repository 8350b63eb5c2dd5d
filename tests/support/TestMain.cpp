// One main for every test program: offscreen Qt, a private runtime directory, a fresh Windows directory for
// each test, recorded dialogs.
#include "support/UiRecorder.h"

#include "platform/Application.h"

#include <QDir>
#include <QTemporaryDir>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

namespace {

// Files that one test leaves in the Windows directory ("MyTemp.ini", "T606Options.ini", "Opros.txt") must
// not reach the next one, whatever order the tests run in.
class FreshWindowsDirectory : public ::testing::EmptyTestEventListener {
public:
    // Outside the tests (environments, static objects) the directory is `between`.
    explicit FreshWindowsDirectory(QString between) : between_(std::move(between)) {}

    void OnTestStart(const ::testing::TestInfo&) override {
        dir_ = std::make_unique<QTemporaryDir>();
        qputenv("WINDIR", dir_->path().toLocal8Bit());
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        qputenv("WINDIR", between_.toLocal8Bit());
        dir_.reset();
    }

private:
    QString between_;
    std::unique_ptr<QTemporaryDir> dir_;
};

// The locale that the environment asks for in a category, by the C library's precedence: LC_ALL, the
// category's own variable, LANG; an empty variable counts as unset.
QByteArray askedLocale(const char* category) {
    for (const char* variable : {"LC_ALL", category, "LANG"}) {
        const QByteArray value = qgetenv(variable);
        if (!value.isEmpty()) return value == "POSIX" ? "C" : value;
    }
    return "C";
}

// Why the C library does not run in the locale that the environment asks for; empty when it does. A run
// meant for a Russian desktop must not pass quietly in the C locale because the locale is not installed,
// whichever variable asks for it.
QByteArray localeRefusal() {
    static constexpr std::pair<int, const char*> categories[] = {
        {LC_CTYPE, "LC_CTYPE"},     {LC_NUMERIC, "LC_NUMERIC"}, {LC_TIME, "LC_TIME"},
        {LC_COLLATE, "LC_COLLATE"}, {LC_MONETARY, "LC_MONETARY"}, {LC_MESSAGES, "LC_MESSAGES"},
    };
    const bool taken = std::setlocale(LC_ALL, "") != nullptr;
    for (const auto& [category, variable] : categories) {
        const QByteArray asked = askedLocale(variable);
        // When the whole is refused, each category on its own shows which one the library cannot take.
        const char* running = taken ? std::setlocale(category, nullptr) : std::setlocale(category, "");
        if (!running) return QByteArray(variable) + ": the C library cannot take the locale " + asked;
        if (asked != running)
            return QByteArray(variable) + ": the locale " + asked + " was asked for, but the C library runs in " +
                   running;
    }
    if (!taken) return "the C library cannot take the locale that the environment asks for";
    return {};
}

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir runtimeDir;
    QFile::setPermissions(runtimeDir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtimeDir.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");

    ::testing::InitGoogleTest(&argc, argv);
    QTemporaryDir windowsDir;
    if (qEnvironmentVariableIsEmpty("T70K_KEEP_WINDIR")) {
        qputenv("WINDIR", windowsDir.path().toLocal8Bit());
        ::testing::UnitTest::GetInstance()->listeners().Append(new FreshWindowsDirectory(windowsDir.path()));
    }
    platform::Application app(argc, argv);
    if (const QByteArray refusal = localeRefusal(); !refusal.isEmpty()) {
        std::fprintf(stderr, "%s\n", refusal.constData());
        return 2;
    }
    support::UiRecorder recorder;
    return RUN_ALL_TESTS();
}
