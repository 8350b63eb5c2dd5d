// One main for every test program: offscreen Qt, private runtime and Windows directories, recorded dialogs.
#include "support/UiRecorder.h"

#include "platform/Application.h"

#include <QDir>
#include <QTemporaryDir>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QTemporaryDir runtimeDir;
    QFile::setPermissions(runtimeDir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtimeDir.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir windowsDir;
    if (qEnvironmentVariableIsEmpty("T70K_KEEP_WINDIR")) qputenv("WINDIR", windowsDir.path().toLocal8Bit());

    ::testing::InitGoogleTest(&argc, argv);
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
