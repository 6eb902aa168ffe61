// The control window as the program runs it: the display switch decides whether it exists; with
// it on, the manager starts the window thread (SDL's offscreen driver here) and the message end on
// the Windows UI thread, an announced item shows in its window, Set there sends the converted value,
// and a screenshot shows what was drawn.
#include "emulator/PFGWin32/CControlMailbox.h"
#include "emulator/PFGWin32/COperatingItemControl.h"
#include "emulator/PFGWin32/CPlatformEmulatorStandardGuiMGR.h"
#include "emulator/PFGWin32/DisplayItems.h"
#include "emulator/PFGWin32/tests/GuiTestSupport.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <vector>

#include <SDL.h>

namespace {

using PFGWin32::COperatingItemControl;
using PFGWin32::CPlatformEmulatorStandardGuiMGR;

class ControlWindow : public pfgtest::GuiFramework {
protected:
    void SetUp() override
    {
        pfgtest::GuiFramework::SetUp();
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    void TearDown() override
    {
        CPlatformEmulatorStandardGuiMGR::deleteInstance();
        pfgtest::GuiFramework::TearDown();
    }
    void putDword(const std::string& key, const char* name, std::vector<std::uint8_t> bytes)
    {
        ASSERT_EQ(store->createKey(key), platform::RegStatus::ok);
        ASSERT_EQ(store->setValue(key, name, platform::kRegDword, bytes.data(), static_cast<std::uint32_t>(bytes.size())),
                  platform::RegStatus::ok);
    }
};

TEST_F(ControlWindow, AMissingDisplaySwitchIsWrittenAsZeroAndOpensNoWindow)
{
    EXPECT_FALSE(CPlatformEmulatorStandardGuiMGR::createInstance(*store));
    EXPECT_EQ(CPlatformEmulatorStandardGuiMGR::existingInstance(), nullptr);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    std::uint32_t type = 0;
    std::uint32_t value = 7;
    std::uint32_t length = sizeof value;
    ASSERT_EQ(store->queryValue(PFGWin32::kDisplayKey, PFGWin32::kDisplayValue, &type, &value, &length),
              platform::RegStatus::ok);
    EXPECT_EQ(type, platform::kRegDword);
    EXPECT_EQ(value, 0u);
}

TEST_F(ControlWindow, SetInTheWindowSendsTheConvertedValueAndTheScreenshotShowsTheItem)
{
    putDword(PFGWin32::kDisplayKey, PFGWin32::kDisplayValue, {1, 0, 0, 0});
    const std::string itemKey = std::string(COperatingItemControl::kItemsKey) + "\\speed";
    putDword(itemKey, COperatingItemControl::kVisibleValue, {1});
    putDword(itemKey, COperatingItemControl::kXValue, {40, 0, 0, 0});
    putDword(itemKey, COperatingItemControl::kYValue, {30, 0, 0, 0});
    auto changes = makeOn<pfgtest::ChangeLog>(emulator);
    changes->subscribe("speed", true);

    ASSERT_TRUE(CPlatformEmulatorStandardGuiMGR::createInstance(*store));
    CPlatformEmulatorStandardGuiMGR* manager = CPlatformEmulatorStandardGuiMGR::existingInstance();
    ASSERT_NE(manager, nullptr);
    announce("speed", 1, 0.25, 100.0, 0.0, 1.0, true);
    announce("hidden", 0, 0.0, 1.0, 0.0, 1.0, false);
    report("speed", 0.5);

    manager->getMailbox().postTypedInput("speed", "250");
    ASSERT_TRUE(changes->waitForCount(1));
    EXPECT_EQ(changes->entries()[0].value, 1000) << "250 / 100 is above the range's 1.0";

    const std::string picture = folder + "/control-window.bmp";
    std::future<bool> saved = manager->getMailbox().requestScreenshot(picture);
    ASSERT_EQ(saved.wait_for(kvdtest::kWaitBound), std::future_status::ready);
    ASSERT_TRUE(saved.get());
    EXPECT_GT(std::filesystem::file_size(picture), 100000u);

    SDL_Surface* loaded = SDL_LoadBMP(picture.c_str());
    ASSERT_NE(loaded, nullptr) << SDL_GetError();
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(surface, nullptr);
    const auto pixel = [surface](int x, int y) {
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFFu;
    };
    constexpr std::uint32_t kBackground = 0xD4D0C8;
    EXPECT_EQ(pixel(5, surface->h - 5), kBackground) << "no window in the bottom left corner";
    int drawn = 0;
    for (int y = 30; y < 90; ++y) {
        for (int x = 40; x < 190; ++x) {
            drawn += pixel(x, y) != kBackground ? 1 : 0;
        }
    }
    EXPECT_GT(drawn, 150 * 60 / 2) << "the item window at its stored place";
    int listed = 0;
    for (int x = surface->w - 270; x < surface->w - 10; ++x) {
        listed += pixel(x, 100) != kBackground ? 1 : 0;
    }
    EXPECT_GT(listed, 200) << "the list at the right edge";
    SDL_FreeSurface(surface);
}

} // namespace
