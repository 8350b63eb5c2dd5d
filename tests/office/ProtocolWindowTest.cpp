// The protocol window, its refusal, and an office that is missing or does not answer; no office runs here.
#include "ProtocolFixture.h"

#include <QFile>
#include <QLabel>
#include <cstdio>
#include <cstdlib>

using support::ProtocolFixture;
using support::UiRecorder;

namespace {

const QString Refusal = "Пока не будет произведена проверка данных, протокол создаваться не будет";

using ProtocolWindow = ProtocolFixture;

TEST_F(ProtocolWindow, HasItsComponentsAndNoCaptionButtons) {
    EXPECT_EQ(protokol.windowTitle(), "Создание протокола");
    EXPECT_EQ(protokol.size(), QSize(337, 115));
    Qt::WindowFlags flags = protokol.windowFlags();
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(protokol.Edit1->text(), "Т70К-12345");
    EXPECT_EQ(protokol.Label1->text(), "Серийный номер протокола");
    EXPECT_EQ(protokol.Label1->buddy(), protokol.Edit1);
    EXPECT_EQ(protokol.BitBtn1->text(), "Создать");
    EXPECT_EQ(protokol.BitBtn2->text(), "Выход");
    EXPECT_TRUE(protokol.BitBtn1->font().bold());
    EXPECT_EQ(protokol.BitBtn1->palette().color(QPalette::ButtonText), QColor(0, 0, 128));
    EXPECT_EQ(protokol.Label1->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(protokol.BitBtn1->nextInFocusChain(), protokol.BitBtn2);
    EXPECT_EQ(protokol.BitBtn2->nextInFocusChain(), protokol.Edit1);
}

TEST_F(ProtocolWindow, RefusesWithoutAPassedCheckAndStartsNoOffice) {
    // Never checked, and checked but then cleared by a new template while the window is open.
    protokol.BitBtn1Click();
    EXPECT_EQ(UiRecorder::instance().events, QStringList{"message:" + Refusal});
    makeCheckedPlan(2);
    main.N22Click();
    main.BitBtn1Click();
    ASSERT_EQ(main.DataChecked, 0);
    protokol.BitBtn1Click();
    EXPECT_EQ(UiRecorder::instance().events, QStringList{"message:" + Refusal});
    EXPECT_EQ(calls, QStringList{});
    EXPECT_EQ(platform::office::startedOfficesAlive(), 0);
}

TEST_F(ProtocolWindow, MissingOrSilentOfficeShowsTheErrorAndTheWindowStaysUsable) {
    struct Case {
        const char* script; // nullptr: no program at all
        QString error;
    };
    const QString missing = dir.filePath("none/soffice");
    const Case cases[] = {
        {nullptr, "LibreOffice is not installed: " + missing + " was not found"},
        {"exec sleep 60", "LibreOffice did not answer within 1 s"},
        {"exit 3", "LibreOffice ended before it answered (" + dir.filePath("soffice") + ")"},
    };
    makeCheckedPlan(1);
    main.N22Click();
    ASSERT_TRUE(protokol.isVisible());
    for (const Case& c : cases) {
        UiRecorder::instance().clear();
        platform::office::launchOptions().program = missing;
        if (c.script) {
            QFile script(dir.filePath("soffice"));
            ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
            script.write(QByteArray("#!/bin/sh\n") + c.script + "\n");
            script.close();
            script.setPermissions(script.permissions() | QFile::ExeOwner);
            platform::office::launchOptions().program = script.fileName();
            platform::office::launchOptions().startTimeoutMs = 1000;
        }
        // Pressed twice: each press tries again.
        create();
        create();
        EXPECT_EQ(UiRecorder::instance().events, (QStringList{"error:" + c.error, "error:" + c.error}));
        EXPECT_FALSE(protokol.WordApplication1.Connected());
        EXPECT_EQ(platform::office::startedOfficesAlive(), 0) << c.error.toStdString();
        EXPECT_TRUE(protokol.isVisible());
        EXPECT_TRUE(protokol.BitBtn1->isEnabled());
    }
    protokol.BitBtn2->click();
    EXPECT_FALSE(protokol.isVisible());
    EXPECT_FALSE(main.windowState() & Qt::WindowMinimized);
}

// A folder with a program named soffice but no office in it: the box says which folder and what is wrong
// with it. The UNO runtime is loaded once per program, so this runs in a fresh one.
TEST_F(ProtocolWindow, AFolderWithoutAnOfficeShowsWhyItCannotBeUsed) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            QFile script(dir.filePath("soffice"));
            script.open(QIODevice::WriteOnly);
            script.write("#!/bin/sh\nexec sleep 60\n");
            script.close();
            script.setPermissions(script.permissions() | QFile::ExeOwner);
            platform::office::launchOptions().program = script.fileName();
            platform::office::launchOptions().runtime = dir.path();
            makeCheckedPlan(1);
            UiRecorder::instance().clear();
            create();
            const QString expected = "error:The LibreOffice in " + dir.path() +
                                     " cannot be used: Cannot open uno ini " +
                                     platform::office::fileUrl(dir.filePath("unorc"));
            const QStringList& events = UiRecorder::instance().events;
            std::fprintf(stderr, "%s\n", qPrintable(events.join('\n')));
            std::fflush(stderr);
            // The runtime may add where in its source it failed.
            const bool shown = events.size() == 1 && events[0].startsWith(expected);
            // _Exit runs no destructor: the folder of this process's own fixture would stay.
            dir.remove();
            std::_Exit(shown && platform::office::startedOfficesAlive() == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "cannot be used: Cannot open uno ini");
}

} // namespace
