#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Exception.h"
#include "platform/SystemTexts.h"
#include "platform/WindowsDir.h"
#include "support/UiRecorder.h"

#include <QAction>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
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
    platform::Application::guard([&] { after = true; });
    EXPECT_EQ(UiRecorder::instance().events, QStringList{"error:'x' is not a valid integer value"});
    EXPECT_TRUE(after);
}

TEST(ErrorHandler, CatchesErrorsAtEventDispatch) {
    UiRecorder::instance().clear();
    struct Thrower : QObject {
        bool event(QEvent*) override { throw std::runtime_error("boom"); }
    } thrower;
    QEvent event(QEvent::User);
    QApplication::sendEvent(&thrower, &event);
    EXPECT_EQ(UiRecorder::instance().messages(), QStringList{"boom"});
}

TEST(WindowsDirectory, IsWindirWithoutTrailingSlashAndIsCreated) {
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
    EXPECT_EQ(platform::withDefaultExtension("/home/u.d/plan", "ini"), "/home/u.d/plan.ini");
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
    failing.trigger();
    working.trigger();
    EXPECT_EQ(UiRecorder::instance().messages(), QStringList{"Cannot open file \"x\". Permission denied"});
    EXPECT_EQ(receiver.after, 1);
}

TEST(FileDialogs, SaveAsksBeforeCreatingAFileAndShowsTheDialogAgainOnNo) {
    QTemporaryDir dir;
    const QString existing = dir.filePath("old.ini");
    QFile(existing).open(QIODevice::WriteOnly);
    const QString fresh = dir.filePath("new.ini");
    const QString ask = "confirm:" + fresh + "\n" + platform::SystemText("This file does not exist.\nCreate the file?");
    struct Case {
        bool createPrompt;
        QStringList answers;
        std::deque<bool> confirms;
        std::optional<QString> result;
        QStringList events;
    };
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

// Runs `look` on the modal dialog that `show` opens, which `look` must close.
void onModalDialog(const std::function<void()>& show, const std::function<void(QWidget*)>& look) {
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            poll.stop();
            look(dialog);
        }
    });
    poll.start(10);
    show();
}

QString withoutMnemonic(QString text) { return text.remove('&'); }

} // namespace

// The toolkit's own dialogs, and our stand-ins for the system's, speak the user's language.
TEST(SystemLanguage, QuestionButtonsFileDialogsAndOurPromptsFollowTheLocale) {
    struct Case {
        const char* locale;
        QStringList question; // Yes and No
        QString open, save, cancel;
        QString createPrompt;
    } const cases[] = {
        {"C", {"Yes", "No"}, "Open", "Save", "Cancel", "This file does not exist.\nCreate the file?"},
        {"en_US", {"Yes", "No"}, "Open", "Save", "Cancel", "This file does not exist.\nCreate the file?"},
        {"ru_RU", {"Да", "Нет"}, "Открыть", "Сохранить", "Отмена", "Этот файл не существует.\nСоздать файл?"},
    };
    auto& app = static_cast<platform::Application&>(*qApp);
    platform::setDialogs(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        app.setLanguage(QLocale(c.locale));
        QStringList buttons;
        bool answer = true;
        onModalDialog([&] { answer = platform::dialogs().confirm("T", "?"); },
                      [&](QWidget* dialog) {
                          auto* box = qobject_cast<QMessageBox*>(dialog);
                          ASSERT_TRUE(box);
                          buttons = {withoutMnemonic(box->button(QMessageBox::Yes)->text()),
                                     withoutMnemonic(box->button(QMessageBox::No)->text())};
                          box->button(QMessageBox::No)->click();
                      });
        EXPECT_EQ(buttons, c.question);
        EXPECT_FALSE(answer);
        for (bool saving : {false, true}) {
            platform::FileDialogOptions options;
            options.title = "T";
            QString accept, reject;
            onModalDialog(
                [&] { saving ? platform::dialogs().saveFile(options) : platform::dialogs().openFile(options); },
                [&](QWidget* dialog) {
                    auto* files = qobject_cast<QFileDialog*>(dialog);
                    ASSERT_TRUE(files);
                    accept = withoutMnemonic(files->labelText(QFileDialog::Accept));
                    reject = withoutMnemonic(files->labelText(QFileDialog::Reject));
                    files->reject();
                });
            EXPECT_EQ(accept, saving ? c.save : c.open);
            EXPECT_EQ(reject, c.cancel);
        }
        EXPECT_EQ(platform::SystemText("This file does not exist.\nCreate the file?"), c.createPrompt);
    }
    app.setLanguage(QLocale::system());
    platform::setDialogs(&UiRecorder::instance());
}
