/*
 * Tests WindowSettings in three areas. First, the save and load round trip, including the folders
 * and file that saving creates. Second, a reader that treats each line on its own, keeping a
 * default wherever a value is damaged or out of range. Third, where defaultFile puts the file,
 * depending on XDG_CONFIG_HOME and HOME. ScratchDirectory supplies the files and ScopedEnv the
 * environment variables, each undone at the end of its scope.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/desktop/WindowSettings.h"
#include "tests/ScopedEnv.h"
#include "tests/ScratchDirectory.h"

namespace vantrel {

namespace {

WindowSettings settings(bool fullscreen, int width, int height) {
    WindowSettings s;
    s.fullscreen = fullscreen;
    s.width = width;
    s.height = height;
    return s;
}

// Saving into a path whose folders are missing creates them.
TEST(WindowSettings, ASavedFileIsReadBackAndTheFolderIsMade) {
    ScratchDirectory dir;
    const std::string path = dir.at("config/vantrel/window");
    const WindowSettings saved = settings(true, 1000, 1200);
    ASSERT_TRUE(saved.save(path));
    EXPECT_EQ(WindowSettings::load(path), saved);
    EXPECT_EQ(dir.names("config/vantrel"), std::vector<std::string>{"window"});  // no temporary file left
    struct stat st {};
    ASSERT_EQ(::stat(dir.at("config").c_str(), &st), 0);
    // The created config folder is private to the player, mode 0700.
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // Saving again replaces the existing file rather than failing because it exists.
    ASSERT_TRUE(settings(false, 240, 320).save(path));
    EXPECT_EQ(WindowSettings::load(path), settings(false, 240, 320));
}

TEST(WindowSettings, DamagedOrAbsurdValuesKeepTheirDefaults) {
    ScratchDirectory dir;
    const WindowSettings defaults;
    EXPECT_EQ(defaults, settings(false, 480, 640));
    struct Case {
        std::string text;
        WindowSettings expected;
    };
    // Lines are judged one by one, so "fullscreen 2" is dropped while its size line is kept. A
    // line with a wrong field count, or a size outside 240..16384 by 320..16384, is dropped whole.
    // An oversized file is rejected whole, even when it holds a valid line.
    const std::vector<Case> cases = {
        {"fullscreen 1\nsize 800 900\n", settings(true, 800, 900)},
        {"size 800 900", settings(false, 800, 900)},  // no line feed, no full-screen line
        {"# comment\n\nfullscreen 1\n", settings(true, 480, 640)},
        {"fullscreen 2\nsize 800 900\n", settings(false, 800, 900)},
        {"fullscreen yes\nsize 800\n", defaults},
        {"fullscreen 1 1\nsize 800 900 7\n", defaults},
        {"size 239 900\n", defaults},
        {"size 800 319\n", defaults},
        {"size 16385 900\n", defaults},
        {"size 99999999999999999999 900\n", defaults},
        {"size -800 900\n", defaults},
        {"size 800 9e2\n", defaults},
        {"size 16384 16384\n", settings(false, 16384, 16384)},
        {"\x89PNG\r\n\x1a\n\0\0garbage", defaults},
        {"fullscreen 1\n" + std::string(5000, '#') + "\n", defaults},  // too large to be ours
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        dir.write("window", c.text);
        EXPECT_EQ(WindowSettings::load(dir.at("window")), c.expected);
    }
    // A missing file, a folder in place of a file, and an empty path all give the defaults.
    EXPECT_EQ(WindowSettings::load(dir.at("missing")), defaults);
    dir.makeFolder("folder");
    EXPECT_EQ(WindowSettings::load(dir.at("folder")), defaults);
    EXPECT_EQ(WindowSettings::load(""), defaults);
}

TEST(WindowSettings, AFileThatCannotBeWrittenIsSaidSo) {
    ScratchDirectory dir;
    dir.write("file", "x");
    EXPECT_FALSE(WindowSettings().save(dir.at("file/vantrel/window")));
    EXPECT_FALSE(WindowSettings().save(""));
    EXPECT_EQ(dir.read("file"), "x");
}

TEST(WindowSettings, TheFileLivesInTheConfigFolder) {
    ScopedEnv config("XDG_CONFIG_HOME", "/xdg/conf");
    EXPECT_EQ(WindowSettings::defaultFile(), "/xdg/conf/vantrel/window");
    // A relative XDG_CONFIG_HOME is ignored in favour of HOME/.config. The nested ScopedEnv
    // objects restore the variables in reverse order.
    ScopedEnv relative("XDG_CONFIG_HOME", "conf");
    ScopedEnv home("HOME", "/home/player");
    EXPECT_EQ(WindowSettings::defaultFile(), "/home/player/.config/vantrel/window");
}

}  // namespace

}  // namespace vantrel
