// How close the transfer window comes to the line: a 99-channel plan written into the simulated radio and
// read back, through the window's own buttons, over a pseudo-terminal paced at 1200 baud.
// The write's limit is 1808 acknowledged bytes, each there and back, plus its 200 ms pause; the read's is the
// command and the 1810-byte reply. --unpaced shows our side's own cost; --channels N plans N channels.
#include "BenchOptions.h"
#include "Radio.h"

#include "chanprog/Program.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"

#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>

namespace {

// Nobody sits at the benchmark: boxes are printed, and a question would be a fault.
class PrintedDialogs final : public platform::Dialogs {
public:
    void beep(unsigned) override {}
    void message(const QString& text) override { std::printf("message: %s\n", text.toUtf8().constData()); }
    void error(const QString& text) override {
        std::fprintf(stderr, "transfer_bench: %s\n", text.toUtf8().constData());
        std::exit(1);
    }
    bool confirm(const QString&, const QString&) override { return true; }
    std::optional<QString> openFile(const platform::FileDialogOptions&) override { return std::nullopt; }
    std::optional<QString> saveFile(const platform::FileDialogOptions&) override { return std::nullopt; }
};

struct Measured {
    double wall;
    double cpu;
};

Measured measure(const std::function<void()>& run) {
    const double cpuStart = bench::threadCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    run();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), bench::threadCpuSeconds() - cpuStart};
}

void report(const char* what, std::size_t bytes, const Measured& m, double limit, double goal, const char* formula) {
    std::printf("%s: %zu bytes on the line\n", what, bytes);
    std::printf("  wall time      %9.3f s\n", m.wall);
    std::printf("  line limit     %9.3f s   (%s)\n", limit, formula);
    std::printf("  ratio          %9.3f     (goal at most %.2f when paced)\n", m.wall / limit, goal);
    std::printf("  program CPU    %9.3f s   = %.2f %% of wall\n", m.cpu, 100 * m.cpu / m.wall);
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<bench::Options> options = bench::parseOptions(argc, argv, "transfer_bench", 1, 99);
    if (!options) return 2;
    const bool paced = options->paced;
    const int channels = options->channels;
    // The windows run unseen, as in the tests.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir runtimeDir;
    QFile::setPermissions(runtimeDir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) qputenv("XDG_RUNTIME_DIR", runtimeDir.path().toLocal8Bit());
    platform::Application app(argc, argv);
    PrintedDialogs dialogs;
    platform::setDialogs(&dialogs);

    radiosim::Radio radio({.paced = paced});
    qputenv("COM2", radio.path().c_str());
    chanprog::Program program;
    TFormMain& main = program.FormMain;
    TForm1& form = program.Form1;
    main.show();
    main.Edit1->setText(QString::number(channels));
    main.BitBtn1Click();
    main.N19Click();
    if (main.DataChecked != 1) {
        std::fprintf(stderr, "transfer_bench: the plan did not pass the check\n");
        return 1;
    }
    main.N17Click();

    const double byteTime = std::chrono::duration<double>(radiosim::ByteTime).count();
    const std::size_t written = 26 + 18 * static_cast<std::size_t>(channels);
    const Measured write = measure([&] { form.BitBtn2->click(); });
    radio.settle();
    if (form.StaticText1->text() != "- -" || radio.received().size() != written) {
        std::fprintf(stderr, "transfer_bench: the write did not go through\n");
        return 1;
    }
    const std::size_t reply = 28 + 18 * static_cast<std::size_t>(channels);
    const Measured read = measure([&] { form.BitBtn3->click(); });
    if (form.StaticText1->text() != "- -" || main.StringGrid1->RowCount() != channels + 1) {
        std::fprintf(stderr, "transfer_bench: the read did not go through\n");
        return 1;
    }

    std::printf("%s, %d channels\n", paced ? "paced at 1200 baud" : "unpaced", channels);
    char formula[96];
    std::snprintf(formula, sizeof formula, "%zu x 2 byte times + 0.200", written);
    report("write", written, write, written * 2 * byteTime + 0.2, 1.05, formula);
    std::snprintf(formula, sizeof formula, "1 + %zu byte times", reply);
    report("read", 1 + reply, read, (1 + reply) * byteTime, 1.02, formula);
    return 0;
}
