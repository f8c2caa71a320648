#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/desktop/SingleInstance.h"
#include "tests/ScopedEnv.h"

namespace vantrel {

namespace {

// A directory of the test's own, removed afterwards.
struct TempDir {
    std::string path;
    TempDir() {
        char pattern[] = "/tmp/vantrel-instance-XXXXXX";
        const char* dir = ::mkdtemp(pattern);
        path = dir ? dir : "";
    }
    ~TempDir() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

TEST(SingleInstanceTest, SecondCopyAsksTheFirstToShowItselfAndIsRefused) {
    TempDir temp;
    const std::string& dir = temp.path;
    ASSERT_FALSE(dir.empty());
    {
        SingleInstance first(dir);
        ASSERT_EQ(first.acquire(), SingleInstance::Start::First);
        EXPECT_FALSE(first.raiseRequested());

        SingleInstance second(dir);
        EXPECT_EQ(second.acquire(), SingleInstance::Start::RunningCopyShown);
        EXPECT_TRUE(first.raiseRequested());
        EXPECT_FALSE(first.raiseRequested());  // one request, answered once
    }
    // Once the first copy has gone, the next one starts.
    SingleInstance next(dir);
    EXPECT_EQ(next.acquire(), SingleInstance::Start::First);
}

TEST(SingleInstanceTest, FilesLeftByACrashedCopyDoNotBlockTheNextStart) {
    TempDir temp;
    const std::string& dir = temp.path;
    ASSERT_FALSE(dir.empty());
    std::string base = dir + "/vantrel-" + std::to_string(::getuid());
    // A crash leaves the lock file and the socket file behind, but no lock held.
    std::ofstream(base + ".lock") << "stale";
    std::ofstream(base + ".sock") << "stale";
    SingleInstance copy(dir);
    EXPECT_EQ(copy.acquire(), SingleInstance::Start::First);
    SingleInstance second(dir);
    EXPECT_EQ(second.acquire(), SingleInstance::Start::RunningCopyShown);
    EXPECT_TRUE(copy.raiseRequested());
}

// A copy that holds the lock but cannot be asked to come to the front (it never
// listens, or the socket's path is too long to be one) is told apart from one
// that was asked: the new copy says so instead of ending without a word.
TEST(SingleInstanceTest, ARunningCopyThatCannotBeAskedIsReported) {
    TempDir temp;
    ASSERT_FALSE(temp.path.empty());
    const std::string lock = temp.path + "/vantrel-" + std::to_string(::getuid()) + ".lock";
    const int held = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    SingleInstance second(temp.path);
    EXPECT_EQ(second.acquire(), SingleInstance::Start::RunningCopyUnreachable);
    ::close(held);

    const std::string deep = temp.path + "/" + std::string(120, 'd');
    ASSERT_EQ(::mkdir(deep.c_str(), 0700), 0);
    SingleInstance first(deep);
    ASSERT_EQ(first.acquire(), SingleInstance::Start::First);
    SingleInstance next(deep);
    EXPECT_EQ(next.acquire(), SingleInstance::Start::RunningCopyUnreachable);
}

// Without a runtime folder the lock lives in a folder of the player's own in the
// temporary folder: made for the player alone, and never one that anybody else
// made (a link, a file, another user's folder), for then the lock goes to the
// player's settings folder.
TEST(SingleInstanceTest, TheLockLivesWhereOnlyThePlayerCanWrite) {
    TempDir temp;
    ASSERT_FALSE(temp.path.empty());
    const std::string tmp = temp.path + "/tmp";
    const std::string config = temp.path + "/config";
    ASSERT_EQ(::mkdir(tmp.c_str(), 0777), 0);
    const std::string own = tmp + "/vantrel-" + std::to_string(::getuid());
    {
        ScopedEnv runtime("XDG_RUNTIME_DIR", "/run/user/test");
        EXPECT_EQ(SingleInstance::defaultDirectory(), "/run/user/test");
    }
    ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
    ScopedEnv temporary("TMPDIR", tmp.c_str());
    ScopedEnv settings("XDG_CONFIG_HOME", config.c_str());

    enum class Squat { None, OpenToAll, Link, File, OtherUser };
    for (const Squat squat : {Squat::None, Squat::OpenToAll, Squat::Link, Squat::File, Squat::OtherUser}) {
        SCOPED_TRACE(static_cast<int>(squat));
        std::error_code ec;
        std::filesystem::remove_all(own, ec);
        bool taken = true;
        switch (squat) {
        case Squat::None: taken = false; break;
        case Squat::OpenToAll:  // the player's own folder, opened to all by mistake: closed again
            ASSERT_EQ(::mkdir(own.c_str(), 0777), 0);
            ASSERT_EQ(::chmod(own.c_str(), 0777), 0);
            taken = false;
            break;
        case Squat::Link: ASSERT_EQ(::symlink(temp.path.c_str(), own.c_str()), 0); break;
        case Squat::File: std::ofstream(own) << "x"; break;
        case Squat::OtherUser:
            if (::geteuid() != 0) continue;  // only the superuser can give a folder away
            ASSERT_EQ(::mkdir(own.c_str(), 0700), 0);
            ASSERT_EQ(::chown(own.c_str(), 65534, 65534), 0);
            break;
        }
        const std::string dir = SingleInstance::defaultDirectory();
        EXPECT_EQ(dir, taken ? config + "/vantrel" : own);
        struct stat st {};
        ASSERT_EQ(::lstat(dir.c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_uid, ::getuid());
        EXPECT_EQ(st.st_mode & 077, 0u);
        SingleInstance instance(dir);
        EXPECT_EQ(instance.acquire(), SingleInstance::Start::First);
    }
}

}  // namespace

}  // namespace vantrel
