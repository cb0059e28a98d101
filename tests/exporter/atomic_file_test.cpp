/*
 * Checks that AtomicFile either replaces its target whole or leaves it as it was and says why,
 * with no temporary file left in the directory. Each test prepares a directory, passes bytes
 * through write() and commit(), then reads the directory, the target and reason() back from disk.
 * One table of cases swaps single system calls for failing ones, which take their errno from a
 * shared variable that must be set before the file is used. A second table varies what stands at
 * the target path, and the last test repeats the check on a small mounted file system that is full
 * or read-only.
 */
#include "exporter/atomic_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <functional>

#include <gtest/gtest.h>

#include "tests/support/full_file_system.h"

namespace exporter {
namespace {

// A file that cannot be opened gives a marker text instead of empty bytes, so a lost target shows
// up in the failure message and is not mistaken for an empty one.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// The QFile is closed as it goes out of scope, so the bytes are in the file when this returns. A
// failed ASSERT leaves only this helper: the calling test is marked failed but runs on.
void put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Everything in `dir`, hidden files included: a temporary file left behind shows.
QStringList entries(const QString& dir) {
    // QDir::System is what lists pipes and links whose target is missing, both of which occur
    // below. QDir sorts by name unless told otherwise, so expected lists are written in name
    // order.
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                               QDir::NoDotAndDotDot);
}

std::string pathOf(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// The calls of a failing file system: the one named fails with the errno chosen, or
// every write takes one byte at a time; the others are the system's.
int injectedErrno = 0;
// Fakes keep the signature of the call they replace, so the errno to report reaches them through
// injectedErrno and not as an argument.
ssize_t failingWrite(int, const void*, std::size_t) {
    errno = injectedErrno;
    return -1;
}
// Ignores the size asked for and returns 1, so the 23 bytes of the test's new picture need 23
// calls. A writer that took one short write for success would leave a single byte.
ssize_t oneByteWrite(int fd, const void* bytes, std::size_t) {
    return ::write(fd, bytes, 1);
}
// errno is left alone here, so the reason expected in the WriteTakesNothing row, ENOSPC, has to
// come from AtomicFile itself.
ssize_t fullWrite(int, const void*, std::size_t) {
    return 0;  // takes nothing and gives no reason
}
int failingSync(int) {
    errno = injectedErrno;
    return -1;
}
// errno is set after the real close, which could otherwise overwrite it.
int failingClose(int fd) {
    ::close(fd);  // the descriptor is released whatever close says
    errno = injectedErrno;
    return -1;
}
// Nothing is moved, so the finished temporary file still exists under its own name and AtomicFile
// has to remove it.
int failingRename(const char*, const char*) {
    errno = injectedErrno;
    return -1;
}

// One row of the table. error and reason differ where the call gives no errno: a write that takes
// nothing injects 0 and expects ENOSPC.
struct Injected {
    const char* name;
    FileCalls calls;
    int error;   // the errno injected
    int reason;  // what the file reports; 0: it succeeds
};

// GoogleTest finds this by argument lookup and prints the row's name in place of a dump of its
// bytes.
void PrintTo(const Injected& c, std::ostream* out) {
    *out << c.name;
}

class AtomicFileCalls : public ::testing::TestWithParam<Injected> {};

// Whichever step fails, the existing target keeps its bytes, the temporary file is
// gone and the line gives the system's reason; a write the system takes in pieces
// still lands whole.
TEST_P(AtomicFileCalls, AFailedStepLeavesTheTargetAndNoTemporaryFile) {
    const Injected& c = GetParam();
    QTemporaryDir dir;
    const QString target = dir.filePath("good.png");
    put(target, "the old picture");
    injectedErrno = c.error;

    AtomicFile file(pathOf(target), c.calls);
    // A false write() skips commit(). The two are judged together, so a failure may surface in
    // either step.
    const bool done = file.write(std::string_view("the new picture, longer")) && file.commit();

    EXPECT_EQ(done, c.reason == 0);
    EXPECT_EQ(file.reason(), c.reason);
    if (c.reason == 0) {
        EXPECT_EQ(contents(target), "the new picture, longer");
        EXPECT_EQ(file.error(), "");
    } else {
        EXPECT_EQ(contents(target), "the old picture");
        EXPECT_EQ(file.error(), "cannot write " + pathOf(target) + ": " + std::strerror(c.reason));
        // A failure is final, whichever step it came from: later writes are refused too.
        EXPECT_FALSE(file.write(std::string_view("more"))) << "nothing more after a failure";
    }
    EXPECT_EQ(entries(dir.path()), QStringList{"good.png"});
}

// The real calls, from which each row below fills the places it does not replace.
const FileCalls kSystem = systemCalls();

// Calls are listed as write, fsync, close, rename, followed by the errno injected and the reason
// expected. The row's name becomes part of the test's name, so it must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Exporter, AtomicFileCalls,
    ::testing::Values(
        Injected{"WriteNoSpace",
                 {failingWrite, kSystem.fsync, kSystem.close, kSystem.rename},
                 ENOSPC,
                 ENOSPC},
        Injected{"WriteQuota",
                 {failingWrite, kSystem.fsync, kSystem.close, kSystem.rename},
                 EDQUOT,
                 EDQUOT},
        Injected{"WriteTakesNothing",
                 {fullWrite, kSystem.fsync, kSystem.close, kSystem.rename},
                 0,
                 ENOSPC},
        Injected{"SyncNoSpace",
                 {kSystem.write, failingSync, kSystem.close, kSystem.rename},
                 ENOSPC,
                 ENOSPC},
        Injected{"SyncIo", {kSystem.write, failingSync, kSystem.close, kSystem.rename}, EIO, EIO},
        Injected{"CloseIo", {kSystem.write, kSystem.fsync, failingClose, kSystem.rename}, EIO, EIO},
        Injected{
            "RenameIo", {kSystem.write, kSystem.fsync, kSystem.close, failingRename}, EIO, EIO},
        Injected{"WriteOneByteAtATime",
                 {oneByteWrite, kSystem.fsync, kSystem.close, kSystem.rename},
                 0,
                 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Dropped, by cancel() or by going out of scope uncommitted: the target keeps its
// bytes, no temporary file stays, and a commit after cancel() renames nothing.
TEST(AtomicFileDropped, LeavesTheTargetAndNoTemporaryFile) {
    QTemporaryDir dir;
    const QString target = dir.filePath("good.png");
    put(target, "the old picture");
    {
        AtomicFile file(pathOf(target));
        // finish() without commit() leaves the new bytes complete in the temporary file with the
        // target untouched, hence the two entries counted next. The end of the block then destroys
        // the file uncommitted.
        ASSERT_TRUE(file.write(std::string_view("never committed")) && file.finish());
        EXPECT_EQ(entries(dir.path()).size(), 2) << "the temporary file, beside its target";
    }
    EXPECT_EQ(entries(dir.path()), QStringList{"good.png"});

    AtomicFile file(pathOf(target));
    ASSERT_TRUE(file.write(std::string_view("cancelled")));
    file.cancel();
    EXPECT_FALSE(file.commit());
    EXPECT_EQ(file.reason(), ECANCELED);
    EXPECT_EQ(contents(target), "the old picture");
    EXPECT_EQ(entries(dir.path()), QStringList{"good.png"});
}

// lstat does not follow links, so a link is reported as a link and not as the file it names. A
// path that cannot be read gives 0, which matches no file type.
mode_t modeOf(const QString& path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode : 0;
}

// umask can be read only by setting it, so it is set to 0 and put straight back. A file created by
// another thread in between would get the mask 0.
mode_t currentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

struct Target {
    const char* name;
    // Prepares the directory; returns the path to write to.
    std::function<QString(const QDir&)> prepare;
    int reason;         // 0: written
    QStringList after;  // the directory's entries afterwards
    // After a success, what else should hold.
    std::function<void(const QDir&)> check;
};

void PrintTo(const Target& t, std::ostream* out) {
    *out << t.name;
}

class AtomicFileTargets : public ::testing::TestWithParam<Target> {};

// A replaced file keeps its permission bits, a new one gets those the umask leaves,
// a symbolic link still names the file it named (now replaced), and targets that
// are no file are refused before any byte is written, nothing left behind.
TEST_P(AtomicFileTargets, ReplacesAsAnEditorWouldOrSaysWhy) {
    const Target& t = GetParam();
    QTemporaryDir dir;
    const QDir d(dir.path());
    const QString path = t.prepare(d);

    AtomicFile file(pathOf(path));
    const bool done = file.write(std::string_view("new")) && file.commit();

    EXPECT_EQ(done, t.reason == 0);
    EXPECT_EQ(file.reason(), t.reason) << file.error();
    // Compared after failures as well, so a refused target must still be there and nothing may
    // have joined it.
    EXPECT_EQ(entries(dir.path()), t.after);
    if (t.reason == 0) {
        t.check(d);
    }
}

// For rows that expect a failure; check runs only when reason is 0.
const auto kNothingElse = [](const QDir&) {};

INSTANTIATE_TEST_SUITE_P(
    Exporter, AtomicFileTargets,
    ::testing::Values(Target{"KeepsTheMode",
                             [](const QDir& d) {
                                 // The mode set next, 0640, differs from the 0644 a new file gets
                                 // under the common umask 022, so a mode that was not carried over
                                 // would show.
                                 put(d.filePath("a.png"), "old");
                                 ::chmod(QFile::encodeName(d.filePath("a.png")).constData(), 0640);
                                 return d.filePath("a.png");
                             },
                             0,
                             {"a.png"},
                             [](const QDir& d) {
                                 EXPECT_EQ(contents(d.filePath("a.png")), "new");
                                 // 07777 drops the file type bits from st_mode and leaves the
                                 // permission bits, with setuid, setgid and sticky.
                                 EXPECT_EQ(modeOf(d.filePath("a.png")) & 07777, 0640u);
                             }},
                      Target{"ANewFileHasTheUmasksMode",
                             [](const QDir& d) { return d.filePath("a.png"); },
                             0,
                             {"a.png"},
                             [](const QDir& d) {
                                 EXPECT_EQ(contents(d.filePath("a.png")), "new");
                                 // With umask 022, for example, 0666 & ~022 gives 0644.
                                 EXPECT_EQ(modeOf(d.filePath("a.png")) & 07777,
                                           0666u & ~currentUmask());
                             }},
                      Target{"FollowsALink",
                             [](const QDir& d) {
                                 d.mkdir("real");
                                 put(d.filePath("real/a.png"), "old");
                                 // The link's text is relative and resolves from the directory
                                 // holding the link, so it names real/a.png beside it.
                                 QFile::link("real/a.png", d.filePath("link.png"));
                                 return d.filePath("link.png");
                             },
                             0,
                             {"link.png", "real"},
                             [](const QDir& d) {
                                 EXPECT_TRUE(S_ISLNK(modeOf(d.filePath("link.png"))));
                                 EXPECT_EQ(contents(d.filePath("real/a.png")), "new");
                                 // The outer listing does not descend into real, so a temporary
                                 // file left beside the link's target would show only here.
                                 EXPECT_EQ(entries(d.filePath("real")), QStringList{"a.png"});
                             }},
                      Target{"ALinkToNothingYetMakesItsFile",
                             [](const QDir& d) {
                                 // made.png does not exist yet: the link dangles until the commit
                                 // creates its file.
                                 QFile::link("made.png", d.filePath("link.png"));
                                 return d.filePath("link.png");
                             },
                             0,
                             {"link.png", "made.png"},
                             [](const QDir& d) {
                                 EXPECT_TRUE(S_ISLNK(modeOf(d.filePath("link.png"))));
                                 EXPECT_EQ(contents(d.filePath("made.png")), "new");
                             }},
                      Target{"ADirectory",
                             [](const QDir& d) {
                                 d.mkdir("a.png");
                                 return d.filePath("a.png");
                             },
                             EISDIR,
                             {"a.png"},
                             kNothingElse},
                      Target{"APipe",
                             [](const QDir& d) {
                                 ::mkfifo(QFile::encodeName(d.filePath("a.png")).constData(), 0644);
                                 // No process reads this pipe, so a plain open for writing would
                                 // block the test; the row expects a refusal with kNotRegularFile,
                                 // the pipe still in place.
                                 return d.filePath("a.png");
                             },
                             kNotRegularFile,
                             {"a.png"},
                             kNothingElse},
                      Target{"AMissingDirectory",
                             [](const QDir& d) { return d.filePath("missing/a.png"); },
                             ENOENT,
                             {},
                             kNothingElse},
                      Target{"ALinkLoop",
                             [](const QDir& d) {
                                 // Each link names the other, so following either one never
                                 // reaches a file and the system reports ELOOP.
                                 QFile::link("b.png", d.filePath("a.png"));
                                 QFile::link("a.png", d.filePath("b.png"));
                                 return d.filePath("a.png");
                             },
                             ELOOP,
                             {"a.png", "b.png"},
                             kNothingElse}),
    [](const auto& info) { return std::string(info.param.name); });

// On a real file system that is full, or read-only, the old file keeps its bytes
// and no temporary file is left; the reason is the system's.
TEST(AtomicFileOnARealFileSystem, FullOrReadOnlyLeavesTheOldFile) {
    const struct {
        const char* name;
        // A pointer to the const member function that spoils the disk, so both rows share one loop
        // body.
        bool (test_support::SmallFileSystem::*spoil)() const;
        int reason;
    } cases[] = {{"full", &test_support::SmallFileSystem::fill, ENOSPC},
                 {"read-only", &test_support::SmallFileSystem::makeReadOnly, EROFS}};
    for (const auto& c : cases) {
        // A new disk for each row, since the first one ends up full.
        test_support::SmallFileSystem disk;
        if (!disk.mounted()) {
            // GTEST_SKIP returns from the whole test, so the remaining rows are not tried either.
            GTEST_SKIP() << disk.skipReason();
        }
        // The old picture has to be written before the disk is spoiled; afterwards there is no
        // room or no permission for it.
        put(disk.filePath("good.png"), "the old picture");
        ASSERT_TRUE((disk.*c.spoil)()) << c.name;
        // Listed after the spoiling, so entries made by filling the disk would count in both lists
        // and only a leftover of AtomicFile makes a difference.
        const QStringList before = disk.entries();

        AtomicFile file(pathOf(disk.filePath("good.png")));
        // 20000 bytes need more than four blocks of 4096, so a little slack on the full disk does
        // not let the write succeed.
        EXPECT_FALSE(file.write(std::string(20000, 'x')) && file.commit()) << c.name;

        EXPECT_EQ(file.reason(), c.reason) << c.name << ": " << file.error();
        EXPECT_EQ(contents(disk.filePath("good.png")), "the old picture") << c.name;
        EXPECT_EQ(disk.entries(), before) << c.name;
    }
}

}  // namespace
}  // namespace exporter
