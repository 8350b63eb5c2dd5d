// The folder that holds the offices' profiles under a temporary folder anybody can write to: what somebody
// else planted there is neither used nor changed, and its clean-up removes only profiles of ours. Each case
// starts a real headless office.
#include "OfficeFolders.h"
#include "Processes.h"

#include "platform/office/OfficeProcess.h"

#include <com/sun/star/frame/XDesktop2.hpp>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

// Readable lists in failure messages.
inline void PrintTo(const QStringList& list, std::ostream* out) {
    *out << list.join('\n').toStdString();
}

namespace {

using platform::office::OfficeProcess;

constexpr uid_t Stranger = 4242;

// A folder, everything below it and a link's own entry, with their modes and owners; links are not followed.
QStringList snapshot(const QString& path) {
    QStringList entries;
    auto add = [&](const QString& p) {
        struct stat st {};
        if (::lstat(QFile::encodeName(p).constData(), &st) != 0) return;
        entries << QString("%1 %2 %3").arg(p).arg(st.st_mode, 0, 8).arg(st.st_uid);
    };
    add(path);
    QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        add(it.next());
    entries.sort();
    return entries;
}

bool privateRealFolder(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid == ::getuid() && (st.st_mode & 0777) == 0700;
}

void makeFolder(const QString& path, QFile::Permissions mode, const QString& file = {},
                const QByteArray& text = {}) {
    ASSERT_TRUE(QDir().mkpath(path)) << path.toStdString();
    if (!file.isEmpty()) {
        QFile f(path + "/" + file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QFile::setPermissions(path, mode);
}

constexpr QFile::Permissions Private = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr QFile::Permissions Shared =
    Private | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;

// No runtime folder of the session: the profiles go under $TMPDIR, a folder of the test's own.
struct ProfileFolder : ::testing::Test {
    void SetUp() override {
        platform::office::launchOptions() = {};
        runtime = qgetenv("XDG_RUNTIME_DIR");
        temporary = qgetenv("TMPDIR");
        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    }

    void TearDown() override {
        platform::office::terminateStartedOffices();
        qputenv("XDG_RUNTIME_DIR", runtime);
        if (temporary.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", temporary);
        // Folders a test gave away come back, so that they can be removed.
        QDirIterator it(tmp.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            (void)::lchown(QFile::encodeName(it.next()).constData(), ::getuid(), ::getgid());
    }

    QString root() const { return tmp.filePath(QString("t70k-office-%1").arg(::getuid())); }

    // Starts an office, which has to answer, and gives the folder its profile went into.
    QString startedProfileFolder(std::shared_ptr<OfficeProcess>& office) {
        office = OfficeProcess::start(true);
        office->call([&] { office->desktop(); });
        return QFileInfo(office->profileDir()).absolutePath();
    }

    QTemporaryDir tmp;
    QByteArray runtime;
    QByteArray temporary;
};

TEST_F(ProfileFolder, OnlyAPrivateFolderOfOursIsUsedAndAnythingElseStaysAsItWas) {
    struct Case {
        const char* what;
        bool used;
        // Plants the root, and what it may point to; false when this user cannot.
        std::function<bool(const QString& root, const QString& elsewhere)> plant;
    };
    const Case cases[] = {
        {"missing", true, [](const QString&, const QString&) { return true; }},
        {"private", true,
         [](const QString& root, const QString&) {
             makeFolder(root, Private);
             return true;
         }},
        {"a link to a folder", false,
         [](const QString& root, const QString& elsewhere) {
             makeFolder(elsewhere + "/2023", Shared, "photo.txt", "photo");
             QFile::setPermissions(elsewhere, Shared);
             return QFile::link(elsewhere, root);
         }},
        {"a link to nothing", false,
         [](const QString& root, const QString& elsewhere) { return QFile::link(elsewhere, root); }},
        {"group-writable", false,
         [](const QString& root, const QString&) {
             makeFolder(root + "/2023", Shared, "photo.txt", "photo");
             QFile::setPermissions(root, Private | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup);
             return true;
         }},
        {"another user's", false,
         [](const QString& root, const QString&) {
             makeFolder(root + "/2023", Shared, "photo.txt", "photo");
             QFile::setPermissions(root, Private);
             // Only the superuser can give a folder away.
             return ::chown(QFile::encodeName(root).constData(), Stranger, Stranger) == 0;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString elsewhere = tmp.filePath(QString("elsewhere-%1").arg(c.what).replace(' ', '-'));
        if (!c.plant(root(), elsewhere)) continue;
        const QStringList planted = snapshot(root()) + snapshot(elsewhere);

        std::shared_ptr<OfficeProcess> office;
        const QString folder = startedProfileFolder(office);
        EXPECT_EQ(folder == root(), c.used) << folder.toStdString();
        EXPECT_TRUE(privateRealFolder(folder)) << folder.toStdString();
        EXPECT_FALSE(office->profileDir().startsWith(elsewhere));
        if (!c.used) {
            EXPECT_EQ(snapshot(root()) + snapshot(elsewhere), planted);
        }

        // A second office goes where the first went.
        std::shared_ptr<OfficeProcess> second;
        EXPECT_EQ(startedProfileFolder(second), folder);
        second->terminate();
        office->terminate();
        EXPECT_FALSE(QFileInfo::exists(office->profileDir()));
        if (!c.used) {
            EXPECT_EQ(snapshot(root()) + snapshot(elsewhere), planted);
        }
        QFile::remove(root());
        QDir(root()).removeRecursively();
    }
}

// The root goes, or a link takes its place, after it is chosen and before the profile is made in it (an
// empty root goes when another program of ours ends): the profile is made neither by its path nor through
// the link, but in a private root of ours chosen again, and the office starts on it.
TEST_F(ProfileFolder, ARootGoneBeforeTheProfileIsMadeIsChosenAgain) {
    struct Case {
        const char* what;
        std::function<bool(const QString& root, const QString& elsewhere)> change;
    };
    const Case cases[] = {
        {"removed", [](const QString& root, const QString&) { return QDir().rmdir(root); }},
        {"replaced by a link",
         [](const QString& root, const QString& elsewhere) {
             return QDir().rmdir(root) && QFile::link(elsewhere, root);
         }},
    };
    const QString elsewhere = tmp.filePath("elsewhere");
    makeFolder(elsewhere + "/2023", Shared, "photo.txt", "photo");
    QFile::setPermissions(elsewhere, Shared);
    // Every path below the folder, links not followed.
    auto paths = [](const QString& folder) {
        QStringList all;
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            all << it.next();
        return all;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        makeFolder(root(), Private);
        const QStringList before = paths(tmp.path());
        const QStringList linked = snapshot(elsewhere);
        QString chosen;
        bool changed = false;
        platform::office::launchOptions().rootChosen = [&](const QString& root) {
            if (!chosen.isEmpty()) return;
            chosen = root;
            changed = c.change(root, elsewhere);
        };

        std::shared_ptr<OfficeProcess> office;
        const QString folder = startedProfileFolder(office);
        ASSERT_EQ(chosen, root());
        ASSERT_TRUE(changed);
        const QString profile = office->profileDir();
        EXPECT_TRUE(support::OfficeWroteProfile(profile)) << profile.toStdString();
        EXPECT_EQ(snapshot(elsewhere), linked);
        for (const QString& made : {folder, profile, profile + "/user"})
            EXPECT_TRUE(privateRealFolder(made)) << made.toStdString();
        // Besides what the office wrote in the profile, only private folders of ours appeared.
        for (const QString& made : paths(tmp.path())) {
            const bool elsewhereOrTheOffices =
                made.startsWith(elsewhere + "/") || made.startsWith(profile + "/");
            if (!before.contains(made) && !elsewhereOrTheOffices) {
                EXPECT_TRUE(privateRealFolder(made)) << made.toStdString();
            }
        }

        office->terminate();
        EXPECT_EQ(snapshot(elsewhere), linked);
        QFile::remove(root());
    }
}

// A profile is proved ours by the marker inside it, in a real folder of ours: only a proved one whose
// office has ended goes; the marker holds the office's process group, or nothing before the office runs.
TEST_F(ProfileFolder, CleanUpRemovesOnlyEndedProfilesProvedOurs) {
    makeFolder(root(), Private);
    const QString ended = QString::number(support::EndedProcess());
    const QByteArray endedGroup = QString::number(support::EndedProcess()).toLatin1();
    auto at = [&](const QString& name) { return root() + "/" + name; };
    const QString elsewhere = tmp.filePath("elsewhere");

    makeFolder(at("2023"), Shared, "photo.txt", "photo");
    makeFolder(at(ended + "-1"), Private, "owner", endedGroup);
    makeFolder(at(ended + "-1/user"), Private, "registrymodifications.xcu", "<x/>");
    makeFolder(at(ended + "-2"), Private, "owner", {});
    makeFolder(elsewhere, Shared, "owner", endedGroup);
    QFile::link(elsewhere, at(ended + "-3"));
    makeFolder(at(ended + "-4"), Private);
    QFile::link(elsewhere + "/owner", at(ended + "-4/owner"));
    makeFolder(at(ended + "-5"), Private, "owner", endedGroup);
    const bool givenAway = ::chown(QFile::encodeName(at(ended + "-5")).constData(), Stranger, Stranger) == 0;
    const QStringList numbered = snapshot(at("2023"));
    const QStringList linked = snapshot(elsewhere);

    std::shared_ptr<OfficeProcess> office;
    ASSERT_EQ(startedProfileFolder(office), root());
    EXPECT_FALSE(QFileInfo::exists(at(ended + "-1")));
    EXPECT_FALSE(QFileInfo::exists(at(ended + "-2")));
    EXPECT_EQ(snapshot(at("2023")), numbered);
    EXPECT_TRUE(QFileInfo(at(ended + "-3")).isSymLink());
    EXPECT_EQ(snapshot(elsewhere), linked);
    EXPECT_TRUE(QFileInfo::exists(at(ended + "-4")));
    if (givenAway) {
        EXPECT_TRUE(QFileInfo::exists(at(ended + "-5")));
    }
    office->terminate();
}

// A root somebody planted is replaced by a folder of ours beside it, which goes when the program ends; a
// later program finds a replacement that a running office still holds and uses it again.
TEST_F(ProfileFolder, AReplacementRootGoesWithTheProgram) {
    ASSERT_TRUE(QFile::link(tmp.filePath("elsewhere"), root()));
    auto replacements = [&] {
        return QDir(tmp.path())
            .entryList({QFileInfo(root()).fileName() + "-*"}, QDir::AllEntries | QDir::Hidden);
    };
    // The profile folder the program used; empty when it failed.
    auto run = [&](const QString& mode) {
        QProcess program;
        program.start(T70K_OFFICE_RUN, {mode});
        EXPECT_TRUE(program.waitForFinished(support::EndBoundMs));
        EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
        return QString::fromLocal8Bit(program.readAllStandardOutput()).trimmed();
    };

    EXPECT_FALSE(run("end").isEmpty());
    EXPECT_EQ(replacements(), QStringList{});

    const QString kept = run("keep");
    ASSERT_FALSE(kept.isEmpty());
    const QStringList held = replacements();
    ASSERT_EQ(held.size(), 1);
    EXPECT_TRUE(kept.startsWith(tmp.filePath(held[0]) + "/")) << kept.toStdString();
    const QString again = run("end");
    EXPECT_TRUE(again.startsWith(tmp.filePath(held[0]) + "/")) << again.toStdString();
    EXPECT_EQ(replacements(), held);

    // The kept office ends as its user would end it; the next program then leaves nothing behind.
    QFile marker(kept + "/owner");
    ASSERT_TRUE(marker.open(QIODevice::ReadOnly));
    const pid_t group = pid_t(marker.readAll().trimmed().toInt());
    ASSERT_GT(group, 0);
    const QStringList pipes = platform::office::officePipes(group);
    EXPECT_FALSE(pipes.isEmpty());
    ::kill(-group, SIGKILL);
    support::WaitUntil([&] { return support::LiveProcessesMentioning(kept) == 0; });
    for (const QString& pipe : pipes)
        QFile::remove(pipe);
    EXPECT_FALSE(run("end").isEmpty());
    EXPECT_EQ(replacements(), QStringList{});
    QFile::remove(root());
}

} // namespace
