#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "storage/DirectoryListing.h"
#include "storage/LevelCollection.h"
#include "storage/PackFileListing.h"
#include "tests/ScratchDirectory.h"

namespace vantrel {

namespace {

std::vector<std::string> pathsOf(const DirectoryListing& listing) {
    std::vector<std::string> out;
    for (int i = 0; i < listing.entryCount(); ++i) {
        std::string p;
        EXPECT_TRUE(listing.entryPath(i, p));
        out.push_back(p);
    }
    return out;
}

std::vector<std::string> namesOf(const DirectoryListing& listing) {
    std::vector<std::string> out;
    for (int i = 0; i < listing.entryCount(); ++i) out.push_back(listing.entry(i)->findData.name);
    return out;
}

class CountingListing : public DirectoryListing {
public:
    explicit CountingListing(ListingBounds bounds = {}) : DirectoryListing(FolderLinks::Followed, bounds) {}
    bool onFolderOpened() override {
        ++foldersOpened;
        return true;
    }
    int foldersOpened = 0;
};

TEST(DirectoryListing, LevelFilterListsSubfoldersAndSortsWithoutCase) {
    ScratchDirectory dir;
    dir.write("root/b.lvl", "");
    dir.write("root/A.lvl", "");
    dir.write("root/x/c.lvl", "");
    const std::string root = dir.path() + "/root";
    LevelCollection levels;
    ASSERT_TRUE(levels.listDirectory(root));
    ASSERT_EQ(levels.entryCount(), 3);
    levels.sortByName();
    EXPECT_EQ(namesOf(levels), (std::vector<std::string>{"A.lvl", "b.lvl", "c.lvl"}));
    EXPECT_EQ(pathsOf(levels), (std::vector<std::string>{root + "/A.lvl", root + "/b.lvl", root + "/x/c.lvl"}));
    EXPECT_EQ(levels.directory(), root);
    EXPECT_TRUE(levels.flags() & DirectoryListing::DirectorySet);
}

TEST(DirectoryListing, DepthFirstOrderWithEachFolderBeforeItsOwnEntry) {
    ScratchDirectory dir;
    dir.write("r/a/inner.txt", "");
    dir.write("r/a/deeper/deep.txt", "");
    dir.write("r/z.txt", "");
    dir.makeFolder("r/empty");
    CountingListing all;  // the base accepts everything, folders too
    const std::string root = dir.path() + "/r/";  // a closing separator is not doubled
    ASSERT_TRUE(all.listDirectory(root));
    EXPECT_EQ(pathsOf(all), (std::vector<std::string>{
                                root + "a/deeper/deep.txt", root + "a/deeper", root + "a/inner.txt",
                                root + "a", root + "empty", root + "z.txt"}));
    EXPECT_TRUE(all.entry(5)->findData.directory == false);
    EXPECT_TRUE(all.entry(3)->findData.directory);
    // r, a and a/deeper found entries; the empty folder found nothing.
    EXPECT_EQ(all.foldersOpened, 3);
}

TEST(DirectoryListing, SortAcrossCaseAndSubfolders) {
    ScratchDirectory dir;
    dir.write("lv/L0002.LVL", "");
    dir.write("lv/l0001.lvl", "");
    dir.write("lv/sub/L0003.lvl", "");
    dir.write("lv/A/L0000.Lvl", "");
    dir.write("lv/La.lvl", "");
    dir.write("lv/L_1.lvl", "");  // '_' sorts before letters: names are compared in lower case
    LevelCollection levels;
    ASSERT_TRUE(levels.listDirectory(dir.path() + "/lv"));
    levels.sortByName(true);
    EXPECT_EQ(namesOf(levels),
              (std::vector<std::string>{"L0000.Lvl", "l0001.lvl", "L0002.LVL", "L0003.lvl", "L_1.lvl", "La.lvl"}));
    levels.sortByName(false);
    EXPECT_EQ(namesOf(levels),
              (std::vector<std::string>{"La.lvl", "L_1.lvl", "L0003.lvl", "L0002.LVL", "l0001.lvl", "L0000.Lvl"}));
}

TEST(DirectoryListing, NamesEqualWithoutCaseKeepTheirListingOrder) {
    ScratchDirectory dir;
    dir.write("lv/a/DUP.LVL", "");
    dir.write("lv/b.lvl", "");
    dir.write("lv/dup.lvl", "");
    LevelCollection levels;
    ASSERT_TRUE(levels.listDirectory(dir.path() + "/lv"));
    levels.sortByName();
    const std::string root = dir.path() + "/lv/";
    EXPECT_EQ(pathsOf(levels), (std::vector<std::string>{root + "b.lvl", root + "a/DUP.LVL", root + "dup.lvl"}));
}

TEST(DirectoryListing, ExtensionFilters) {
    ScratchDirectory dir;
    for (const char* name : {"a.lvl", "B.LVL", "level.lvlx", "lvl", "c.lvl.bak", "x.pck", "Y.Pck", "pck.txt"})
        dir.write(std::string("d/") + name, "");
    dir.makeFolder("d/z.lvl");   // a folder with a level name is not listed
    dir.write("d/q.pck/inside.pck", "");
    LevelCollection levels;
    PackFileListing packs;
    ASSERT_TRUE(levels.listDirectory(dir.at("d")));
    ASSERT_TRUE(packs.listDirectory(dir.at("d")));
    EXPECT_EQ(namesOf(levels), (std::vector<std::string>{"B.LVL", "a.lvl"}));
    EXPECT_EQ(namesOf(packs), (std::vector<std::string>{"Y.Pck", "inside.pck", "x.pck"}));
}

TEST(DirectoryListing, EntryPathOutOfRangeLeavesTheStringAlone) {
    ScratchDirectory dir;
    dir.write("d/one.lvl", "");
    LevelCollection levels;
    ASSERT_TRUE(levels.listDirectory(dir.at("d")));
    ASSERT_EQ(levels.entryCount(), 1);
    std::string out = "untouched";
    EXPECT_FALSE(levels.entryPath(-1, out));
    EXPECT_FALSE(levels.entryPath(levels.entryCount(), out));
    EXPECT_EQ(out, "untouched");
    EXPECT_EQ(levels.entry(1), nullptr);
    EXPECT_TRUE(levels.entryPath(0, out));
    EXPECT_EQ(out, dir.at("d") + "/one.lvl");
}

TEST(DirectoryListing, ListingAgainReplacesTheEntries) {
    ScratchDirectory dir;
    dir.write("one/a.lvl", "");
    dir.write("one/b.lvl", "");
    dir.write("two/c.lvl", "");
    LevelCollection levels;
    ASSERT_TRUE(levels.listDirectory(dir.at("one")));
    ASSERT_EQ(levels.entryCount(), 2);
    ASSERT_TRUE(levels.listDirectory(dir.at("two")));
    EXPECT_EQ(pathsOf(levels), std::vector<std::string>{dir.at("two") + "/c.lvl"});

    // An empty path changes nothing.
    ASSERT_TRUE(levels.listDirectory(""));
    EXPECT_EQ(levels.entryCount(), 1);
    EXPECT_EQ(levels.directory(), dir.at("two"));

    levels.clearEntries();
    EXPECT_EQ(levels.entryCount(), 0);
}

TEST(DirectoryListing, EmptyOrMissingRootGivesNoEntries) {
    ScratchDirectory dir;
    dir.makeFolder("empty");
    dir.write("file.lvl", "");
    DirectoryListing listing;
    EXPECT_EQ(listing.flags(), 0);
    for (const std::string& root : {dir.at("empty"), dir.at("missing"), dir.at("missing/deeper"), dir.at("file.lvl")}) {
        SCOPED_TRACE(root);
        EXPECT_TRUE(listing.listDirectory(root));
        EXPECT_EQ(listing.entryCount(), 0);
    }
    EXPECT_TRUE(listing.flags() & DirectoryListing::DirectorySet);
}

TEST(DirectoryListing, RootNamedInAnotherLetterCase) {
    ScratchDirectory dir;
    dir.write("Kwix_Level/Sub/L0001.lvl", "");
    LevelCollection levels;
    ASSERT_TRUE(levels.listDirectory(dir.path() + "/kwix_level"));
    EXPECT_EQ(pathsOf(levels), std::vector<std::string>{dir.path() + "/kwix_level/Sub/L0001.lvl"});
}

// Links back to a folder already listed are not followed again: a folder with
// two links to itself used to be listed at every level of a tree that doubled at
// each step, down to the path length limit. The long link names keep that tree
// small here. A link to a folder elsewhere is followed as before.
TEST(DirectoryListing, EveryFolderIsListedOnceHoweverManyLinksLeadThere) {
    ScratchDirectory dir;
    dir.write("loop/a.lvl", "");
    dir.write("elsewhere/b.lvl", "");
    const std::string longName(50, 'x');
    ASSERT_EQ(::symlink(".", dir.at("loop/" + longName + "1").c_str()), 0);
    ASSERT_EQ(::symlink(dir.at("loop").c_str(), dir.at("loop/" + longName + "2").c_str()), 0);
    ASSERT_EQ(::symlink(dir.at("elsewhere").c_str(), dir.at("loop/more").c_str()), 0);
    ASSERT_EQ(::symlink(dir.at("loop").c_str(), dir.at("elsewhere/back").c_str()), 0);
    LevelCollection levels;
    ASSERT_TRUE(levels.listDirectory(dir.at("loop")));
    EXPECT_EQ(pathsOf(levels), (std::vector<std::string>{dir.at("loop") + "/a.lvl", dir.at("loop") + "/more/b.lvl"}));

    // The same through a link given as the root.
    ASSERT_EQ(::symlink(dir.at("loop").c_str(), dir.at("root").c_str()), 0);
    ASSERT_TRUE(levels.listDirectory(dir.at("root")));
    EXPECT_EQ(levels.entryCount(), 2);
}

// A name found in a folder is a name: whatever it holds (backslashes, dots), its
// path is the folder's and the name, and no separator is read into it.
TEST(DirectoryListing, ANameIsJoinedToItsFolderAsItIs) {
    ScratchDirectory dir;
    const std::string hostile = "..\\..\\outside\\victim.lvl";
    dir.write("levels/" + hostile, "");
    dir.write("outside/victim.lvl", "");
    LevelCollection levels;
    ASSERT_TRUE(levels.listDirectory(dir.at("levels")));
    EXPECT_EQ(pathsOf(levels), std::vector<std::string>{dir.at("levels") + "/" + hostile});
}

// The player's levels are listed only inside their folder: a link to a folder
// elsewhere is passed over (its levels would be deleted where they are), while
// a link to a folder inside is followed. The maker's listing follows both.
TEST(DirectoryListing, FoldersLinkedFromOutsideTheRootAreListedOnlyWhenFollowed) {
    ScratchDirectory dir;
    dir.write("levels/own.lvl", "");
    dir.write("levels/sub/deeper.lvl", "");
    dir.write("elsewhere/theirs.lvl", "");
    ASSERT_EQ(::symlink(dir.at("elsewhere").c_str(), dir.at("levels/linked").c_str()), 0);
    ASSERT_EQ(::symlink("sub", dir.at("levels/inside").c_str()), 0);
    ASSERT_EQ(::symlink("/", dir.at("levels/root").c_str()), 0);
    ASSERT_EQ(::symlink(dir.at("levels").c_str(), dir.at("alias").c_str()), 0);
    const std::string levels = dir.at("levels");
    // The inside link comes first by name and lists sub's level; sub itself is then
    // a folder already listed.
    const std::vector<std::string> inside = {levels + "/inside/deeper.lvl", levels + "/own.lvl"};
    // A root given through a link is the folder the link leads to.
    for (const std::string& root : {levels, dir.at("alias")}) {
        SCOPED_TRACE(root);
        LevelCollection user(DirectoryListing::FolderLinks::KeptInside);
        ASSERT_TRUE(user.listDirectory(root));
        user.sortByName();
        std::vector<std::string> expected;
        for (const std::string& path : inside) expected.push_back(root + path.substr(levels.size()));
        EXPECT_EQ(pathsOf(user), expected);
    }
    LevelCollection maker(DirectoryListing::FolderLinks::Followed, ListingBounds{1, 100000});
    ASSERT_TRUE(maker.listDirectory(levels));
    const std::vector<std::string> names = namesOf(maker);
    EXPECT_NE(std::find(names.begin(), names.end(), "theirs.lvl"), names.end());
}

// However deep or wide a tree is, a listing looks at no more than its bounds.
TEST(DirectoryListing, AListingStaysWithinItsBounds) {
    ScratchDirectory dir;
    std::string folder = "deep";
    for (int depth = 0; depth <= 4; ++depth) {
        dir.write(folder + "/level" + std::to_string(depth) + ".lvl", "");
        folder += "/d";
    }
    for (int i = 0; i < 30; ++i) dir.write("wide/L" + std::to_string(100 + i) + ".lvl", "");
    const struct {
        const char* root;
        ListingBounds bounds;
        int listed;
    } cases[] = {
        {"deep", {}, 5},          {"deep", {2, 1000}, 3},   {"deep", {0, 1000}, 1},
        {"wide", {}, 30},         {"wide", {16, 10}, 10},   {"deep", {16, 4}, 2},  // level0, d, level1, d
        {"deep", {16, 1000, 3}, 3},  // three folders opened: deep, d, d/d
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.root) + " depth " + std::to_string(c.bounds.depth) + " entries " +
                     std::to_string(c.bounds.entries) + " folders " + std::to_string(c.bounds.folders));
        CountingListing all(c.bounds);
        LevelCollection levels(DirectoryListing::FolderLinks::Followed, c.bounds);
        ASSERT_TRUE(levels.listDirectory(dir.at(c.root)));
        EXPECT_EQ(levels.entryCount(), c.listed);
        ASSERT_TRUE(all.listDirectory(dir.at(c.root)));
        EXPECT_LE(static_cast<size_t>(all.entryCount()), c.bounds.entries);
        EXPECT_LE(static_cast<size_t>(all.foldersOpened), c.bounds.folders);
    }
}

}  // namespace

}  // namespace vantrel
