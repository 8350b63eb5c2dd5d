// One main for every test program: offscreen Qt, private runtime and Windows directories, recorded dialogs.
#include "support/UiRecorder.h"

#include "platform/Application.h"

#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>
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
    support::UiRecorder recorder;
    return RUN_ALL_TESTS();
}
