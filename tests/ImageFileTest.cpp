/*
 * Tests picture loading. Each test writes real PNG, JPEG or BMP files into a scratch directory
 * with the platform picture writer, loads them through `loadImageFile`, `decodeImageFile` or
 * `decodeImage`, and checks the result. For lossless files the check is pixel for pixel against
 * the dithered RGB565 conversion. The fixture installs a fake platform rooted at the scratch
 * directory, so relative names resolve under it and every loader message is collected in
 * `fake.messages`. `appRunning` shows whether a failed load stopped the program. Other cases cover
 * files XORed with `imageScrambleKey`, damaged and oversized input refused early, the header
 * reader, the byte sources, and the load, replace and release cycle of `BrickImage`.
 */
#include <gtest/gtest.h>


#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "app/ProcessState.h"
#include "ProgramDirPlatform.h"
#include "ScratchDirectory.h"
#include "base/ByteSource.h"
#include "base/InputState.h"
#include "graphics/BrickImage.h"
#include "graphics/ByteFilter.h"
#include "graphics/ConversionTables.h"
#include "graphics/ImageDecoder.h"
#include "graphics/ImageFile.h"
#include "graphics/ImageHeader.h"
#include "graphics/LoadedImage.h"
#include "platform/PictureWriter.h"

namespace vantrel {

namespace {

using Rgb = std::array<uint8_t, 3>;
using Pattern = std::function<Rgb(int x, int y)>;  // y counted from the top

enum class Format { Png, Jpeg, Bmp };
// Any format that is not PNG or JPEG gets "bmp". The result is used both in file names and in the
// traces that label each loop pass.
const char* extensionOf(Format f) { return f == Format::Png ? "png" : f == Format::Jpeg ? "jpg" : "bmp"; }

// Writes a picture file the way an artist's tool would.
bool writePicture(const std::string& path, Format format, int width, int height, const Pattern& pattern) {
    // The width is cast to `size_t` before the multiply, so the product is computed in `size_t`.
    // Rows are packed with no padding, which is why the stride passed below is exactly `width *
    // 3`.
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Rgb c = pattern(x, y);
            // Offset of pixel (x, y) in the packed buffer, with row 0 at the top. For width 7,
            // pixel (2, 1) starts at (1 * 7 + 2) * 3 = 27.
            uint8_t* p = rgb.data() + (static_cast<size_t>(y) * width + x) * 3;
            p[0] = c[0];
            p[1] = c[1];
            p[2] = c[2];
        }
    }
    // Maps the test's own format enum onto the writer's `ImageKind`. Anything not PNG or JPEG is
    // written as BMP.
    const ImageKind kind = format == Format::Png ? ImageKind::Png : format == Format::Jpeg ? ImageKind::Jpeg : ImageKind::Bmp;
    return writePictureFile(path, kind, width, height, rgb.data(), width * 3, 100);
}

// Returns an empty vector when the file cannot be opened, so a missing file and an empty one look
// the same here. Callers that need bytes assert that the result is non-empty.
std::vector<uint8_t> readAll(const std::string& path) {
    std::vector<uint8_t> bytes;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return bytes;
    int c;
    while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
    std::fclose(f);
    return bytes;
}

// A failing fatal assertion returns only from this helper. The calling test goes on but is marked
// failed. An empty vector still creates a zero-length file, which the truncation cases rely on.
void writeAll(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// XORs every byte with `imageScrambleKey`. Applying it a second time restores the file. The
// emptiness check keeps a missing file from silently becoming an empty scrambled one.
void scrambleFile(const std::string& path) {
    std::vector<uint8_t> bytes = readAll(path);
    ASSERT_FALSE(bytes.empty());
    for (uint8_t& b : bytes) b ^= imageScrambleKey;
    writeAll(path, bytes);
}

// Channels wrap through the `uint8_t` cast, so neighbouring pixels differ widely. At x = 7, red is
// 7 * 37 + 5 = 264, which becomes 8. At y = 1, green is 53 + 250 = 303, which becomes 47. At y =
// 0, green is 250, close to saturation.
Rgb gradient(int x, int y) {
    return {static_cast<uint8_t>(x * 37 + 5), static_cast<uint8_t>(y * 53 + 250), static_cast<uint8_t>(x * y * 11)};
}

// What the loader must make of a lossless picture: the dithered conversion with
// the phase counted from the bottom row.
void expectConverted(const Bitmap& bitmap, int width, int height, const Pattern& pattern) {
    // Tables are built for the RGB565 masks, then each expected pixel comes from `convertPixel`.
    // The dither row passed is `height - 1 - y`, so with height 5 the top row (y = 0) uses phase
    // row 4. `ASSERT_EQ` stops at the first wrong pixel.
    ASSERT_EQ(bitmap.width(), width);
    ASSERT_EQ(bitmap.height(), height);
    ConversionTables tables;
    ASSERT_TRUE(tables.build(Rgb565Masks));
    DitherThresholds dither = ditherThresholds(tables);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Rgb c = pattern(x, y);
            ASSERT_EQ(bitmap.pixel(x, y), convertPixel(tables, dither, c[0], c[1], c[2], x, height - 1 - y))
                << "pixel " << x << "," << y;
        }
    }
}

// Every test gets a fresh scratch directory. That directory is the program directory of the fake
// platform, which tests can point elsewhere with `setDirectory`.
class ImageFileTest : public ::testing::Test {
protected:
    ScratchDirectory dir;
    ProgramDirPlatform fake{dir.path()};

    // The "Kwix" folder is created before any test writes into it. The fake platform is installed
    // so loader messages land in `fake.messages`. `appRunning` starts true so a test can see a
    // failed load clear it.
    void SetUp() override {
        ASSERT_FALSE(dir.path().empty());
        dir.makeFolder("Kwix");
        setPlatform(&fake);
        appRunning = true;
    }
    void TearDown() override {
        resetProcessState();
    }
    // Tests compare whole message strings, so any change to the loader's wording must be made here
    // too.
    std::string messageFor(const std::string& path) {
        return "error: cannot load file <" + path + ">. Please re-install the product.";
    }
};

// Only PNG and BMP are checked exactly. JPEG is lossy and has its own test with tolerances.
TEST_F(ImageFileTest, LosslessPicturesConvertExactly) {
    for (Format format : {Format::Png, Format::Bmp}) {
        SCOPED_TRACE(extensionOf(format));
        // Odd width: the bitmap's rows are padded, the file's are not.
        std::string path = dir.at(std::string("picture.") + extensionOf(format));
        // 7 by 5 pixels: the odd width makes the bitmap's row padding differ from the file's
        // packed rows.
        ASSERT_TRUE(writePicture(path, format, 7, 5, gradient));
        BitmapHandle bitmap = loadImageFile(path);
        ASSERT_TRUE(bitmap);
        expectConverted(*bitmap, 7, 5, gradient);
    }
    // Every phase of pure white and pure black; red 250 saturates at odd columns of even rows.
    Pattern stripes = [](int x, int y) -> Rgb {
        // Rows 0 and 1 are pure white and pure black. Rows 2 and 3 are red 250, which lies between
        // two 5-bit steps (250 * 31 / 255 ≈ 30.4), so the dither phase decides 30 or 31.
        if (y == 0) return {255, 255, 255};
        if (y == 1) return {0, 0, 0};
        return {250, 0, 0};
    };
    ASSERT_TRUE(writePicture(dir.at("stripes.png"), Format::Png, 4, 4, stripes));
    BitmapHandle bitmap = loadImageFile(dir.at("stripes.png"));
    ASSERT_TRUE(bitmap);
    // With height 4, row y is dithered as memory row 3 - y. White and black come out exact in
    // every phase.
    for (int x = 0; x < 4; ++x) {
        // 0xFFFF has every RGB565 bit set, so white survives the conversion unchanged.
        EXPECT_EQ(bitmap->pixel(x, 0), 0xFFFF);
        EXPECT_EQ(bitmap->pixel(x, 1), 0x0000);
        // y = 3 is memory row 0 (even), y = 2 is memory row 1 (odd).
        EXPECT_EQ(redOf(bitmap->pixel(x, 3)), x % 2 == 1 ? 31 : 30);
        // Memory row 1 is odd, and there every column rounds red 250 down to 30.
        EXPECT_EQ(redOf(bitmap->pixel(x, 2)), 30);
    }
    // A successful load reports nothing and leaves the program running.
    EXPECT_TRUE(fake.messages.empty());
    EXPECT_TRUE(appRunning);
}

TEST_F(ImageFileTest, JpegDecodesCloseToTheSource) {
    // Flat blocks on the coding grid come back nearly unchanged, away from the
    // seam, where the smoothed colour planes blend the two.
    Pattern blocks = [](int x, int y) -> Rgb { return x < 16 ? Rgb{200, 100, 50} : Rgb{20, 220, 120}; };
    // 32 by 16 pixels is whole 8-pixel blocks, with the colour change at x = 16 on a block
    // boundary.
    ASSERT_TRUE(writePicture(dir.at("blocks.jpg"), Format::Jpeg, 32, 16, blocks));
    BitmapHandle bitmap = loadImageFile(dir.at("blocks.jpg"));
    ASSERT_TRUE(bitmap);
    ASSERT_EQ(bitmap->width(), 32);
    ASSERT_EQ(bitmap->height(), 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Skips the 8 columns from 12 to 19 around the seam at x = 16.
            if (x >= 12 && x < 20) continue;
            Rgb c = blocks(x, y);
            Color565 p = bitmap->pixel(x, y);
            // The expected value truncates the 8-bit channel to 5 bits: 200 * 31 / 255 = 24. Red
            // and blue may differ by one step. Green, out of 63 steps, may differ by two.
            EXPECT_NEAR(redOf(p), c[0] * 31 / 255, 1) << x << "," << y;
            EXPECT_NEAR(greenOf(p), c[1] * 63 / 255, 2) << x << "," << y;
            EXPECT_NEAR(blueOf(p), c[2] * 31 / 255, 1) << x << "," << y;
        }
    }
}

TEST_F(ImageFileTest, ScrambledPicturesLoadWithoutMessages) {
    for (Format format : {Format::Png, Format::Jpeg, Format::Bmp}) {
        SCOPED_TRACE(extensionOf(format));
        std::string plainPath = dir.at(std::string("plain.") + extensionOf(format));
        std::string scrambledPath = dir.at(std::string("scrambled.") + extensionOf(format));
        // Both files are written from the same pattern, so they decode to the same pixels even for
        // JPEG. Only the second is then scrambled.
        ASSERT_TRUE(writePicture(plainPath, format, 9, 6, gradient));
        ASSERT_TRUE(writePicture(scrambledPath, format, 9, 6, gradient));
        scrambleFile(scrambledPath);
        // The scrambled file is no picture in the clear.
        EXPECT_FALSE(decodeImageFile(scrambledPath, Rgb565Masks, true, nullptr));

        // `loadImageFile` is given both without being told which is scrambled. The pixel
        // comparison shows that unscrambling yields exactly the plain file's bitmap.
        BitmapHandle plain = loadImageFile(plainPath);
        BitmapHandle unscrambled = loadImageFile(scrambledPath);
        ASSERT_TRUE(plain);
        ASSERT_TRUE(unscrambled);
        ASSERT_EQ(unscrambled->width(), 9);
        ASSERT_EQ(unscrambled->height(), 6);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 9; ++x) ASSERT_EQ(unscrambled->pixel(x, y), plain->pixel(x, y)) << x << "," << y;
    }
    EXPECT_TRUE(fake.messages.empty());
    EXPECT_TRUE(appRunning);
}

TEST_F(ImageFileTest, RelativePathsAreFoundUnderTheProgramDirectory) {
    // Written under the scratch directory's "Kwix" folder, which the fake platform treats as the
    // program directory.
    ASSERT_TRUE(writePicture(dir.at("Kwix/under.png"), Format::Png, 3, 3, gradient));
    ASSERT_TRUE(writePicture(dir.at("Kwix/hidden.bmp"), Format::Bmp, 3, 3, gradient));
    // The BMP exists only in scrambled form, so the load must also try unscrambling to succeed.
    scrambleFile(dir.at("Kwix/hidden.bmp"));

    BitmapHandle second = loadImageFile("Kwix\\under.png");  // second attempt
    ASSERT_TRUE(second);
    expectConverted(*second, 3, 3, gradient);
    BitmapHandle fourth = loadImageFile("Kwix\\hidden.bmp");  // fourth attempt
    ASSERT_TRUE(fourth);
    expectConverted(*fourth, 3, 3, gradient);
    // Data names ignore letter case, as on the device.
    EXPECT_TRUE(loadImageFile("KWIX\\Under.PNG"));
    EXPECT_TRUE(fake.messages.empty());
    EXPECT_TRUE(appRunning);
}

TEST_F(ImageFileTest, MissingPictureReportsTheProgramPathAndStops) {
    // The reported path is the program directory joined with the name, backslash turned into '/'.
    // A failed load also clears `appRunning`.
    EXPECT_FALSE(loadImageFile("Kwix\\missing.png"));
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0], messageFor(dir.path() + "/Kwix/missing.png"));
    EXPECT_FALSE(appRunning);

    // Without a program directory the path is reported as given.
    fake.messages.clear();
    // An empty directory leaves no base to join, so the name is reported verbatim, backslash
    // included.
    fake.setDirectory({});
    EXPECT_FALSE(loadImageFile("Kwix\\missing.png"));
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0], messageFor("Kwix\\missing.png"));
}

TEST_F(ImageFileTest, DamagedPictureGivenInFullIsNamedOnce) {
    const std::string full = dir.path() + "/Kwix/broken.bmp";
    // Plain text under a picture extension: the file exists but fails to decode.
    dir.write("Kwix/broken.bmp", "not a picture");
    // A full path is reported unchanged and only once.
    EXPECT_FALSE(loadImageFile(full));
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0], messageFor(full));
    // Given relative, it is named under the program directory as before.
    fake.messages.clear();
    EXPECT_FALSE(loadImageFile("Kwix\\broken.bmp"));
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0], messageFor(full));
}

TEST_F(ImageFileTest, DamagedFilesFailCleanly) {
    // The fixed seed 7 gives the same noise on every run, so a failing case can be replayed.
    std::mt19937 random(7);
    std::vector<uint8_t> noise(3000);
    for (uint8_t& b : noise) b = static_cast<uint8_t>(random());

    for (Format format : {Format::Png, Format::Jpeg, Format::Bmp}) {
        SCOPED_TRACE(extensionOf(format));
        std::string original = dir.at(std::string("good.") + extensionOf(format));
        ASSERT_TRUE(writePicture(original, format, 40, 30, gradient));
        std::vector<uint8_t> good = readAll(original);
        ASSERT_GT(good.size(), 200u);
        ASSERT_TRUE(decodeImageFile(original, Rgb565Masks, true, nullptr));

        std::vector<std::vector<uint8_t>> damaged;
        // Truncations from an empty file up to 40 bytes short of the end. Each one must fail
        // cleanly rather than yield a partial picture.
        for (size_t cut : {size_t(0), size_t(1), size_t(2), size_t(8), size_t(20), size_t(30), size_t(60),
                           good.size() / 2, good.size() - 40})
            damaged.emplace_back(good.begin(), good.begin() + cut);
        // Dropping only the last byte is tried for JPEG and BMP. PNG is not given this case.
        if (format != Format::Png) damaged.emplace_back(good.begin(), good.end() - 1);  // end of data cut
        // A true header followed by noise.
        std::vector<uint8_t> headerThenNoise(good.begin(), good.begin() + 26);
        headerThenNoise.insert(headerThenNoise.end(), noise.begin(), noise.end());
        if (format == Format::Png) damaged.push_back(headerThenNoise);
        // Pure noise, with no valid header, for every format.
        damaged.push_back(noise);

        for (size_t i = 0; i < damaged.size(); ++i) {
            SCOPED_TRACE("case " + std::to_string(i) + ", " + std::to_string(damaged[i].size()) + " bytes");
            // Every case overwrites the same path.
            std::string path = dir.at(std::string("bad.") + extensionOf(format));
            writeAll(path, damaged[i]);
            XorFilter unscramble;
            // Each damaged file must fail both read directly and read through the unscrambling
            // filter.
            EXPECT_FALSE(decodeImageFile(path, Rgb565Masks, true, nullptr));
            EXPECT_FALSE(decodeImageFile(path, Rgb565Masks, true, &unscramble));
        }
    }
    // A directory is no picture either.
    dir.makeFolder("folder.png");
    EXPECT_FALSE(decodeImageFile(dir.at("folder.png"), Rgb565Masks, true, nullptr));

    // Through the loader: the message and the stop, once.
    writeAll(dir.at("Kwix/broken.png"), noise);
    // Through the loader, noise gives exactly one message with the program-directory path, and
    // stops the program.
    EXPECT_FALSE(loadImageFile("Kwix\\broken.png"));
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0], messageFor(dir.path() + "/Kwix/broken.png"));
    EXPECT_FALSE(appRunning);
}

// Bytes from memory, counting how many the decoder took.
class CountingSource final : public ByteSource {
public:
    // Serves bytes from memory. It counts bytes handed out (`delivered`) and read calls (`reads`),
    // so tests can see how much of a file the decoder touched.
    explicit CountingSource(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    size_t read(void* buffer, size_t max) override {
        // The inner `min` keeps a position past the end (allowed by `seek`) from underflowing.
        // Such a read returns 0. Zero-length reads still count toward `reads`.
        size_t n = std::min(max, bytes_.size() - std::min(position_, bytes_.size()));
        if (n > 0) std::memcpy(buffer, bytes_.data() + position_, n);
        position_ += n;
        delivered += n;
        ++reads;
        return n;
    }
    int64_t seek(int64_t offset, SeekFrom from) override {
        // The base is 0, the current position or the size, by `from`. With size 10 and position 4,
        // `seek(-6, Current)` gives -2. That returns -1 and leaves the position unchanged.
        int64_t base = from == SeekFrom::Start ? 0 : from == SeekFrom::Current ? int64_t(position_) : size();
        if (base + offset < 0) return -1;
        position_ = size_t(base + offset);
        return int64_t(position_);
    }
    int64_t size() override { return int64_t(bytes_.size()); }
    size_t delivered = 0;
    size_t reads = 0;

private:
    std::vector<uint8_t> bytes_;
    size_t position_ = 0;
};

// No picture of the game is larger than the screen, and none longer than a font's
// strip: a header that claims more is refused before the decoder takes memory
// for it (a 12 KB PNG declaring 10000 x 10000 pixels took 500 MB).
TEST_F(ImageFileTest, OversizedPicturesAreRefusedBeforeDecoding) {
    // The cases accept 240x320 and 320x240 and refuse either side one pixel larger. They also
    // accept 4096 in one dimension when the other is small, refuse 4097 in either orientation, and
    // refuse 300x300.
    Pattern grey = [](int, int) -> Rgb { return {90, 90, 90}; };
    struct Case {
        Format format;
        int width, height;
        bool accepted;
    } cases[] = {
        {Format::Png, 240, 320, true},   {Format::Jpeg, 320, 240, true},  {Format::Bmp, 16, 1222, true},
        {Format::Png, 4096, 18, true},   {Format::Png, 241, 320, false},  {Format::Jpeg, 320, 241, false},
        {Format::Png, 4097, 1, false},   {Format::Bmp, 1, 4097, false},   {Format::Bmp, 300, 300, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(extensionOf(c.format)) + " " + std::to_string(c.width) + "x" +
                     std::to_string(c.height));
        std::string path = dir.at(std::string("big.") + extensionOf(c.format));
        ASSERT_TRUE(writePicture(path, c.format, c.width, c.height, grey));
        std::vector<uint8_t> bytes = readAll(path);
        CountingSource source(bytes);
        BitmapHandle bitmap = decodeImage(source, nullptr, Rgb565Masks, true);
        // Acceptance must match the case exactly: no refused size may yield a bitmap.
        EXPECT_EQ(bitmap != nullptr, c.accepted);
        if (c.accepted) {
            ASSERT_TRUE(bitmap);
            EXPECT_EQ(bitmap->width(), c.width);
            EXPECT_EQ(bitmap->height(), c.height);
        } else {
            // Only the header was read: the decoder never saw the picture.
            EXPECT_LT(source.delivered, 1000u) << "of " << bytes.size();
        }
    }

    // Headers that lie: a PNG with nothing behind its claim, and a small JPEG whose
    // frame header claims 9999 x 9999 (it was shown grey, at 597 MB).
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                0,    0,   0x27, 0x10, 0, 0, 0x27, 0x10, 8, 2, 0, 0,  0};
    // The PNG file holds only the bytes above, with no picture data after its header.
    writeAll(dir.at("Kwix/claims.png"), png);
    ASSERT_TRUE(writePicture(dir.at("Kwix/claims.jpg"), Format::Jpeg, 16, 16, grey));
    std::vector<uint8_t> jpeg = readAll(dir.at("Kwix/claims.jpg"));
    // Starting after the 2-byte SOI, finds the baseline frame marker FF C0. Per the JPEG layout,
    // the frame's height is at marker + 5..6 and its width at + 7..8, both big-endian.
    size_t frame = 2;
    while (frame + 9 < jpeg.size() && !(jpeg[frame] == 0xFF && jpeg[frame + 1] == 0xC0)) ++frame;
    // Guarantees the marker was found with all four size bytes inside the file before they are
    // overwritten.
    ASSERT_LT(frame + 9, jpeg.size());
    jpeg[frame + 5] = 0x27;  // height 9999
    jpeg[frame + 6] = 0x0F;
    jpeg[frame + 7] = 0x27;  // width 9999
    jpeg[frame + 8] = 0x0F;
    writeAll(dir.at("Kwix/claims.jpg"), jpeg);
    for (const char* name : {"claims.png", "claims.jpg"}) {
        SCOPED_TRACE(name);
        std::vector<uint8_t> bytes = readAll(dir.at(std::string("Kwix/") + name));
        CountingSource source(bytes);
        // Read straight from memory, each lying file is refused after under 1000 bytes.
        EXPECT_FALSE(decodeImage(source, nullptr, Rgb565Masks, true));
        EXPECT_LT(source.delivered, 1000u);
        // Through the loader: its usual message, and the program stops.
        fake.messages.clear();
        // The previous pass cleared the flag, so it is set again to see this load clear it.
        appRunning = true;
        EXPECT_FALSE(loadImageFile(std::string("Kwix\\") + name));
        // Exactly one message, naming the file under the program directory.
        EXPECT_EQ(fake.messages, std::vector<std::string>{messageFor(dir.path() + "/Kwix/" + name)});
        EXPECT_FALSE(appRunning);
    }
}

// A picture file far larger than any picture the game can draw is not read at
// all: its pixels may be small, but a file that size holds something else.
TEST_F(ImageFileTest, PictureFilesLargerThanTheCapAreNotRead) {
    Pattern grey = [](int, int) -> Rgb { return {90, 90, 90}; };
    const std::string path = dir.at("padded.png");
    ASSERT_TRUE(writePicture(path, Format::Png, 4, 4, grey));
    ASSERT_TRUE(decodeImageFile(path, Rgb565Masks, true, nullptr));
    // The decoder stops at the end of the picture: what follows is never looked at.
    std::filesystem::resize_file(path, MaxImageFileBytes);
    EXPECT_TRUE(decodeImageFile(path, Rgb565Masks, true, nullptr));
    // One byte over the cap fails on the file's size alone, although the picture inside is the
    // same.
    std::filesystem::resize_file(path, MaxImageFileBytes + 1);
    EXPECT_FALSE(decodeImageFile(path, Rgb565Masks, true, nullptr));
}

// A relative name is the game's own file, below the program directory, even when
// the folder the game was started from holds a file of that name.
TEST_F(ImageFileTest, RelativeNamesAreNeverLookedForInTheCurrentFolder) {
    Pattern red = [](int, int) -> Rgb { return {255, 0, 0}; };
    // A second directory becomes the current folder. It holds a different `menu.png` and a file
    // the program directory lacks.
    ScratchDirectory elsewhere;
    elsewhere.makeFolder("Kwix");
    ASSERT_TRUE(writePicture(elsewhere.at("Kwix/menu.png"), Format::Png, 2, 2, red));
    ASSERT_TRUE(writePicture(elsewhere.at("Kwix/only_here.png"), Format::Png, 2, 2, red));
    ASSERT_TRUE(writePicture(dir.at("Kwix/menu.png"), Format::Png, 3, 3, gradient));
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(elsewhere.path());
    BitmapHandle menu = loadImageFile("Kwix\\menu.png");
    BitmapHandle onlyHere = loadImageFile("Kwix\\only_here.png");
    // The working folder is restored before any assertion, so a failing `ASSERT` cannot leave
    // later tests in the wrong folder.
    std::filesystem::current_path(before);

    ASSERT_TRUE(menu);
    expectConverted(*menu, 3, 3, gradient);
    // `only_here.png` exists only in the current folder, so the load fails. The message names the
    // program-directory path, not the one in the current folder.
    EXPECT_FALSE(onlyHere);
    EXPECT_EQ(fake.messages, std::vector<std::string>{messageFor(dir.path() + "/Kwix/only_here.png")});
}

// A chunk whose length runs past the end of the file: the PNG decoder would read
// (and checksum) its 1.3 GB of zeros, which takes seconds. Found by fuzzing.
TEST_F(ImageFileTest, PngChunkLongerThanTheFileIsRefusedWithoutReadingIt) {
    Pattern grey = [](int, int) -> Rgb { return {90, 90, 90}; };
    std::string path = dir.at("chunk.png");
    ASSERT_TRUE(writePicture(path, Format::Png, 3, 2, grey));
    std::vector<uint8_t> bytes = readAll(path);
    CountingSource intact(bytes);
    // The intact file decodes, so the later failures come from the inserted chunk alone.
    ASSERT_TRUE(decodeImage(intact, nullptr, Rgb565Masks, true));

    // The 8-byte signature plus the IHDR chunk: length 4, type 4, data 13 and CRC 4, making 25.
    const size_t afterHeader = 8 + 25;  // signature, IHDR chunk
    // The first four bytes are the new chunk's big-endian length field, far larger than the whole
    // file. Then come a type and four more bytes.
    const std::vector<uint8_t> chunk = {0x4E, 0x4E, 0x4E, 0x4E, 'N', 'N', 'N', 'N', 1, 2, 3, 4};
    for (bool scrambled : {false, true}) {
        SCOPED_TRACE(scrambled ? "scrambled" : "plain");
        std::vector<uint8_t> damaged = bytes;
        damaged.insert(damaged.begin() + afterHeader, chunk.begin(), chunk.end());
        XorFilter unscramble;
        // In the scrambled case the whole file is XORed with the filter's key, so the length is
        // seen only after unscrambling.
        if (scrambled)
            for (uint8_t& b : damaged) b ^= unscramble.key();
        CountingSource source(damaged);
        EXPECT_FALSE(decodeImage(source, scrambled ? &unscramble : nullptr, Rgb565Masks, true));
        // Under 100 read calls shows the oversized chunk was refused rather than streamed.
        EXPECT_LT(source.reads, 100u);
    }
}

TEST(ImageHeaderTest, ReadsKindAndSizeAndRestoresThePosition) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool ok;
        ImageKind kind;
        int64_t width, height;
    };
    // 'BM', then an info header size of 40 at offset 14, then a little-endian width at offset 18.
    std::vector<uint8_t> bmpInfo(30, 0);
    bmpInfo[0] = 'B';
    bmpInfo[1] = 'M';
    bmpInfo[14] = 40;
    bmpInfo[18] = 0x10;  // width 0x0110 = 272
    bmpInfo[19] = 0x01;
    // A height of -1 means top-down rows; the expected height is its magnitude, 1.
    for (int i = 22; i < 26; ++i) bmpInfo[i] = 0xFF;  // height -1: top-down rows
    // A core header (size 12) has 16-bit sizes: width 3 at offset 18 and height at offset 20.
    std::vector<uint8_t> bmpCore(30, 0);
    bmpCore[0] = 'B';
    bmpCore[1] = 'M';
    bmpCore[14] = 12;
    bmpCore[18] = 3;
    bmpCore[20] = 0x20;
    bmpCore[21] = 0x4E;  // 20000
    std::vector<uint8_t> bmpOdd = bmpCore;
    bmpOdd[14] = 20;  // no header of that size
    // SOI, an APP0 segment, fill bytes, a comment, then a progressive frame header.
    std::vector<uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0xAA, 0xBB, 0xFF, 0xFF, 0xFF, 0xFE,
                                 0x00, 0x03, 0x41, 0xFF, 0xC2, 0x00, 0x0B, 0x08, 0x01, 0x2C, 0x00, 0xF0};
    // A scan marker before any frame header leaves no size to report, so the header is refused.
    std::vector<uint8_t> jpegScanFirst = {0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x02, 0xFF, 0xC0, 0x00, 0x0B, 0x08, 0, 1, 0, 1};
    std::vector<uint8_t> jpegCut(jpeg.begin(), jpeg.end() - 3);
    // A segment length that points past the end.
    std::vector<uint8_t> jpegLongSegment = {0xFF, 0xD8, 0xFF, 0xE1, 0xFF, 0xFF, 0x00};
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13,
                                'I',  'H', 'D', 'R', 0,    0,    0x01, 0x2C, 0, 0, 0, 0xF0};
    std::vector<uint8_t> pngCut(png.begin(), png.end() - 1);
    std::vector<uint8_t> pngNoHeader = png;
    pngNoHeader[12] = 'X';
    std::vector<uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

    // A JPEG frame gives height before width, so the bytes 01 2C then 00 F0 mean 300 high and 240
    // wide. PNG's IHDR gives width first.
    std::vector<Case> cases = {
        {"bmp info", bmpInfo, true, ImageKind::Bmp, 272, 1},
        {"bmp core", bmpCore, true, ImageKind::Bmp, 3, 20000},
        {"bmp odd header", bmpOdd, false, ImageKind::Unknown, 0, 0},
        {"jpeg", jpeg, true, ImageKind::Jpeg, 240, 300},
        {"jpeg scan first", jpegScanFirst, false, ImageKind::Unknown, 0, 0},
        {"jpeg cut", jpegCut, false, ImageKind::Unknown, 0, 0},
        {"jpeg long segment", jpegLongSegment, false, ImageKind::Unknown, 0, 0},
        {"png", png, true, ImageKind::Png, 300, 240},
        {"png cut", pngCut, false, ImageKind::Unknown, 0, 0},
        {"png without IHDR", pngNoHeader, false, ImageKind::Unknown, 0, 0},
        {"gif", gif, false, ImageKind::Unknown, 0, 0},
        {"empty", {}, false, ImageKind::Unknown, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two bytes in front, to see that reading starts and ends where the stream stood.
        std::vector<uint8_t> bytes = {0x00, 0x00};
        bytes.insert(bytes.end(), c.bytes.begin(), c.bytes.end());
        MemorySource stream(bytes.data(), bytes.size());
        stream.seek(2, SeekFrom::Start);
        ImageHeader header;
        // On failure the header must hold `ImageKind::Unknown` and zero sizes, not partial values.
        EXPECT_EQ(readImageHeader(stream, header), c.ok);
        EXPECT_EQ(header.kind, c.kind);
        EXPECT_EQ(header.width, c.width);
        EXPECT_EQ(header.height, c.height);
        // Success or not, the stream ends where it stood before the call, past the two leading
        // bytes.
        EXPECT_EQ(stream.seek(0, SeekFrom::Current), 2);
    }
}

TEST(ByteSourceTest, FileSourceAndXorFilter) {
    ScratchDirectory dir;
    writeAll(dir.at("data.bin"), {1, 2, 3, 4, 5, 6, 7});
    FileSource source;
    EXPECT_FALSE(source.open(dir.at("nothing.bin"), 100));
    // Opening a directory fails just like opening a missing file.
    EXPECT_FALSE(source.open(dir.path(), 100));  // a directory
    ASSERT_TRUE(source.open(dir.at("data.bin"), 100));
    EXPECT_EQ(source.size(), 7);
    uint8_t buffer[16] = {};
    EXPECT_EQ(source.read(buffer, 3), 3u);
    EXPECT_EQ(buffer[2], 3);
    // `seek` returns the new absolute position: the 7-byte file's end minus one is 6.
    EXPECT_EQ(source.seek(-1, SeekFrom::End), 6);
    EXPECT_EQ(source.read(buffer, 16), 1u);
    EXPECT_EQ(buffer[0], 7);
    // A read at end of file returns 0 rather than failing.
    EXPECT_EQ(source.read(buffer, 16), 0u);

    // A borrowed handle stays open after the source is gone.
    std::FILE* handle = std::fopen(dir.at("data.bin").c_str(), "rb");
    ASSERT_NE(handle, nullptr);
    {
        // The second argument makes the source borrow the handle. The two bytes read move it, so
        // after the scope the next byte is 3 and the handle is still usable.
        FileSource borrowed(handle, false);
        EXPECT_EQ(borrowed.read(buffer, 2), 2u);
    }
    EXPECT_EQ(std::fgetc(handle), 3);
    std::fclose(handle);

    XorFilter filter;
    EXPECT_EQ(filter.key(), imageScrambleKey);
    uint8_t bytes[3] = {0x00, 0xFF, imageScrambleKey};
    // Each byte is XORed with the key: 0 becomes the key, and the key becomes 0.
    filter.apply(bytes, 3);
    EXPECT_EQ(bytes[0], imageScrambleKey);
    EXPECT_EQ(bytes[1], uint8_t(0xFF ^ imageScrambleKey));
    EXPECT_EQ(bytes[2], 0x00);
    // Applying the filter twice restores the original bytes.
    filter.apply(bytes, 3);
    EXPECT_EQ(bytes[1], 0xFF);
}

// Reuses the image fixture, so the brick loads see the same program directory and message capture.
class BrickImageTest : public ImageFileTest {};

TEST_F(BrickImageTest, LoadsReplacesAndReleases) {
    ASSERT_TRUE(writePicture(dir.at("Kwix/a.png"), Format::Png, 20, 20, gradient));
    ASSERT_TRUE(writePicture(dir.at("Kwix/b.bmp"), Format::Bmp, 20, 10, gradient));
    BrickImage brick;
    // A brick never loaded reports id 0 and an empty path.
    EXPECT_EQ(brick.brickIdOf(), 0);
    EXPECT_TRUE(brick.path().empty());

    ASSERT_TRUE(brick.load("Kwix\\a.png", 7));
    EXPECT_EQ(brick.width(), 20);
    EXPECT_EQ(brick.height(), 20);
    EXPECT_EQ(brick.brickIdOf(), 7);
    EXPECT_EQ(brick.path(), "Kwix\\a.png");
    ASSERT_NE(brick.info()->bits, nullptr);
    // 20 pixels at two bytes each gives 40 bytes per row.
    EXPECT_EQ(brick.info()->rowBytes, 40);

    ASSERT_TRUE(brick.load("Kwix\\b.bmp", 9));
    EXPECT_EQ(brick.height(), 10);
    EXPECT_EQ(brick.brickIdOf(), 9);

    // An empty path: nothing loaded, no message.
    EXPECT_FALSE(brick.load("", 3));
    EXPECT_EQ(brick.width(), 0);
    EXPECT_EQ(brick.brickIdOf(), 0);
    EXPECT_EQ(brick.info()->bits, nullptr);
    EXPECT_TRUE(fake.messages.empty());

    ASSERT_TRUE(brick.load("Kwix\\a.png", 7));
    // `release` clears the path as well as the pixels and id.
    brick.release();
    EXPECT_EQ(brick.width(), 0);
    EXPECT_EQ(brick.brickIdOf(), 0);
    EXPECT_TRUE(brick.path().empty());
    EXPECT_EQ(brick.info()->bits, nullptr);
}

TEST_F(BrickImageTest, FailedLoadDropsTheOldPictureAndShowsBothMessages) {
    ASSERT_TRUE(writePicture(dir.at("Kwix/a.png"), Format::Png, 20, 20, gradient));
    BrickImage brick;
    ASSERT_TRUE(brick.load("Kwix\\a.png", 7));

    // A failed load gives two messages, the loader's then the brick's own, and stops the program.
    // It also discards the picture that was loaded before.
    EXPECT_FALSE(brick.load("Kwix\\gone.png", 12));
    ASSERT_EQ(fake.messages.size(), 2u);
    EXPECT_EQ(fake.messages[0], messageFor(dir.path() + "/Kwix/gone.png"));
    EXPECT_EQ(fake.messages[1], "Could not load brick image <Kwix\\gone.png>");
    EXPECT_FALSE(appRunning);
    // The first picture is gone; path and id of the failed load stay.
    EXPECT_EQ(brick.width(), 0);
    EXPECT_EQ(brick.info()->bits, nullptr);
    EXPECT_EQ(brick.path(), "Kwix\\gone.png");
    EXPECT_EQ(brick.brickIdOf(), 12);
}

TEST_F(BrickImageTest, InMemoryPictures) {
    BrickImage brick;
    BitmapHandle bitmap = Bitmap::create(5, 3);
    ASSERT_TRUE(bitmap);
    bitmap->fill(ColorRed);
    // The bitmap is moved in, so the brick holds it and its pixels come straight from memory.
    ASSERT_TRUE(brick.loadFromBitmap(std::move(bitmap), 4, "made"));
    EXPECT_EQ(brick.width(), 5);
    EXPECT_EQ(brick.info()->pixel(4, 2), ColorRed);
    EXPECT_EQ(brick.brickIdOf(), 4);
    // A null bitmap fails and leaves the brick empty.
    EXPECT_FALSE(brick.loadFromBitmap(nullptr, 5));
    EXPECT_EQ(brick.width(), 0);

    LoadedImage image;
    // Adopting null fails and leaves nothing loaded, with no message.
    EXPECT_FALSE(image.adopt(nullptr));
    EXPECT_FALSE(image.loaded());
    EXPECT_TRUE(fake.messages.empty());
}

}  // namespace

}  // namespace vantrel
