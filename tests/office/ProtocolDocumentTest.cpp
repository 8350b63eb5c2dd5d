// The protocol built in a real headless office, stored and read back.
#include "OfficeFolders.h"
#include "Processes.h"
#include "ProtocolFixture.h"
#include "StoredDocument.h"

#include "chanprog/ProtocolTable.h"

#include <com/sun/star/beans/NamedValue.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertyChangeListener.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/configuration/theDefaultProvider.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/util/XChangesBatch.hpp>
#include <cppuhelper/queryinterface.hxx>
#include <rtl/ref.hxx>

#include <QProcess>
#include <QRegularExpression>
#include <atomic>
#include <chrono>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

using namespace chanprog;
using support::ProtocolFixture;
using support::StoredDocument;
using support::TextLook;
using support::UiRecorder;

namespace {

const TextLook Heading{20, true, true};
const TextLook Settings{12, false, false};
const TextLook Title{11, true, true};
const TextLook ChannelCell{12, false, true};

QStringList titles() {
    QStringList t;
    for (QStringView title : ProtocolTitles)
        t << title.toString();
    return t;
}

QStringList texts(const std::vector<support::StoredParagraph>& paragraphs, size_t from, size_t count) {
    QStringList t;
    for (size_t i = from; i < from + count && i < paragraphs.size(); ++i)
        t << paragraphs[i].text;
    return t;
}

// Another writer of the office's configuration that wants grammar checking as one types: every commit that
// turns it off is answered, inside that commit, by one that turns it back on.
class GrammarKeptOn final : public css::beans::XPropertyChangeListener {
public:
    explicit GrammarKeptOn(platform::word::Session& session) {
        css::uno::Reference<css::lang::XMultiServiceFactory> provider(
            css::configuration::theDefaultProvider::get(session.office().context()),
            css::uno::UNO_QUERY_THROW);
        css::uno::Sequence<css::uno::Any> args(1);
        args[0] <<= css::beans::NamedValue(
            "nodepath", css::uno::Any(rtl::OUString("/org.openoffice.Office.Linguistic/GrammarChecking")));
        node_.set(provider->createInstanceWithArguments(
                      "com.sun.star.configuration.ConfigurationUpdateAccess", args),
                  css::uno::UNO_QUERY_THROW);
    }
    // Not in the constructor: the office takes a reference to the listener, which must have an owner by then.
    void start() { node_->addPropertyChangeListener("IsAutoCheck", this); }
    void stop() { node_->removePropertyChangeListener("IsAutoCheck", this); }

    void SAL_CALL propertyChange(const css::beans::PropertyChangeEvent&) override {
        bool on = true;
        node_->getPropertyValue("IsAutoCheck") >>= on;
        if (on) return;
        ++putBack;
        node_->setPropertyValue("IsAutoCheck", css::uno::Any(true));
        css::uno::Reference<css::util::XChangesBatch>(node_, css::uno::UNO_QUERY_THROW)->commitChanges();
    }
    void SAL_CALL disposing(const css::lang::EventObject&) override {}

    css::uno::Any SAL_CALL queryInterface(const css::uno::Type& type) override {
        return cppu::queryInterface(type, static_cast<css::beans::XPropertyChangeListener*>(this),
                                    static_cast<css::lang::XEventListener*>(this),
                                    static_cast<css::uno::XInterface*>(this));
    }
    void SAL_CALL acquire() noexcept override { ++references_; }
    void SAL_CALL release() noexcept override {
        if (--references_ == 0) delete this;
    }

    std::atomic<int> putBack = 0;

private:
    std::atomic<int> references_ = 0;
    css::uno::Reference<css::beans::XPropertySet> node_;
};

struct ProtocolDocument : ProtocolFixture {
    std::shared_ptr<platform::word::Session> session() { return protokol.WordDocument1.sessionForTest(); }

    std::unique_ptr<StoredDocument> stored() {
        QString path = dir.filePath(QString("protocol%1.odt").arg(++stores));
        protokol.WordDocument1.storeCopy(path);
        return std::make_unique<StoredDocument>(*session(), path);
    }

    void expectHeaderRow(const StoredDocument& doc, int row) {
        EXPECT_EQ(doc.cells.at(size_t(row - 1)), titles()) << "row " << row;
        for (int col = 1; col <= ProtocolColumnCount; ++col)
            EXPECT_EQ(doc.cellLook(row, col), Title) << "row " << row << " col " << col;
    }

    int stores = 0;
};

TEST_F(ProtocolDocument, ThreeChannelsWithHeadingSettingsAndTable) {
    makeCheckedPlan(3);
    platform::StringGrid& grid = *main.StringGrid1;
    grid.SetCells(RxFreqColumn, 1, RxRepeaterMarker.toString());
    box(ScanColumn, 2).setChecked(false);
    box(IdToneColumn, 2).setChecked(true);
    box(ActiveColumn, 3).setChecked(false);
    grid.SetCells(10, 2, "3"); // P_max
    grid.SetCells(11, 2, "2"); // P_min
    grid.SetCells(16, 3, "5"); // edited after the check: the protocol shows the table as it stands

    create();
    ASSERT_EQ(UiRecorder::instance().events, QStringList{});
    EXPECT_FALSE(protokol.WordApplication1.Connected());

    auto doc = stored();
    // Heading and serial number, an empty paragraph, the settings text whole, its closing paragraph; then the
    // table.
    const int lines = 26;
    ASSERT_EQ(doc->before.size(), size_t(3 + lines + 1));
    EXPECT_EQ(doc->before[0].text, ProtocolHeading.toString());
    EXPECT_EQ(doc->before[1].text, "Т70К-12345");
    EXPECT_EQ(doc->before[0].look, Heading);
    EXPECT_EQ(doc->before[1].look, Heading);
    EXPECT_EQ(doc->before[2].text, "");
    EXPECT_FALSE(doc->before[2].look.centred);
    EXPECT_EQ(texts(doc->before, 3, lines), main.Memo1->toPlainText().split('\n'));
    for (int i = 3; i < 3 + lines; ++i)
        EXPECT_EQ(doc->before[size_t(i)].look, Settings) << i;
    EXPECT_EQ(doc->before.back().text, "");
    // The 29 fillers behind the table, and the document's last paragraph.
    ASSERT_EQ(doc->after.size(), size_t(ProtocolFillerCount + 1));
    for (int i = 0; i < ProtocolFillerCount; ++i)
        EXPECT_EQ(doc->after[size_t(i)].text, " ") << i;

    EXPECT_TRUE(doc->landscape);
    EXPECT_GT(doc->pageWidth, doc->pageHeight);
    const std::pair<int, float> margins[] = {
        {doc->leftMargin, 25}, {doc->rightMargin, 25}, {doc->topMargin, 75}, {doc->bottomMargin, 63}};
    for (auto [hundredthsMm, points] : margins)
        EXPECT_NEAR(hundredthsMm, points * 2540 / 72, 1) << points;

    EXPECT_EQ(doc->tableCount, 1);
    ASSERT_EQ(doc->rows, 4);
    ASSERT_EQ(doc->cols, 18);
    EXPECT_EQ(doc->headerRowCount, 0);
    for (int k = 0; k < ProtocolColumnCount; ++k)
        EXPECT_NEAR(doc->columnWidths[size_t(k)], ProtocolColumnWidths[size_t(k)], 0.5) << k;
    expectHeaderRow(*doc, 1);
    const QString f2 = grid.Cells(1, 2);
    const QString f3 = grid.Cells(1, 3);
    const QStringList expected[] = {
        {"1", "РЕТР_ПП", grid.Cells(2, 1), "Нет", "Нет", "Нет", "Нет", "Нет", "Нет", "1", "1", "4", "+", "25",
         "-", "Норм", "Нет", "+"},
        {"2", f2, f2, "Нет", "Нет", "Нет", "Нет", "Нет", "Нет", "1", "2", "3", "-", "25", "+", "Норм", "Нет",
         "+"},
        {"3", f3, f3, "Нет", "Нет", "Нет", "Нет", "Нет", "Нет", "1", "1", "4", "+", "25", "-", "Норм", "5",
         "-"},
    };
    for (int g = 1; g <= 3; ++g) {
        EXPECT_EQ(doc->cells.at(size_t(g)), expected[g - 1]) << "channel " << g;
        for (int col = 1; col <= ProtocolColumnCount; ++col)
            EXPECT_EQ(doc->cellLook(g + 1, col), ChannelCell) << "channel " << g << " col " << col;
    }

    // Shown after the first header row, before any channel row.
    qsizetype visible = calls.indexOf("Visible=True");
    qsizetype lastTitle = calls.lastIndexOf(QRegularExpression(R"(Cell\(1,18\)\.Range\.Text=.*)"));
    qsizetype firstChannel = calls.indexOf(QRegularExpression(R"(Cell\(2,1\)\.Range\.Text=.*)"));
    ASSERT_GE(lastTitle, 0);
    EXPECT_LT(lastTitle, visible);
    EXPECT_LT(visible, firstChannel);

    EXPECT_FALSE(support::SpellingAsYouType(*session()));
    EXPECT_FALSE(support::SpellingInView(*session(), 0));
    EXPECT_FALSE(support::GrammarAsYouType(*session()));
    auto built = session()->document(0);
    EXPECT_FALSE(css::uno::Reference<css::frame::XStorable>(built, css::uno::UNO_QUERY_THROW)->hasLocation());
}

// Wherever the environment puts the runtime and the temporary folder, the office gets a usable one for its
// profile, and the protocol is built and stored in folders of any name; nothing is made at the root.
TEST_F(ProtocolDocument, IsBuiltWhateverFoldersTheEnvironmentNames) {
    QTemporaryDir base;
    support::FolderEnvironment environment;
    const bool atRootBefore = QFileInfo::exists(support::RootLevelProfileFolder());
    makeCheckedPlan(1);
    for (const support::FolderCase& c : support::ProfileFolderCases(base.path())) {
        SCOPED_TRACE(c.what.toStdString());
        environment.use(c);
        UiRecorder::instance().clear();
        create();
        ASSERT_EQ(UiRecorder::instance().events, QStringList{});
        const QString profile = session()->office().profileDir();
        EXPECT_TRUE(profile.startsWith(c.parent + "/t70k-office")) << profile.toStdString();
        EXPECT_TRUE(support::OfficeWroteProfile(profile)) << profile.toStdString();
        const QString path = c.parent + "/протокол #1 50%41.odt";
        protokol.WordDocument1.storeCopy(path);
        EXPECT_EQ(StoredDocument(*session(), path).before.at(1).text, protokol.Edit1->text());
        QFile::remove(path);
        platform::office::terminateStartedOffices();
        if (!c.stray.isEmpty()) {
            EXPECT_FALSE(QFileInfo::exists(c.stray));
        }
    }
    if (!atRootBefore) {
        EXPECT_FALSE(QFileInfo::exists(support::RootLevelProfileFolder()));
    }
}

TEST_F(ProtocolDocument, EachPressStartsItsOwnInstanceWithOneDocument) {
    makeCheckedPlan(1);
    create();
    auto first = session();
    create();
    auto second = session();
    ASSERT_EQ(UiRecorder::instance().events, QStringList{});
    ASSERT_NE(first, second);
    EXPECT_NE(first->office().processGroup(), second->office().processGroup());
    EXPECT_TRUE(first->office().alive());
    EXPECT_EQ(support::OpenDocuments(*first), 1);
    EXPECT_EQ(support::OpenDocuments(*second), 1);
    EXPECT_EQ(calls.count("Connect"), 2);
}

// Setting the spelling option leaves the office a write-back of all its linguistic options to do, which can
// come while the grammar option is being written. A document opened in the same office meanwhile uses those
// options on another thread, as the office's own idle work does; its start is spread over the grammar write.
TEST_F(ProtocolDocument, CheckingAsYouTypeStaysOffAfterEveryProtocol) {
    struct Case {
        const char* what;
        bool openAlongside;
    };
    const Case cases[] = {
        {"alone", false},
        {"while another document opens in the same office", true},
    };
    makeCheckedPlan(1);
    for (const Case& c : cases) {
        for (int press = 1; press <= 20; ++press) {
            SCOPED_TRACE(testing::Message() << c.what << ", protocol " << press);
            std::thread opener;
            platform::setWordCallObserver([&](const QString& call) {
                if (!c.openAlongside || call != "Options.CheckGrammarAsYouType=False") return;
                opener =
                    std::thread([session = session(), delay = std::chrono::microseconds(press % 10 * 100)] {
                        std::this_thread::sleep_for(delay);
                        css::uno::Sequence<css::beans::PropertyValue> args(1);
                        args[0].Name = "Hidden";
                        args[0].Value <<= true;
                        try {
                            session->office().desktop()->loadComponentFromURL("private:factory/swriter",
                                                                              "_blank", 0, args);
                        } catch (const css::uno::Exception&) {
                            // A failed build ends its office; the checks below say so.
                        }
                    });
            });
            create();
            platform::setWordCallObserver({});
            if (opener.joinable()) opener.join();
            ASSERT_EQ(UiRecorder::instance().events, QStringList{});
            EXPECT_FALSE(support::SpellingAsYouType(*session()));
            EXPECT_FALSE(support::GrammarAsYouType(*session()));
            platform::office::terminateStartedOffices();
        }
    }
}

// A grammar value that never reads back off ends the call with an error, before the watchdog would end the
// office: the build stops there, and the instance stays with its document as the calls before left it. Once
// nothing puts the value back, the next protocol in the same instance sets it off.
TEST_F(ProtocolDocument, AGrammarValueThatNeverReadsBackOffEndsTheCallWithAnError) {
    makeCheckedPlan(1);
    // Every other call of the build fits in it many times over, whatever the load; the grammar write takes half.
    platform::office::launchOptions().callTimeoutMs = 10000;
    protokol.WordApplication1.Connect();
    auto kept = protokol.WordApplication1.sessionForTest();
    rtl::Reference<GrammarKeptOn> keeper(new GrammarKeptOn(*kept));
    keeper->start();

    create();
    EXPECT_EQ(UiRecorder::instance().events,
              QStringList{"error:Grammar checking as you type could not be switched off"});
    EXPECT_EQ(calls.indexOf("Options.CheckGrammarAsYouType=False"), calls.size() - 1);
    // Written again and again, not twice only.
    EXPECT_GT(keeper->putBack.load(), 2);
    EXPECT_TRUE(kept->office().alive());
    EXPECT_TRUE(protokol.WordApplication1.Connected());
    EXPECT_TRUE(support::GrammarAsYouType(*kept));
    EXPECT_FALSE(support::SpellingAsYouType(*kept));
    {
        auto doc = stored();
        EXPECT_TRUE(doc->landscape);
        EXPECT_EQ(doc->tableCount, 0);
        ASSERT_EQ(doc->before.size(), size_t(1));
        EXPECT_EQ(doc->before[0].text, "");
    }

    keeper->stop();
    UiRecorder::instance().clear();
    calls.clear();
    create();
    EXPECT_EQ(UiRecorder::instance().events, QStringList{});
    EXPECT_EQ(session(), kept);
    EXPECT_EQ(calls.count("Connect"), 1);
    EXPECT_FALSE(support::GrammarAsYouType(*kept));
    EXPECT_EQ(stored()->rows, 2);
}

TEST_F(ProtocolDocument, NinetyNineChannelsWithASerialNumberLineAndNoProtocolNumber) {
    makeCheckedPlan(99, true);
    protokol.Edit1->clear();
    create();
    ASSERT_EQ(UiRecorder::instance().events, QStringList{});

    auto doc = stored();
    // The 27 lines stand whole in front of the table.
    const int lines = 27;
    ASSERT_EQ(doc->before.size(), size_t(3 + lines + 1));
    EXPECT_EQ(doc->before[1].text, "");
    EXPECT_TRUE(doc->before[1].look.centred);
    EXPECT_EQ(texts(doc->before, 3, lines), main.Memo1->toPlainText().split('\n'));
    EXPECT_EQ(doc->before[4].text, "Серийный номер=0A1B2C");

    ASSERT_EQ(doc->rows, 103);
    ASSERT_EQ(doc->cols, 18);
    for (int row : {1, 32, 64, 96})
        expectHeaderRow(*doc, row);
    std::vector<bool> channelRow(104, false);
    for (int g = 1; g <= 99; ++g) {
        int row = ProtocolChannelRow(g);
        channelRow[size_t(row)] = true;
        EXPECT_EQ(doc->cells.at(size_t(row - 1)).at(0), QString::number(g)) << "channel " << g;
        EXPECT_EQ(doc->cells.at(size_t(row - 1)).at(1), main.StringGrid1->Cells(1, g)) << "channel " << g;
    }
    for (int row = 1; row <= 103; ++row)
        EXPECT_NE(channelRow[size_t(row)], doc->cells[size_t(row - 1)] == titles()) << row;
    for (int row : {31, 33, 63, 65, 95, 97, 103})
        EXPECT_EQ(doc->cellLook(row, 2), ChannelCell) << row;
}

// An office that quits, or hangs (then the watchdog ends it), during a build: the error shows, the instance
// is let go, and the next press starts a new one.
TEST_F(ProtocolDocument, AfterAFailedCallTheNextPressStartsANewInstance) {
    const std::pair<int, QString> cases[] = {
        {SIGKILL, "LibreOffice has quit"},
        {SIGSTOP, "LibreOffice did not answer within 1 s"},
    };
    makeCheckedPlan(1);
    for (const auto& [signal, error] : cases) {
        platform::office::launchOptions().callTimeoutMs = 1000;
        UiRecorder::instance().clear();
        protokol.WordApplication1.Connect();
        auto lost = protokol.WordApplication1.sessionForTest();
        ::kill(-lost->office().processGroup(), signal);

        create();
        EXPECT_EQ(UiRecorder::instance().events, QStringList{"error:" + error});
        EXPECT_FALSE(protokol.WordApplication1.Connected());
        EXPECT_FALSE(lost->office().alive()) << error.toStdString();

        platform::office::launchOptions().callTimeoutMs = 30000;
        UiRecorder::instance().clear();
        create();
        EXPECT_EQ(UiRecorder::instance().events, QStringList{});
        ASSERT_NE(session(), lost);
        auto doc = stored();
        EXPECT_EQ(doc->rows, 2);
        EXPECT_EQ(doc->cells.at(1).at(0), "1");
    }
}

// A call the office refuses while it runs on: the instance is let go, and its office goes with its profile.
TEST_F(ProtocolDocument, AFailedCallOnALiveOfficeEndsItsInstance) {
    struct Case {
        const char* what;
        std::function<void(platform::WordApplication&)> call;
    };
    const Case cases[] = {
        {"a table past the end of the document",
         [](platform::WordApplication& word) {
             auto doc = word.ActiveDocument();
             doc.Tables().Add(doc.Range(100000), 2, 2);
         }},
        {"a copy stored below a file",
         [this](platform::WordApplication& word) {
             QFile plain(dir.filePath("plain"));
             ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
             word.ActiveDocument().storeCopy(plain.fileName() + "/protocol.odt");
         }},
    };
    makeCheckedPlan(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UiRecorder::instance().clear();
        platform::WordApplication& word = protokol.WordApplication1;
        word.Connect();
        auto dropped = word.sessionForTest();
        const QString profile = dropped->office().profileDir();
        platform::Application::guard([&] {
            word.Documents().Add();
            ASSERT_TRUE(dropped->office().alive());
            c.call(word);
        });
        ASSERT_EQ(UiRecorder::instance().events.size(), 1);
        EXPECT_TRUE(UiRecorder::instance().events[0].startsWith("error:"))
            << UiRecorder::instance().events[0].toStdString();
        EXPECT_NE(UiRecorder::instance().events[0], "error:Unknown error");
        EXPECT_FALSE(word.Connected());
        EXPECT_FALSE(dropped->office().alive());
        EXPECT_EQ(support::LiveProcessesMentioning(profile), 0);
        EXPECT_FALSE(QFileInfo::exists(profile));

        UiRecorder::instance().clear();
        create();
        EXPECT_EQ(UiRecorder::instance().events, QStringList{});
        EXPECT_NE(session(), dropped);
    }
}

// The user quits a finished protocol's office: its launcher, our child, is reaped once its group has gone;
// children the layer did not start are left to their owners.
TEST_F(ProtocolDocument, AnOfficeTheUserQuitsLeavesNoZombie) {
    char shell[] = "/bin/sh", flag[] = "-c", exit5[] = "exit 5";
    char* argv[] = {shell, flag, exit5, nullptr};
    pid_t foreign = 0;
    ASSERT_EQ(::posix_spawn(&foreign, shell, nullptr, nullptr, argv, environ), 0);
    QProcess other;
    other.start("/bin/sh", {"-c", "sleep 1; exit 7"});
    ASSERT_TRUE(other.waitForStarted());

    makeCheckedPlan(1);
    create();
    ASSERT_EQ(UiRecorder::instance().events, QStringList{});
    auto quit = session();
    const pid_t launcher = quit->office().processGroup();
    try {
        quit->office().desktop()->terminate();
    } catch (const css::lang::DisposedException&) {
        // The office may go before it answers.
    }
    auto launcherZombie = [&] {
        auto zombies = support::ZombieChildren();
        return std::find(zombies.begin(), zombies.end(), launcher) != zombies.end();
    };
    // Nothing here asks the layer about that office, as nothing in the program does.
    const QString profile = quit->office().profileDir();
    support::WaitUntil([&] { return support::LiveProcessesMentioning(profile) == 0 && !launcherZombie(); });
    EXPECT_EQ(support::LiveProcessesMentioning(profile), 0);
    EXPECT_FALSE(launcherZombie());

    // The others' ends are theirs to collect.
    int status = 0;
    ASSERT_EQ(::waitpid(foreign, &status, 0), foreign);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 5) << status;
    ASSERT_TRUE(other.waitForFinished());
    EXPECT_EQ(other.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(other.exitCode(), 7);

    create();
    EXPECT_EQ(UiRecorder::instance().events, QStringList{});
    EXPECT_EQ(support::ZombieChildren(), std::vector<pid_t>{});
}

} // namespace
