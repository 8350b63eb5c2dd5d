// Time from "Создать" to the finished protocol of a checked 99-channel plan, with the office's start apart
// (from Connect to the first call the started office takes). Each run starts its own office, as each press
// does.
// --runs N (default 3); --channels N (default 99); --pdf FILE stores the last protocol as PDF;
// --show S leaves the windows and the office S seconds on screen (run it under a display to look at them).
#include "chanprog/Program.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/office/OfficeProcess.h"
#include "platform/office/Word.h"
#include "platform/office/WordSession.h"

#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// Boxes would wait for a user: their texts go to the terminal instead.
class PrintedDialogs final : public platform::Dialogs {
public:
    void beep(unsigned) override {}
    void message(const QString& text) override { std::fprintf(stderr, "message: %s\n", qPrintable(text)); }
    void error(const QString& text) override {
        std::fprintf(stderr, "error: %s\n", qPrintable(text));
        ++errors;
    }
    bool confirm(const QString&, const QString&) override { return true; }
    std::optional<QString> openFile(const platform::FileDialogOptions&) override { return std::nullopt; }
    std::optional<QString> saveFile(const platform::FileDialogOptions&) override { return std::nullopt; }
    int errors = 0;
};

int usage() {
    std::fprintf(stderr, "usage: protocol_bench [--runs N] [--channels N] [--pdf FILE] [--show SECONDS]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    int runs = 3;
    int channels = 99;
    QString pdf;
    int show = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            runs = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--channels") == 0 && i + 1 < argc) {
            channels = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--pdf") == 0 && i + 1 < argc) {
            pdf = QString::fromLocal8Bit(argv[++i]);
        } else if (std::strcmp(argv[i], "--show") == 0 && i + 1 < argc) {
            show = std::atoi(argv[++i]);
        } else {
            return usage();
        }
    }
    if (runs < 1 || channels < 0 || channels > 99 || show < 0) return usage();

    QTemporaryDir windowsDir;
    qputenv("WINDIR", windowsDir.path().toLocal8Bit());
    platform::Application app(argc, argv);
    PrintedDialogs dialogs;
    platform::setDialogs(&dialogs);

    chanprog::Program program;
    TFormMain& main = program.FormMain;
    main.show();
    main.N2Click();
    main.Edit1->setText(QString::number(channels));
    main.Edit3->setText("12,5");
    main.BitBtn1Click();
    main.N19Click();
    if (main.DataChecked != 1) return 1;
    main.N22Click();

    // The office has started when the call after Connect arrives.
    Clock::time_point connect, started;
    bool afterConnect = false;
    platform::setWordCallObserver([&](const QString& call) {
        if (call == "Connect") {
            connect = Clock::now();
            afterConnect = true;
        } else if (afterConnect) {
            started = Clock::now();
            afterConnect = false;
        }
    });

    std::printf("protocol of %d channels, goal 5 s in all\n", channels);
    std::vector<double> totals;
    for (int run = 1; run <= runs; ++run) {
        Clock::time_point begin = Clock::now();
        platform::Application::guard([&] { program.FormProtokol.BitBtn1Click(); });
        Clock::time_point end = Clock::now();
        if (dialogs.errors > 0) return 1;
        totals.push_back(seconds(begin, end));
        bool headless = program.FormProtokol.WordDocument1.sessionForTest()->office().headless();
        std::printf("run %d (%s): %.2f s in all, office start %.2f s, document %.2f s\n", run,
                    headless ? "headless" : "visible", seconds(begin, end), seconds(connect, started),
                    seconds(started, end));
    }
    std::sort(totals.begin(), totals.end());
    std::printf("median %.2f s in all (%.0f%% of the goal)\n", totals[totals.size() / 2],
                100 * totals[totals.size() / 2] / 5.0);

    int rc = 0;
    if (!pdf.isEmpty()) {
        platform::Application::guard([&] { program.FormProtokol.WordDocument1.storeCopy(pdf); });
        rc = dialogs.errors > 0 ? 1 : 0;
    }
    if (show > 0) {
        QTimer::singleShot(show * 1000, &app, &QApplication::quit);
        app.exec();
    }
    platform::setWordCallObserver({});
    platform::office::terminateStartedOffices();
    return rc;
}
