// The wide-screen query: no screen, the machine's 480-pixel screen and a wider one.
#include "ui/UIF/looks/UIFIsWideScreen.h"

#include "gui_kit/core/GkThing.h"
#include "gui_kit/screen/L32Screen.h"

#include <gtest/gtest.h>

namespace {

TEST(UifWideScreen, onlyAScreenWiderThanFiveHundredPixelsIsWide)
{
    ASSERT_EQ(GkThing::GetScreen(), nullptr);
    EXPECT_FALSE(UIF::isWideScreen());
    for (const auto& [width, wide] :
         {std::pair<std::int16_t, bool>{480, false}, {500, false}, {501, true}, {800, true}}) {
        L32Screen screen(GkRectangle(0, 0, static_cast<std::int16_t>(width - 1), 271));
        GkThing::SetScreen(&screen);
        EXPECT_EQ(UIF::isWideScreen(), wide) << width;
        GkThing::SetScreen(nullptr);
    }
}

} // namespace
