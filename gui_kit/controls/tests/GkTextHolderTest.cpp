// The text holder: empty texts, its own buffer and how it grows, borrowing and taking a copy,
// and the default font table.
#include "gui_kit/controls/GkTextHolder.h"
#include "framework/OSSWin32/COSServiceMGR.h"
#include "framework/testsupport/TraceCapture.h"
#include "gui_kit/screen/GkFont.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(GkTextHolder, StoresNoEmptyText)
{
    for (const std::uint16_t owns : {0, 1}) {
        SCOPED_TRACE(owns);
        for (const char* empty : {static_cast<const char*>(nullptr), ""}) {
            GkTextHolder made(empty, owns, 0);
            EXPECT_EQ(made.GetText(), nullptr);
            EXPECT_EQ(made.GetTextSize(), 0);
            EXPECT_EQ(made.BufferSize(), 0);

            GkTextHolder holder("text", owns, 0);
            holder.SetText(empty);
            EXPECT_EQ(holder.GetText(), nullptr);
            EXPECT_EQ(holder.GetTextSize(), 0);
            // An owning holder gives its buffer back.
            EXPECT_EQ(holder.BufferSize(), 0);
        }
        GkTextHolder one("x", owns, 0);
        EXPECT_EQ(one.GetTextSize(), 2);
        EXPECT_EQ(one.OwnsText(), owns != 0);
    }
    // Any non-zero flag word means owning.
    EXPECT_TRUE(GkTextHolder(0x2000, 0).OwnsText());
}

TEST(GkTextHolder, OwnBufferGrowsOnlyForALongerText)
{
    const char* ten = "0123456789";
    GkTextHolder holder(ten, 1, 0);
    EXPECT_NE(holder.GetText(), ten);
    EXPECT_STREQ(holder.GetText(), ten);
    EXPECT_EQ(holder.GetTextSize(), 11);
    EXPECT_EQ(holder.BufferSize(), 27);

    // A text that still fits (26 characters and the end) stays in the buffer.
    const std::string fits(26, 'f');
    const char* buffer = holder.GetText();
    holder.SetText(fits.c_str());
    EXPECT_EQ(holder.GetText(), buffer);
    EXPECT_EQ(holder.BufferSize(), 27);

    const std::string thirty(30, 'a');
    holder.SetText(thirty.c_str());
    EXPECT_STREQ(holder.GetText(), thirty.c_str());
    EXPECT_EQ(holder.GetTextSize(), 31);
    EXPECT_EQ(holder.BufferSize(), 63);

    buffer = holder.GetText();
    holder.SetText("short");
    EXPECT_EQ(holder.GetText(), buffer);
    EXPECT_STREQ(holder.GetText(), "short");
    EXPECT_EQ(holder.GetTextSize(), 6);
    EXPECT_EQ(holder.BufferSize(), 63);

    // After an empty text a new buffer is made with the growth spare.
    holder.SetText(nullptr);
    holder.SetText("ab");
    EXPECT_EQ(holder.BufferSize(), 35);
}

TEST(GkTextHolder, TakesAPieceOfItsOwnText)
{
    GkTextHolder holder("hello world", 1, 0);
    holder.SetText(holder.GetText() + 6);
    EXPECT_STREQ(holder.GetText(), "world");
    holder.SetText(holder.GetText());
    EXPECT_STREQ(holder.GetText(), "world");
    EXPECT_EQ(holder.GetTextSize(), 6);
}

// A holder whose class cuts every text to three characters.
class ShortHolder : public GkTextHolder {
public:
    using GkTextHolder::GkTextHolder;
    void SetText(const char* text) override
    {
        ++calls;
        std::string cut = text == nullptr ? std::string() : std::string(text).substr(0, 3);
        GkTextHolder::SetText(cut.c_str());
    }
    int calls = 0;
};

TEST(GkTextHolder, BorrowsUntilOwnTextMakesACopyThroughTheOverride)
{
    char caller[] = "borrowed";
    ShortHolder holder(caller, 0, 0);
    EXPECT_EQ(holder.GetText(), caller);
    EXPECT_EQ(holder.GetTextSize(), 9);
    EXPECT_EQ(holder.BufferSize(), 0);

    holder.OwnText();
    EXPECT_TRUE(holder.OwnsText());
    EXPECT_EQ(holder.calls, 1);
    EXPECT_NE(holder.GetText(), caller);
    EXPECT_STREQ(holder.GetText(), "bor");
    EXPECT_EQ(holder.GetTextSize(), 4);
    // The caller's string is free again.
    std::strcpy(caller, "changed");
    EXPECT_STREQ(holder.GetText(), "bor");

    // Already owning: nothing happens.
    const char* copy = holder.GetText();
    holder.OwnText();
    EXPECT_EQ(holder.calls, 1);
    EXPECT_EQ(holder.GetText(), copy);

    // Borrowing without text: nothing to own, and the holder goes on borrowing.
    ShortHolder empty(0, 0);
    empty.OwnText();
    EXPECT_EQ(empty.calls, 0);
    EXPECT_FALSE(empty.OwnsText());
}

TEST(GkTextHolder, BorrowingFollowsTheCallersPointer)
{
    const char* first = "first";
    const char* second = "second text";
    GkTextHolder holder(first, 0, 0);
    holder.SetText(second);
    EXPECT_EQ(holder.GetText(), second);
    EXPECT_EQ(holder.GetTextSize(), 12);
    EXPECT_EQ(holder.BufferSize(), 0);
}

TEST(GkTextHolder, RefusesATextItsSizesCannotCount)
{
    OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR);
    for (const std::uint16_t owns : {0, 1}) {
        const std::string longest(GkTextHolder::kMaxTextLength, 'l');
        GkTextHolder holder(longest.c_str(), owns, 0);
        EXPECT_EQ(holder.GetTextSize(), GkTextHolder::kMaxTextLength + 1);

        const std::string tooLong(70000, 'x');
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        holder.SetText(tooLong.c_str());
        EXPECT_NE(capture.text().find("GkTextHolder::SetText: a text of 70000 characters"), std::string::npos)
            << capture.text();
        EXPECT_EQ(holder.GetTextSize(), GkTextHolder::kMaxTextLength + 1);
        EXPECT_EQ(holder.GetText()[0], 'l');

        GkTextHolder refused(tooLong.c_str(), owns, 0);
        EXPECT_EQ(refused.GetText(), nullptr);
        EXPECT_EQ(refused.GetTextSize(), 0);
    }
    OSSI::IOSServiceMGR::deleteInstance();
}

TEST(GkTextHolder, DefaultFontTable)
{
    const std::string large = "LL....LLL...L...";
    ASSERT_EQ(large.size(), static_cast<std::size_t>(GkTextHolder::kDefaultFontCount));
    for (int index = 0; index < GkTextHolder::kDefaultFontCount; ++index) {
        SCOPED_TRACE(index);
        const GkFont* expected = large[static_cast<std::size_t>(index)] == 'L' ? GkBuiltInFont16() : GkBuiltInFont13();
        EXPECT_EQ(GkTextHolder::DefaultFont(index), expected);
        EXPECT_EQ(GkTextHolder(1, index).GetFont(), expected);
    }
    EXPECT_EQ(GkBuiltInFont16()->height, 16);
    EXPECT_EQ(GkBuiltInFont13()->height, 13);

    GkTextHolder holder(1, 2);
    holder.SetFont(GkBuiltInFont16());
    EXPECT_EQ(holder.GetFont(), GkBuiltInFont16());
}

} // namespace
