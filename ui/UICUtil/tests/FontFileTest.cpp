// The UI's font files read into chains of the GUI kit's font pages: the header, blocks in file
// order, the closing empty block, and the blocks that are refused with an Error naming the file
// while the blocks before them stay. The font files of the factory data read back whole.
#include "ui/UICUtil/fonts/UICUtilFontFile.h"

#include "framework/testsupport/TraceCapture.h"
#include "gui_kit/screen/GkFont.h"
#include "persistence/testsupport/MachineFilesRoot.h"
#include "platform/testsupport/BuildPaths.h"
#include "ui/UICUtil/fonts/UICUtilBuiltInFont.h"
#include "ui/UUIWin32/tests/UuiWinTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string fontFileHeader(std::uint8_t first = 0x34, std::uint8_t second = 0x12)
{
    // The header is 146 bytes long and starts with the magic 0x1234, low byte first. The filler of
    // the other 144 bytes carries no meaning: files with it load without a complaint.
    std::string bytes(146, '\xA5');
    bytes[0] = static_cast<char>(first);
    bytes[1] = static_cast<char>(second);
    return bytes;
}

void fontFilePut16(std::string& bytes, unsigned value)
{
    // Low byte first: 300, which is 0x012C, becomes 2C 01. Higher bits are dropped, so a 32-bit
    // value takes two calls.
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>((value >> 8) & 0xFF);
}

// One block as a font file holds it. Each glyph is 3 pixels wide; the data bytes count up from
// `fill`. The declared offsets count and data size follow the range unless given.
struct FontFileBlock {
    unsigned first = 32;
    unsigned last = 126;
    unsigned bytesPerRow = 40;
    unsigned height = 11;
    // -1 stands for "not given" in these three, because 0 is a value that tests really declare.
    int offsetCount = -1;
    int lastOffset = -1;
    long long dataSize = -1;
    std::uint8_t fill = 1;

    // One offset for each code and a closing one behind the last glyph: 126 - 32 + 2 = 96.
    unsigned count() const { return offsetCount >= 0 ? static_cast<unsigned>(offsetCount) : last - first + 2; }
    std::uint16_t offset(unsigned i) const
    {
        // Glyph i starts at pixel 3 * i of the row. Only the closing offset can be overridden, so
        // a test can spoil it and leave the others in order.
        return static_cast<std::uint16_t>(lastOffset >= 0 && i + 1 == count() ? static_cast<unsigned>(lastOffset)
                                                                              : 3 * i);
    }
    std::uint32_t size() const { return dataSize >= 0 ? static_cast<std::uint32_t>(dataSize) : bytesPerRow * height; }
    std::string bytes() const
    {
        // The fields up to the offsets count take 26 bytes. The default block goes on with 192
        // bytes of offsets, 4 of data size and 40 * 11 = 440 of data, 662 in all.
        std::string out;
        out += '\x07'; // type
        out += static_cast<char>(height - 2);
        out += '\x02';
        out += static_cast<char>(height);
        fontFilePut16(out, bytesPerRow);
        fontFilePut16(out, first);
        fontFilePut16(out, last);
        out += std::string(14, '\x5A');
        fontFilePut16(out, count());
        for (unsigned i = 0; i < count(); ++i) {
            fontFilePut16(out, offset(i));
        }
        const std::uint32_t data = size();
        fontFilePut16(out, data & 0xFFFF);
        fontFilePut16(out, data >> 16);
        // Writes at most 4096 bytes, however many are declared. This keeps the file small for the
        // block that declares over 1 MiB, which has to be refused by its declared size. Any block
        // meant to load must stay below this limit.
        for (std::uint32_t i = 0; i < data && i < 4096; ++i) {
            // Counts modulo 256: with a fill of 1, byte 439 is 440 - 256 = 184.
            out += static_cast<char>(fill + i);
        }
        return out;
    }
};

class FontFile : public ::testing::Test {
protected:
    // Loads the bytes as "ui_font_test.bin" from the working folder.
    GkFont* load(const std::string& bytes)
    {
        root.put("work/ui_font_test.bin", bytes);
        // The chain is remembered for TearDown. A second load overwrites the pointer, so a test
        // that loads again after a success has to delete the first chain itself.
        return loaded = UICUtil::loadFontFile("ui_font_test.bin");
    }
    void TearDown() override { UICUtil::deleteFontChain(loaded); }

    static int pages(const GkFont* font)
    {
        int count = 0;
        for (; font != nullptr; font = font->next) {
            ++count;
        }
        return count;
    }

    // Members are built from the top down and destroyed in reverse, so the services are there
    // before the file root and the capture and outlast both.
    uuiwintest::OsServices services;
    fsatest::MachineFilesRoot root{"fontfile"};
    kvdtest::TraceCapture capture{kvdtest::TraceController::console};
    GkFont* loaded = nullptr;
};

TEST_F(FontFile, AHeaderAloneOrAWrongMagicGivesNothingAndNamesTheFile)
{
    EXPECT_EQ(load(fontFileHeader()), nullptr) << "146 bytes with the right magic";
    std::string text = capture.take();
    // The magic is right here, so only the general failure may be reported: a file without a
    // single page counts as failed.
    EXPECT_EQ(text.find("valid magic"), std::string::npos) << text;
    EXPECT_NE(text.find("Failed to load fontfile: ui_font_test.bin"), std::string::npos) << text;

    // A good block follows the header, so the swapped magic is the only reason left to refuse the
    // file.
    EXPECT_EQ(load(fontFileHeader(0x12, 0x34) + FontFileBlock().bytes()), nullptr) << "the magic's bytes swapped";
    text = capture.take();
    EXPECT_NE(text.find("Fontfile does not contain valid magic number"), std::string::npos) << text;
    EXPECT_NE(text.find("Failed to load fontfile: ui_font_test.bin"), std::string::npos) << text;

    EXPECT_EQ(UICUtil::loadFontFile("ui_font_missing.bin"), nullptr);
    EXPECT_NE(capture.take().find("Failed to load fontfile: ui_font_missing.bin"), std::string::npos);
}

TEST_F(FontFile, BlocksBecomePagesInFileOrderUntilTheEmptyOne)
{
    FontFileBlock latin; // 32 to 126: 96 offsets, 192 bytes of them before the data size
    FontFileBlock euro;
    euro.first = 256;
    euro.last = 8364;
    // 8364 - 256 + 2 = 8110 offsets, the last of them 3 * 8109 = 24327. A row of 3046 bytes holds
    // 24368 bits and so has room for it. The single row keeps the data below the 4096 bytes that
    // the helper writes.
    euro.bytesPerRow = 3046;
    euro.height = 1;
    euro.fill = 9;
    FontFileBlock closing;
    // Only the data size makes this block the end of the chain; its range and offsets are those of
    // an ordinary block.
    closing.dataSize = 0;
    FontFileBlock after;
    after.first = 300;
    after.last = 301;
    ASSERT_EQ(latin.count(), 96u);
    const GkFont* font = load(fontFileHeader() + latin.bytes() + euro.bytes() + closing.bytes() + after.bytes());
    ASSERT_EQ(pages(font), 2) << "the empty block ends the chain; the block after it is not read";
    EXPECT_EQ(capture.text(), "") << "nothing to complain about";

    EXPECT_EQ(font->type, 7);
    EXPECT_EQ(font->ascent, 9);
    EXPECT_EQ(font->descent, 2);
    EXPECT_EQ(font->height, 11);
    EXPECT_EQ(font->bytesPerRow, 40);
    EXPECT_EQ(font->first, 32);
    EXPECT_EQ(font->last, 126);
    EXPECT_EQ(font->offsets[1], 3);
    EXPECT_EQ(font->offsets[95], 285);
    EXPECT_EQ(font->data[0], 1) << "the data follows the 96 offsets and the size";
    EXPECT_EQ(font->data[439], static_cast<std::uint8_t>(1 + 439));

    const GkFont* second = font->next;
    EXPECT_EQ(second->first, 256);
    EXPECT_EQ(second->last, 8364);
    EXPECT_EQ(second->offsets[8109], 3 * 8109) << "the closing offset";
    EXPECT_EQ(second->data[0], 9);
    EXPECT_EQ(second->data[3045], static_cast<std::uint8_t>(9 + 3045));
    EXPECT_EQ(second->next, nullptr);
}

TEST_F(FontFile, ABlockThatDoesNotFitItselfIsDroppedWithTheBlocksBeforeItKept)
{
    const FontFileBlock good;
    std::vector<std::pair<const char*, FontFileBlock>> cases;
    FontFileBlock bad;
    bad.offsetCount = 95;
    cases.emplace_back("an offset short", bad);
    bad = good;
    // 38 - 40 + 2 is 0, so a count of 0 agrees with the range by that formula. The block has to be
    // refused for its backward range.
    bad.offsetCount = 0;
    bad.first = 40;
    bad.last = 38;
    cases.emplace_back("no offsets for a backward range", bad);
    bad = good;
    bad.lastOffset = 321;
    cases.emplace_back("the last offset past the row's 320 bits", bad);
    bad = good;
    // 439 bytes for rows that need 440.
    bad.dataSize = 40 * 11 - 1;
    cases.emplace_back("a data size short of the rows", bad);
    bad = good;
    // 65535 * 17 = 1114095 is over the limit of 1048576, while 16 rows, 1048560 bytes, would still
    // be under it.
    bad.bytesPerRow = 65535;
    bad.height = 17; // rows that fit the header, over 1 MiB together
    ASSERT_GT(bad.size(), UICUtil::kFontBlockDataLimit);
    cases.emplace_back("data over 1 MiB", bad);

    for (const auto& [what, block] : cases) {
        SCOPED_TRACE(what);
        const GkFont* font = load(fontFileHeader() + good.bytes() + block.bytes() + good.bytes());
        // One page and not two: the good block behind the bad one is not read either.
        EXPECT_EQ(pages(font), 1);
        std::string text = capture.take();
        EXPECT_NE(text.find("UICUtil/Error/Default> Fontfile ui_font_test.bin: block of codes"), std::string::npos)
            << text;
        // Freed here because the next load overwrites the pointer.
        UICUtil::deleteFontChain(loaded);

        EXPECT_EQ(load(fontFileHeader() + block.bytes()), nullptr) << "the only block";
        text = capture.take();
        EXPECT_NE(text.find("Failed to load fontfile: ui_font_test.bin"), std::string::npos) << text;
    }
}

TEST_F(FontFile, ABlockCutShortByTheEndOfTheFileIsDropped)
{
    const FontFileBlock good;
    // 662 bytes. The cuts fall at 10, inside the 26 bytes before the offsets; at 100, among the
    // offsets; at 220, halfway through the data size; and at 661, one byte short of the end.
    const std::string whole = good.bytes();
    // Cut in the block header, in the offsets, in the data size and in the data.
    for (const std::size_t keep : {std::size_t{10}, std::size_t{100}, std::size_t{26 + 192 + 2}, whole.size() - 1}) {
        SCOPED_TRACE(keep);
        const GkFont* font = load(fontFileHeader() + whole + whole.substr(0, keep));
        EXPECT_EQ(pages(font), 1);
        const std::string text = capture.take();
        EXPECT_NE(text.find("cut short"), std::string::npos) << text;
        EXPECT_NE(text.find("ui_font_test.bin"), std::string::npos) << text;
        UICUtil::deleteFontChain(loaded);
        // The chain is already freed, and without this TearDown would free the last one again.
        loaded = nullptr;
    }
}

TEST_F(FontFile, NothingIsReadWithoutAFileAccess)
{
    FSAI::IAbstractFactory::deleteInstance();
    EXPECT_EQ(UICUtil::loadFontFile("ui_font_test.bin"), nullptr);
    // Puts a file access back for the teardown and for later tests. The check above is an EXPECT,
    // so a failure there does not skip this line.
    FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory);
}

// The font files that the build puts into the factory data set read back whole: one page of the
// codes 32 to 255 and one of the euro sign, and the general punctuation behind the default font.
TEST(FontFactoryFiles, EveryFontFileOfTheFactoryDataLoads)
{
    uuiwintest::OsServices services;
    fsatest::MachineFilesRoot root{"fontfactory"};
    const std::filesystem::path work = std::filesystem::path(kvdtest::factoryDataDir()) / "work";
    struct Expected {
        const char* name;
        int height;
        // The first code of the last page: 8364 is the euro sign, 0x2000 the start of the general
        // punctuation.
        std::uint16_t firstOfLast;
    };
    const Expected files[] = {
        {"ui_font_small.bin", 11, 8364},
        {"ui_font_medium.bin", 13, 8364},
        {"ui_font_default.bin", 16, 8364},
        {"ui_font_bold.bin", 16, 8364},
        {"ui_font_default_japanese.bin", 16, 0x2000},
    };
    for (const Expected& file : files) {
        SCOPED_TRACE(file.name);
        std::ifstream in(work / file.name, std::ios::binary);
        ASSERT_TRUE(in) << "the build writes it into " << work;
        std::ostringstream bytes;
        bytes << in.rdbuf();
        // The loader takes a bare name and looks in the work folder of the machine root, so each
        // file is copied there first.
        root.put(std::string("work/") + file.name, bytes.str());
        GkFont* font = UICUtil::loadFontFile(file.name);
        ASSERT_NE(font, nullptr);
        const GkFont* last = font;
        // Stops on the last page, whose height is checked after the loop; together the two checks
        // cover every page.
        while (last->next != nullptr) {
            EXPECT_EQ(last->height, file.height);
            last = last->next;
        }
        EXPECT_EQ(last->height, file.height);
        EXPECT_EQ(last->first, file.firstOfLast);
        if (file.firstOfLast == 8364) {
            EXPECT_EQ(font->first, 32);
            EXPECT_EQ(font->last, 255);
            // The first page's successor is the last page, so the chain has exactly two.
            EXPECT_EQ(font->next, last);
            EXPECT_EQ(last->last, 8364);
            EXPECT_GT(last->offsets[1], 0) << "the euro sign has a glyph";
        }
        UICUtil::deleteFontChain(font);
    }
}

// The built-in font of the UI package: one page of the codes 0 to 255, 13 rows, with glyphs.
TEST(FontFactoryFiles, TheBuiltInFontHoldsTheCodes0To255In13Rows)
{
    const GkFont* font = UICUtil::builtInFont13();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->height, 13);
    EXPECT_EQ(font->ascent, 13);
    EXPECT_EQ(font->descent, 0);
    EXPECT_EQ(font->first, 0);
    EXPECT_EQ(font->last, 255);
    EXPECT_EQ(font->next, nullptr);
    // The page starts at code 0, so a code is its own index: the difference between offsets 66 and
    // 65 is the width of "A".
    EXPECT_GT(font->offsets[66], font->offsets[65]);
    // Entry 256 is the closing offset behind the 256 codes, and it may not lie beyond the bits of
    // a row.
    EXPECT_LE(font->offsets[256], 8 * font->bytesPerRow);
}

} // namespace
