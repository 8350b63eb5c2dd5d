/*
 * Checks what the user gets to see: error boxes, save prompts and the wording of dialog buttons.
 * Most tests run against the shared UiRecorder, which notes what would have been shown and hands
 * back queued answers. The language tests open the real dialogs through RealDialogs instead and
 * read their labels. The recorder, the WINDIR variable and the application's language outlive a
 * single test, so tests clear the recorder before use and put the other two back at the end.
 */
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Exception.h"
#include "platform/SystemTexts.h"
#include "platform/WindowsDir.h"
#include "support/RealDialogs.h"
#include "support/UiRecorder.h"

#include <QAction>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QDir>
#include <QTemporaryDir>
#include <deque>
#include <optional>
#include <gtest/gtest.h>

using support::UiRecorder;

TEST(ErrorHandler, ShowsTheTextOfAnErrorThatLeftAHandlerAndGoesOn) {
    UiRecorder::instance().clear();
    bool after = false;
    platform::Application::guard([] { throw platform::EConvertError("'x' is not a valid integer value"); });
    // The second guarded call shows that the first error ended only its own handler; the recorder
    // must still hold just one event afterwards.
    platform::Application::guard([&] { after = true; });
    EXPECT_EQ(UiRecorder::instance().events, QStringList{"error:'x' is not a valid integer value"});
    EXPECT_TRUE(after);
}

TEST(ErrorHandler, CatchesErrorsAtEventDispatch) {
    UiRecorder::instance().clear();
    // Throws a standard exception rather than a platform one, from inside event(). sendEvent runs
    // through the application's notify, so the error has to be caught there or it would leave the
    // test body.
    struct Thrower : QObject {
        bool event(QEvent*) override { throw std::runtime_error("boom"); }
    } thrower;
    QEvent event(QEvent::User);
    QApplication::sendEvent(&thrower, &event);
    EXPECT_EQ(UiRecorder::instance().messages(), QStringList{"boom"});
}

TEST(WindowsDirectory, IsWindirWithoutTrailingSlashAndIsCreated) {
    // Kept so that the last line can restore it; the expectations in between do not stop the test,
    // so the restore is reached even when one fails.
    QString base = qEnvironmentVariable("WINDIR");
    qputenv("WINDIR", (base + "/sub/").toLocal8Bit());
    EXPECT_EQ(platform::WindowsDirectory(), base + "/sub");
    EXPECT_TRUE(QDir(base + "/sub").exists());
    EXPECT_EQ(platform::WindowsFile("MyTemp.ini"), base + "/sub/MyTemp.ini");
    qputenv("WINDIR", base.toLocal8Bit());
}

TEST(FileDialogs, TypedNameWithoutExtensionGetsTheDefaultOne) {
    EXPECT_EQ(platform::withDefaultExtension("/home/u/plan", "ini"), "/home/u/plan.ini");
    EXPECT_EQ(platform::withDefaultExtension("/home/u/plan.txt", "ini"), "/home/u/plan.txt");
    // A dot in a folder name is no extension: "/home/u.d/plan" still gets ".ini".
    EXPECT_EQ(platform::withDefaultExtension("/home/u.d/plan", "ini"), "/home/u.d/plan.ini");
    // A lone trailing dot is completed, not doubled.
    EXPECT_EQ(platform::withDefaultExtension("/home/u/plan.", "ini"), "/home/u/plan.ini");
}

namespace {
struct Thrower : QObject {
    int after = 0;
    void fail() { throw platform::EInOutError("Cannot open file \"x\". Permission denied"); }
    void succeed() { ++after; }
};
} // namespace

TEST(ErrorHandler, ConnectedHandlerEndsAtItsSignalWithTheErrorBox) {
    UiRecorder::instance().clear();
    QAction failing, working;
    Thrower receiver;
    platform::connectHandler(&failing, &QAction::triggered, &receiver, &Thrower::fail);
    platform::connectHandler(&working, &QAction::triggered, &receiver, &Thrower::succeed);
    // The error must stay inside this trigger, so that the next action still reaches its handler
    // and counts after up to 1.
    failing.trigger();
    working.trigger();
    EXPECT_EQ(UiRecorder::instance().messages(), QStringList{"Cannot open file \"x\". Permission denied"});
    EXPECT_EQ(receiver.after, 1);
}

TEST(FileDialogs, SaveAsksBeforeCreatingAFileAndShowsTheDialogAgainOnNo) {
    QTemporaryDir dir;
    const QString existing = dir.filePath("old.ini");
    // Creates the file empty; a name that exists must be accepted without the question.
    QFile(existing).open(QIODevice::WriteOnly);
    const QString fresh = dir.filePath("new.ini");
    // Built through SystemText, so the expected event matches in whatever language the application
    // runs.
    const QString ask = "confirm:" + fresh + "\n" + platform::SystemText("This file does not exist.\nCreate the file?");
    // The answers are the names the save dialog returns in turn, the confirms the replies to the
    // create question, and the events the exact order of both.
    struct Case {
        bool createPrompt;
        QStringList answers;
        std::deque<bool> confirms;
        std::optional<QString> result;
        QStringList events;
    };
    // In the third case the fresh name is refused, the dialog comes back and the empty answer
    // cancels it, so there is no result. In the fourth the second answer is the existing file,
    // which is taken without asking. Without createPrompt a fresh name is taken at once.
    const Case cases[] = {
        {true, {existing}, {}, existing, {"save:T"}},
        {true, {fresh}, {true}, fresh, {"save:T", ask}},
        {true, {fresh, ""}, {false}, std::nullopt, {"save:T", ask, "save:T"}},
        {true, {fresh, existing}, {false}, existing, {"save:T", ask, "save:T"}},
        {false, {fresh}, {}, fresh, {"save:T"}},
    };
    for (const Case& c : cases) {
        UiRecorder& ui = UiRecorder::instance();
        ui.clear();
        ui.fileAnswers.assign(c.answers.begin(), c.answers.end());
        ui.confirmAnswers = c.confirms;
        platform::FileDialogOptions options;
        options.title = "T";
        options.createPrompt = c.createPrompt;
        EXPECT_EQ(platform::SaveFileName(options), c.result);
        EXPECT_EQ(ui.events, c.events);
    }
}

namespace {

// Button texts mark their shortcut key with an ampersand, as in "&Yes", whose place may differ by
// language.
QString withoutMnemonic(QString text) { return text.remove('&'); }

// What the real question box and file dialogs show on their buttons; the user answers No and cancels.
struct ShownButtons {
    QStringList question; // Yes and No
    QString open, save, cancel;
};

ShownButtons showRealDialogs() {
    ShownButtons shown;
    support::RealDialogs real;
    // Each call below blocks until its modal window ends, so every branch has to close the window
    // as well as read it.
    real.onModal([&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            shown.question = {withoutMnemonic(box->button(QMessageBox::Yes)->text()),
                              withoutMnemonic(box->button(QMessageBox::No)->text())};
            box->button(QMessageBox::No)->click();
        } else if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            // One handler serves both file dialogs; the accept mode decides whether the label
            // belongs to save or to open.
            const QString accept = withoutMnemonic(files->labelText(QFileDialog::Accept));
            (files->acceptMode() == QFileDialog::AcceptSave ? shown.save : shown.open) = accept;
            shown.cancel = withoutMnemonic(files->labelText(QFileDialog::Reject));
            files->reject();
        } else {
            // Ends a window of any other kind too, since leaving it open would hang the test.
            modal->close();
        }
    });
    // Clicking No in the handler must come back as false, and rejecting a file dialog as no value.
    EXPECT_FALSE(platform::dialogs().confirm("T", "?"));
    platform::FileDialogOptions options;
    options.title = "T";
    EXPECT_EQ(platform::dialogs().openFile(options), std::nullopt);
    EXPECT_EQ(platform::dialogs().saveFile(options), std::nullopt);
    return shown;
}

} // namespace

// The toolkit's own dialogs, and our stand-ins for the system's, speak the locale's language.
TEST(SystemLanguage, QuestionButtonsFileDialogsAndOurPromptsFollowTheLocale) {
    struct Case {
        const char* locale;
        QStringList question;
        QString open, save, cancel;
        QString createPrompt;
    } const cases[] = {
        {"C", {"Yes", "No"}, "Open", "Save", "Cancel", "This file does not exist.\nCreate the file?"},
        {"en_US", {"Yes", "No"}, "Open", "Save", "Cancel", "This file does not exist.\nCreate the file?"},
        {"ru_RU", {"Да", "Нет"}, "Открыть", "Сохранить", "Отмена", "Этот файл не существует.\nСоздать файл?"},
    };
    // The cast relies on the test program having created a platform::Application and not a plain
    // QApplication.
    auto& app = static_cast<platform::Application&>(*qApp);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        app.setLanguage(QLocale(c.locale));
        const ShownButtons shown = showRealDialogs();
        EXPECT_EQ(shown.question, c.question);
        EXPECT_EQ(shown.open, c.open);
        EXPECT_EQ(shown.save, c.save);
        EXPECT_EQ(shown.cancel, c.cancel);
        EXPECT_EQ(platform::SystemText("This file does not exist.\nCreate the file?"), c.createPrompt);
    }
    // Back to the system's language, because later tests read dialogs in it.
    app.setLanguage(QLocale::system());
}

// Another translator's lookup without a context, which Qt allows, passes over ours.
TEST(SystemLanguage, ALookupWithoutContextIsNotOurs) {
    auto& app = static_cast<platform::Application&>(*qApp);
    app.setLanguage(QLocale("ru_RU"));
    // Without a context the source text must come back unchanged, even though SystemText
    // translates the same text just below.
    EXPECT_EQ(QCoreApplication::translate(nullptr, "This file does not exist.\nCreate the file?"),
              "This file does not exist.\nCreate the file?");
    EXPECT_EQ(platform::SystemText("This file does not exist.\nCreate the file?"),
              "Этот файл не существует.\nСоздать файл?");
    app.setLanguage(QLocale::system());
}

// The test main made the application as a program does: in the language of the environment's locale.
TEST(SystemLanguage, TheApplicationStartsInTheUsersLanguage) {
    // Two outcomes are expected: Russian buttons for a Russian locale and English ones for any
    // other.
    const bool russian = QLocale::system().language() == QLocale::Russian;
    EXPECT_EQ(showRealDialogs().question, russian ? (QStringList{"Да", "Нет"}) : (QStringList{"Yes", "No"}))
        << QLocale::system().name().toStdString();
}
