#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/desktop/SingleInstance.h"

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
        ASSERT_TRUE(first.acquire());
        EXPECT_FALSE(first.raiseRequested());

        SingleInstance second(dir);
        EXPECT_FALSE(second.acquire());
        EXPECT_TRUE(first.raiseRequested());
        EXPECT_FALSE(first.raiseRequested());  // one request, answered once
    }
    // Once the first copy has gone, the next one starts.
    SingleInstance next(dir);
    EXPECT_TRUE(next.acquire());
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
    EXPECT_TRUE(copy.acquire());
    SingleInstance second(dir);
    EXPECT_FALSE(second.acquire());
    EXPECT_TRUE(copy.raiseRequested());
}

}  // namespace

}  // namespace vantrel
