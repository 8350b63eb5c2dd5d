// One main for every test program: offscreen Qt, a private runtime directory, a fresh Windows directory for
// each test, recorded dialogs.
#include "support/UiRecorder.h"

#include "platform/Application.h"

#include <QDir>
#include <QTemporaryDir>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
    // The application took the C library's locale from the environment: a run meant for a Russian
    // desktop must not pass quietly in the C locale because the locale is not installed.
    const QByteArray wanted = qgetenv("LC_ALL");
    const char* taken = std::setlocale(LC_ALL, nullptr);
    if (!wanted.isEmpty() && (!taken || std::strcmp(taken, wanted.constData()) != 0)) {
        std::fprintf(stderr, "the locale %s was asked for, but the C library runs in %s\n", wanted.constData(),
                     taken ? taken : "none");
        return 2;
    }
    support::UiRecorder recorder;
    return RUN_ALL_TESTS();
}
