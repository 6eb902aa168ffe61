#pragma once
// A small 32-bit screen with a visible thing covering it, and helpers that paint inside a
// drawing pass and read the drawing surface back as pictures.
#include "gui_kit/core/GkThing.h"
#include "gui_kit/screen/L32Screen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace gkscreentest {

constexpr std::uint32_t kRed = 0x00FF0000;
constexpr std::uint32_t kBlue = 0x000000FF;
constexpr std::uint32_t kWhite = 0x00FFFFFF;

class ScreenTest : public ::testing::Test {
protected:
    static constexpr std::int16_t kWidth = 40;
    static constexpr std::int16_t kHeight = 30;
    static constexpr GkRectangle kWhole{0, 0, kWidth - 1, kHeight - 1};

    ScreenTest() { thing.AddStatus(GkThing::kVisible); }

    // Invalidates the area and runs the drawing inside one pass.
    void Paint(const std::function<void()>& draw, const GkRectangle& area = kWhole)
    {
        screen.Invalidate(area);
        screen.BeginDraw(&thing);
        draw();
        screen.EndDraw();
    }
    void Fill(std::uint32_t colour)
    {
        Paint([&] { screen.HorizontalLine(0, kWidth - 1, 0, colour, kHeight); });
    }
    std::uint32_t Pixel(int x, int y)
    {
        return screen.ReadPixel(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
    }
    std::uint32_t Shown(int x, int y) const { return screen.DisplayPixels()[y * screen.Stride() + x]; }

    // The surface inside the area, a row a string: each pixel's character from the legend
    // (colours compared without their top byte), '?' for any other colour.
    std::vector<std::string> Picture(const GkRectangle& area, const std::map<std::uint32_t, char>& legend)
    {
        std::vector<std::string> rows;
        for (int y = area.top; y <= area.bottom; ++y) {
            std::string row;
            for (int x = area.left; x <= area.right; ++x) {
                const auto found = legend.find(Pixel(x, y) & 0x00FFFFFF);
                row += found == legend.end() ? '?' : found->second;
            }
            rows.push_back(row);
        }
        return rows;
    }

    L32Screen screen{kWhole};
    GkThing thing{kWhole, 1, GkThing::kFrameNone};
};

} // namespace gkscreentest
