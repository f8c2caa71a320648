#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <tuple>
#include <vector>

#include "base/AtomicFile.h"
#include "base/FileSystem.h"
#include "tests/ScratchDirectory.h"

namespace vantrel {

namespace {

using namespace fs_platform;

TEST(FileSystemNativePath, MatchesEachComponentWithoutCase) {
    ScratchDirectory dir;
    dir.write("Kwix_Level/Sub/L0001.lvl", "1");
    const std::string root = dir.path();
    EXPECT_EQ(nativePath(root + "/Kwix_Level/Sub/L0001.lvl"), root + "/Kwix_Level/Sub/L0001.lvl");
    EXPECT_EQ(nativePath(root + "/kwix_level/SUB/l0001.LVL"), root + "/Kwix_Level/Sub/L0001.lvl");
    // Components after the first missing one stay as written.
    EXPECT_EQ(nativePath(root + "/KWIX_LEVEL/Nope/a.LVL"), root + "/Kwix_Level/Nope/a.LVL");
    // A new file in an existing folder: the folder is found, the name kept.
    EXPECT_EQ(nativePath(root + "/kwix_level/New.lvl"), root + "/Kwix_Level/New.lvl");
    // A trailing separator is kept.
    EXPECT_EQ(nativePath(root + "/kwix_level/"), root + "/Kwix_Level/");
    EXPECT_EQ(nativePath(""), "");
    // A backslash belongs to a name: it separates nothing.
    EXPECT_EQ(nativePath(root + "/kwix_level\\Sub"), root + "/kwix_level\\Sub");
    EXPECT_EQ(nativePath(root + "/..\\..\\x.lvl"), root + "/..\\..\\x.lvl");
}

TEST(FileSystemNativePath, PrefersTheExactNameAndChoosesStablyAmongCaseVariants) {
    ScratchDirectory dir;
    dir.write("data/b.txt", "lower");
    dir.write("data/B.txt", "upper");
    EXPECT_EQ(nativePath(dir.path() + "/data/b.txt"), dir.at("data/b.txt"));
    EXPECT_EQ(nativePath(dir.path() + "/data/B.txt"), dir.at("data/B.txt"));
    // Neither matches exactly: the smallest name is taken every time.
    EXPECT_EQ(nativePath(dir.path() + "/DATA/b.TXT"), dir.at("data/B.txt"));
}

TEST(FileSystemQueries, ExistsAndIsDirectory) {
    ScratchDirectory dir;
    dir.write("Kwix/Tick.wav", "x");
    EXPECT_TRUE(exists(dir.path() + "/kwix/tick.wav"));
    EXPECT_TRUE(exists(dir.path() + "/KWIX"));
    EXPECT_TRUE(isDirectory(dir.path() + "/KWIX"));
    EXPECT_FALSE(isDirectory(dir.path() + "/kwix/tick.wav"));
    EXPECT_FALSE(exists(dir.path() + "/kwix/tock.wav"));
    EXPECT_FALSE(exists(""));
    EXPECT_FALSE(isDirectory(""));
}

TEST(FileSystemListDirectory, SortedByNameWithoutDotEntries) {
    ScratchDirectory dir;
    dir.write("root/b.lvl", "bb");
    dir.write("root/A.lvl", "a");
    dir.write("root/x/c.lvl", "c");
    ASSERT_EQ(::symlink("x", dir.at("root/y").c_str()), 0);
    ASSERT_EQ(::symlink("b.lvl", dir.at("root/z").c_str()), 0);
    ASSERT_EQ(::symlink("missing", dir.at("root/zz").c_str()), 0);
    std::vector<DirectoryEntry> entries;
    ASSERT_TRUE(listDirectory(dir.path() + "/ROOT/", entries));
    const std::vector<std::tuple<std::string, bool, bool>> expected = {
        {"A.lvl", false, false}, {"b.lvl", false, false}, {"x", true, false},
        {"y", true, true},       {"z", false, true},      {"zz", false, true},
    };
    ASSERT_EQ(entries.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(entries[i].name, std::get<0>(expected[i]));
        EXPECT_EQ(entries[i].directory, std::get<1>(expected[i])) << entries[i].name;
        EXPECT_EQ(entries[i].link, std::get<2>(expected[i])) << entries[i].name;
    }
    ASSERT_TRUE(listDirectory(dir.path() + "/ROOT/", entries, 2));
    EXPECT_EQ(entries.size(), 2u);

    dir.makeFolder("empty");
    ASSERT_TRUE(listDirectory(dir.at("empty"), entries));
    EXPECT_TRUE(entries.empty());
    entries.resize(2);
    EXPECT_FALSE(listDirectory(dir.at("missing"), entries));
    EXPECT_TRUE(entries.empty());
    EXPECT_FALSE(listDirectory(dir.at("root/b.lvl"), entries));
}

TEST(FileSystemFiles, ReadWriteAndRemove) {
    ScratchDirectory dir;
    dir.makeFolder("Kwix");
    const std::string path = dir.path() + "/kwix/record.rcd";
    std::vector<uint8_t> bytes = {0, 1, 2, 255, 10, 13};
    ASSERT_TRUE(writeFileAtomically(path, bytes));
    EXPECT_EQ(dir.names("Kwix"), std::vector<std::string>{"record.rcd"});
    std::vector<uint8_t> back;
    ASSERT_TRUE(readFile(path, back, 100));
    EXPECT_EQ(back, bytes);

    // Replacing keeps one file; an empty write gives an empty file.
    ASSERT_TRUE(writeFileAtomically(path, {}));
    back = {9};
    ASSERT_TRUE(readFile(path, back, 100));
    EXPECT_TRUE(back.empty());
    EXPECT_EQ(dir.names("Kwix"), std::vector<std::string>{"record.rcd"});

    EXPECT_TRUE(removeFile(path));
    EXPECT_FALSE(exists(path));
    EXPECT_FALSE(removeFile(path));
    EXPECT_FALSE(readFile(path, back, 100));
    EXPECT_FALSE(readFile("", back, 100));
    EXPECT_FALSE(readFile(dir.path() + "/kwix", back, 100));  // a directory is no file
}

// A FIFO would wait for a writer and a link to /dev/zero never ends: both are
// refused at once, as is a file larger than the reader's cap.
TEST(FileSystemFiles, OnlyRegularFilesUpToTheCapAreRead) {
    ScratchDirectory dir;
    ASSERT_EQ(::mkfifo(dir.at("fifo").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", dir.at("zero").c_str()), 0);
    dir.makeFolder("folder");
    dir.write("ten", "0123456789");
    ASSERT_EQ(::symlink(dir.at("ten").c_str(), dir.at("link").c_str()), 0);
    const struct {
        const char* name;
        size_t cap;
        bool read;
    } cases[] = {{"fifo", 100, false},   {"zero", 100, false}, {"folder", 100, false}, {"missing", 100, false},
                 {"ten", 9, false},      {"ten", 10, true},    {"link", 10, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " cap " + std::to_string(c.cap));
        std::vector<uint8_t> bytes = {1};
        EXPECT_EQ(readFile(dir.at(c.name), bytes, c.cap), c.read);
        EXPECT_EQ(bytes.size(), c.read ? 10u : 0u);
        std::FILE* f = openRegularFile(dir.at(c.name), c.cap);
        EXPECT_EQ(f != nullptr, c.read);
        if (f) std::fclose(f);
    }
}

TEST(FileSystemTemporaries, NamesOfTheSavesTemporariesAreReadBack) {
    std::string target;
    int pid = 0;
    const std::string made = temporaryPath("L0001.LVL", 3);
    ASSERT_TRUE(parseTemporaryName(made, target, pid));
    EXPECT_EQ(target, "L0001.LVL");
    EXPECT_EQ(pid, ::getpid());

    const struct {
        const char* name;
        const char* target;  // null: not a temporary
        int pid;
    } cases[] = {
        {"L0001.LVL.tmp1234_0", "L0001.LVL", 1234}, {"record.rcd.tmp77_4294967295", "record.rcd", 77},
        {"record.rcd.tmp77", nullptr, 0},
        {"a.tmp5.lvl.tmp9_10", "a.tmp5.lvl", 9},    {"L0001.LVL.tmp1234_", nullptr, 0},
        {"L0001.LVL.tmp_0", nullptr, 0},           {"L0001.LVL.tmp12x4_0", nullptr, 0},
        {"L0001.LVL.tmp1234_0.bak", nullptr, 0},   {"L0001.LVL.tmp0_0", nullptr, 0},
        {"L0001.LVL.tmp0123_0", nullptr, 0},       {"L0001.LVL.tmp99999999999_0", nullptr, 0},
        {".tmp12_0", nullptr, 0},                  {"L0001.LVL", nullptr, 0},
        {"L0001.LVL.TMP12_0", nullptr, 0},         {"L0001.LVL.tmp-12_0", nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        target = "untouched";
        pid = -5;
        ASSERT_EQ(parseTemporaryName(c.name, target, pid), c.target != nullptr);
        if (c.target) {
            EXPECT_EQ(target, c.target);
            EXPECT_EQ(pid, c.pid);
        }
    }
}

TEST(FileSystemTemporaries, OnlyAnEndedProcessOrThisOneLeavesOrphans) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    EXPECT_TRUE(temporaryOrphaned(child));
    EXPECT_TRUE(temporaryOrphaned(::getpid()));
    EXPECT_FALSE(temporaryOrphaned(::getppid()));  // alive, and perhaps not ours to signal
    EXPECT_FALSE(temporaryOrphaned(1));
}

TEST(FileSystemFiles, FailedAtomicWriteLeavesNoTraceAndKeepsTheOldFile) {
    ScratchDirectory dir;
    dir.makeFolder("target.lvl");  // a folder in the way of the file
    EXPECT_FALSE(writeFileAtomically(dir.at("target.lvl"), {1, 2, 3}));
    EXPECT_EQ(dir.names(), std::vector<std::string>{"target.lvl"});
    EXPECT_TRUE(isDirectory(dir.at("target.lvl")));
    EXPECT_FALSE(writeFileAtomically(dir.at("missing/x.lvl"), {1}));
    EXPECT_FALSE(writeFileAtomically("", {1}));
}

// Lets a file grow to at most limit bytes while it lives: a longer write fails
// with EFBIG instead of stopping the process, as a full disk would fail it.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = old_;
        lowered.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        ::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    sighandler_t oldHandler_ = SIG_DFL;
};

TEST(FileSystemAtomicFile, AFailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
    ScratchDirectory dir;
    dir.write("L0001.lvl", "old level");
    const std::vector<uint8_t> large(64 * 1024, 'x');
    for (const auto naming : {AtomicFile::Naming::ProcessSerial, AtomicFile::Naming::Random}) {
        SCOPED_TRACE(naming == AtomicFile::Naming::Random ? "random name" : "process and serial");
        AtomicFile file;
        ASSERT_TRUE(file.open(dir.at("L0001.lvl"), naming));
        EXPECT_EQ(dir.names().size(), 2u);  // the temporary stands beside the target
        {
            FileSizeLimit limit(1024);
            EXPECT_FALSE(file.write(large.data(), large.size()));
        }
        EXPECT_FALSE(file.write("y", 1));  // the failure is remembered...
        EXPECT_FALSE(file.commit());       // ...and the target is not replaced
        EXPECT_EQ(file.error(), EFBIG);    // with the system's reason
        EXPECT_FALSE(file.isOpen());
        EXPECT_EQ(dir.read("L0001.lvl"), "old level");
        EXPECT_EQ(dir.names(), std::vector<std::string>{"L0001.lvl"});
    }
    {
        FileSizeLimit limit(1024);
        EXPECT_FALSE(writeFileAtomically(dir.at("L0001.lvl"), large));
    }
    EXPECT_EQ(dir.read("L0001.lvl"), "old level");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"L0001.lvl"});

    // A folder put in the temporary's way at the last moment fails the rename.
    AtomicFile file;
    ASSERT_TRUE(file.open(dir.at("late.lvl")));
    dir.makeFolder("late.lvl");
    EXPECT_TRUE(file.write("new", 3));
    EXPECT_FALSE(file.commit());
    EXPECT_TRUE(isDirectory(dir.at("late.lvl")));
    EXPECT_EQ(dir.names().size(), 2u);
}

TEST(FileSystemAtomicFile, WritesReplaceTheTargetAndEachWriterKeepsItsTemporaryName) {
    ScratchDirectory dir;
    dir.write("settings", "old");
    AtomicFile file;
    ASSERT_TRUE(file.open(dir.at("settings"), AtomicFile::Naming::Random));
    const std::string random = file.temporaryPath();
    EXPECT_EQ(random.size(), dir.at("settings.").size() + 6);
    EXPECT_EQ(random.compare(0, dir.at("settings.").size(), dir.at("settings.")), 0);
    ASSERT_TRUE(file.write("new ", 4) && file.write("text", 4));
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(dir.read("settings"), "new text");
    EXPECT_TRUE(file.temporaryPath().empty());

    std::string target;
    int processId = 0;
    ASSERT_TRUE(file.open(dir.at("L0001.lvl")));
    ASSERT_TRUE(parseTemporaryName(file.temporaryPath(), target, processId));
    EXPECT_EQ(target, dir.at("L0001.lvl"));
    EXPECT_EQ(processId, ::getpid());
    // Two saves of one file at once write apart.
    AtomicFile second;
    ASSERT_TRUE(second.open(dir.at("L0001.lvl")));
    EXPECT_NE(second.temporaryPath(), file.temporaryPath());
    const std::string first = file.temporaryPath();
    file.discard();
    second.discard();
    EXPECT_FALSE(exists(first));

    // Nothing is made where there is no folder, or when the target is a folder.
    dir.makeFolder("folder");
    EXPECT_FALSE(file.open(dir.at("folder")));
    EXPECT_EQ(file.error(), EISDIR);
    EXPECT_FALSE(file.open(dir.at("missing/x.lvl")));
    EXPECT_EQ(file.error(), ENOENT);
    EXPECT_FALSE(file.open(dir.at("folder/")));
    EXPECT_FALSE(file.open(""));
    EXPECT_FALSE(file.commit());
    auto names = dir.names();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"folder", "settings"}));
}

// Who may read and write a file stays the same when it is replaced; a new file
// gets each writer's own mode (a settings file is its owner's alone).
TEST(FileSystemAtomicFile, AReplacedFileKeepsItsMode) {
    ScratchDirectory dir;
    const mode_t old = ::umask(022);
    for (const auto naming : {AtomicFile::Naming::ProcessSerial, AtomicFile::Naming::Random}) {
        for (const mode_t mode : {0640, 0444, 0604}) {
            SCOPED_TRACE(std::to_string(mode) + (naming == AtomicFile::Naming::Random ? " random" : " serial"));
            dir.write("file", "old");
            ASSERT_EQ(::chmod(dir.at("file").c_str(), mode), 0);
            AtomicFile file;
            ASSERT_TRUE(file.open(dir.at("file"), naming) && file.write("new", 3) && file.commit());
            struct stat st {};
            ASSERT_EQ(::stat(dir.at("file").c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, mode);
            EXPECT_EQ(dir.read("file"), "new");
        }
        AtomicFile fresh;
        ASSERT_TRUE(fresh.open(dir.at("fresh"), naming) && fresh.commit());
        struct stat st {};
        ASSERT_EQ(::stat(dir.at("fresh").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, naming == AtomicFile::Naming::Random ? 0600u : 0644u);
        ::unlink(dir.at("fresh").c_str());
    }
    ::umask(old);
}

// The rename is made durable by flushing the folder that holds the file: the
// folder is found for every form of path, and the flush fails only where there
// is no folder.
TEST(FileSystemAtomicFile, TheFolderOfTheFileIsFlushed) {
    const struct {
        const char* path;
        const char* folder;
    } cases[] = {{"/tmp/a/b.lvl", "/tmp/a"}, {"/b.lvl", "/"}, {"b.lvl", ""}, {"a/b.lvl", "a"}};
    for (const auto& c : cases) EXPECT_EQ(folderOf(c.path), c.folder) << c.path;

    ScratchDirectory dir;
    EXPECT_TRUE(syncFolder(dir.path()));
    EXPECT_TRUE(syncFolder(""));  // the current folder
    EXPECT_TRUE(syncFolder("/"));
    EXPECT_FALSE(syncFolder(dir.at("missing")));
    dir.write("file", "x");
    EXPECT_FALSE(syncFolder(dir.at("file")));
}

TEST(FileSystemQueries, IdentityIsTheSameThroughEveryLink) {
    ScratchDirectory dir;
    dir.makeFolder("Levels/sub");
    ASSERT_EQ(::symlink(dir.at("Levels").c_str(), dir.at("Levels/sub/back").c_str()), 0);
    FileIdentity direct, linked, other;
    ASSERT_TRUE(fileIdentity(dir.path() + "/levels/", direct));
    ASSERT_TRUE(fileIdentity(dir.at("Levels/sub/back"), linked));
    ASSERT_TRUE(fileIdentity(dir.at("Levels/sub"), other));
    EXPECT_EQ(direct, linked);
    EXPECT_NE(direct, other);
    EXPECT_FALSE(fileIdentity(dir.at("missing"), other));
}

TEST(FileSystemFiles, MakeDirectory) {
    ScratchDirectory dir;
    EXPECT_TRUE(makeDirectory(dir.path() + "/Kwix_UserLevel"));
    EXPECT_TRUE(isDirectory(dir.at("Kwix_UserLevel")));
    // Already there, in another letter case: still success, no second folder.
    EXPECT_TRUE(makeDirectory(dir.path() + "/KWIX_USERLEVEL"));
    EXPECT_EQ(dir.names(), std::vector<std::string>{"Kwix_UserLevel"});
    EXPECT_FALSE(makeDirectory(dir.at("a/b/c")));
}

}  // namespace

}  // namespace vantrel
