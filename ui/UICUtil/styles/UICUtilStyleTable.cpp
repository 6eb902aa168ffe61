#include "ui/UICUtil/styles/UICUtilStyleTable.h"

namespace UICUtil {

namespace {

// Widget kinds (CUIFWidget::WidgetKind) and visual states (CUIFVisualAspect::State) of the rows.
constexpr std::int8_t kStPanel = 0;
constexpr std::int8_t kStDeck = 1;
constexpr std::int8_t kStValue = 3;
constexpr std::int8_t kStAction = 4;
constexpr std::int8_t kStNormal = 0;
constexpr std::int8_t kStDisabled = 1;
constexpr std::int8_t kStSelected = 2;
constexpr std::int8_t kStActive = 4;
constexpr std::int8_t kStNoFrame = StyleRow::kLeave;

constexpr StyleColour stRgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return StyleColour{StyleColour::kRgb, red, green, blue};
}
constexpr StyleColour kStLeave{};
constexpr StyleColour kStNone{StyleColour::kNone};
constexpr StyleColour kStMode1{StyleColour::kMode1};
constexpr StyleColour kStYellow = stRgb(255, 255, 0);
constexpr StyleColour kStGrey = stRgb(192, 192, 192);
constexpr StyleColour kStCream = stRgb(221, 221, 187);

constexpr StylePicture stPicture(std::int8_t mode)
{
    return StylePicture{mode, false};
}
constexpr StylePicture kStNoSlot{};
constexpr StylePicture kStPlain = stPicture(0);
constexpr StylePicture kStWallpaper{3, true};

constexpr StyleRow kStyleRows[] = {
    // Set "0": no wallpaper.
    {"0", kStDeck, "_wallpaper", kStNormal, kStNoFrame, kStLeave, kStLeave, kStPlain, kStNoSlot},
    {"0", kStPanel, "_swgwysiwyg", kStNormal, 0, kStYellow, kStLeave, kStNoSlot, kStNoSlot},
    {"0", kStPanel, "_dialog", kStNormal, 0, kStYellow, kStLeave, kStNoSlot, kStNoSlot},
    {"0", kStPanel, "_dialogbar", kStNormal, kStNoFrame, kStNone, kStLeave, kStNoSlot, kStNoSlot},
    {"0", kStPanel, "_delemiter", kStNormal, 2, stRgb(98, 98, 98), stRgb(98, 98, 98), kStNoSlot, kStNoSlot},
    {"0", kStPanel, "_swgutility", kStNormal, 0, kStGrey, kStLeave, kStNoSlot, kStNoSlot},
    {"0", kStPanel, "_wallpaper", kStNormal, kStNoFrame, kStLeave, kStLeave, kStPlain, kStNoSlot},
    {"0", kStPanel, "_background", kStNormal, kStNoFrame, kStLeave, kStLeave, stPicture(3), kStNoSlot},
    {"0", kStPanel, "_transparent", kStNormal, kStNoFrame, kStMode1, kStLeave, kStNoSlot, kStNoSlot},
    {"0", kStPanel, "_box", kStNormal, 7, kStNone, stRgb(128, 128, 128), kStNoSlot, kStNoSlot},
    {"0", kStPanel, "_box", kStSelected, 7, kStNone, stRgb(128, 128, 128), kStNoSlot, kStNoSlot},
    {"0", kStValue, "swgmain", kStNormal, 4, kStNone, kStLeave, kStPlain, kStPlain},
    {"0", kStValue, "swgmain", kStSelected, 6, kStLeave, kStLeave, kStPlain, kStPlain},
    {"0", kStValue, "default", kStNormal, 4, kStGrey, kStLeave, kStPlain, kStPlain},
    {"0", kStValue, "default", kStSelected, 6, kStLeave, kStLeave, kStPlain, kStPlain},
    {"0", kStValue, "reset", kStNormal, 4, kStGrey, kStLeave, kStPlain, kStPlain},
    {"0", kStValue, "reset", kStSelected, 4, kStGrey, kStLeave, kStPlain, kStPlain},
    {"0", kStValue, "reset", kStDisabled, 5, kStNone, kStLeave, kStNoSlot, kStNoSlot},
    {"0", kStAction, "swgmain", kStNormal, 4, kStNone, kStLeave, kStPlain, kStPlain},
    {"0", kStAction, "swgmain", kStSelected, 6, kStLeave, kStLeave, kStPlain, kStPlain},
    {"0", kStAction, "default", kStNormal, 4, kStGrey, kStLeave, kStPlain, kStPlain},
    {"0", kStAction, "default", kStSelected, 6, kStLeave, kStLeave, kStPlain, kStPlain},
    {"0", kStAction, "ok", kStNormal, 4, kStGrey, kStLeave, kStPlain, kStPlain},
    {"0", kStAction, "ok", kStSelected, 6, kStLeave, kStLeave, kStPlain, kStPlain},
    {"0", kStAction, "esc", kStNormal, 4, kStGrey, kStLeave, kStPlain, kStPlain},
    {"0", kStAction, "esc", kStSelected, 6, kStLeave, kStLeave, kStPlain, kStPlain},
    {"0", kStAction, "list", kStNormal, 4, kStCream, kStLeave, kStPlain, kStPlain},
    {"0", kStAction, "list", kStSelected, 6, kStLeave, kStLeave, kStPlain, kStPlain},
    {"0", kStAction, "list", kStDisabled, 1, kStNone, kStLeave, kStNoSlot, kStNoSlot},
    {"0", kStAction, "_transparent", kStNormal, 4, kStMode1, kStLeave, kStPlain, kStPlain},
    {"0", kStAction, "_transparent", kStSelected, 6, kStLeave, kStLeave, kStPlain, kStPlain},
    {"0", kStAction, "_transparent", kStDisabled, 1, kStNone, kStLeave, kStNoSlot, kStNoSlot},
    {"0", kStAction, "scroll", kStNormal, 4, kStCream, kStLeave, kStPlain, kStPlain},
    {"0", kStAction, "scroll", kStSelected, 6, kStLeave, kStLeave, kStPlain, kStPlain},
    {"0", kStAction, "scroll", kStDisabled, 1, kStNone, kStLeave, kStNoSlot, kStNoSlot},

    // Set "1": the wallpaper shows through.
    {"1", kStDeck, "_wallpaper", kStNormal, kStNoFrame, kStLeave, kStLeave, kStWallpaper, kStNoSlot},
    {"1", kStDeck, "_background", kStNormal, kStNoFrame, kStLeave, kStLeave, stPicture(3), kStNoSlot},
    {"1", kStPanel, "_swgwysiwyg", kStNormal, 0, kStNone, kStLeave, kStNoSlot, kStNoSlot},
    {"1", kStPanel, "_swgutility", kStNormal, 0, kStNone, kStLeave, kStNoSlot, kStNoSlot},
    {"1", kStPanel, "_dialogbar", kStNormal, 0, kStMode1, kStLeave, kStNoSlot, kStNoSlot},
    {"1", kStPanel, "_delemiter", kStNormal, 2, stRgb(235, 235, 235), stRgb(235, 235, 235), kStNoSlot, kStNoSlot},
    {"1", kStPanel, "_dialog", kStNormal, 0, kStNone, kStLeave, kStNoSlot, kStNoSlot},
    {"1", kStPanel, "_wallpaper", kStNormal, kStNoFrame, kStLeave, kStLeave, kStWallpaper, kStNoSlot},
    {"1", kStPanel, "_background", kStNormal, kStNoFrame, kStLeave, kStLeave, stPicture(3), kStNoSlot},
    {"1", kStPanel, "_transparent", kStNormal, kStNoFrame, kStMode1, kStLeave, kStNoSlot, kStNoSlot},
    {"1", kStPanel, "_box", kStNormal, 7, kStMode1, stRgb(245, 245, 245), kStNoSlot, kStNoSlot},
    {"1", kStPanel, "_box", kStSelected, 7, kStMode1, stRgb(245, 245, 245), kStNoSlot, kStNoSlot},
    {"1", kStPanel, "_3d", kStNormal, kStNoFrame, kStLeave, kStLeave, stPicture(1), stPicture(1)},
    {"1", kStValue, "swgmain", kStNormal, 4, kStMode1, kStLeave, kStPlain, kStPlain},
    {"1", kStValue, "swgmain", kStSelected, 6, kStLeave, kStLeave, kStPlain, kStPlain},
    {"1", kStValue, "default", kStNormal, 4, kStMode1, kStLeave, kStPlain, kStPlain},
    {"1", kStValue, "default", kStSelected, 6, kStLeave, kStLeave, kStPlain, kStPlain},
    {"1", kStValue, "default", kStDisabled, 1, kStNone, kStLeave, kStNoSlot, kStNoSlot},
    {"1", kStValue, "reset", kStNormal, 4, kStMode1, kStLeave, kStPlain, kStPlain},
    {"1", kStValue, "reset", kStSelected, 4, kStMode1, kStLeave, kStPlain, kStPlain},
    {"1", kStValue, "reset", kStDisabled, 5, kStNone, kStLeave, kStNoSlot, kStNoSlot},
    {"1", kStAction, "swgmain", kStNormal, 4, kStMode1, kStLeave, kStPlain, kStPlain},
    {"1", kStAction, "swgmain", kStSelected, 6, kStLeave, kStLeave, kStPlain, kStPlain},
    {"1", kStAction, "default", kStNormal, 4, kStMode1, kStLeave, kStPlain, kStPlain},
    {"1", kStAction, "default", kStSelected, 6, kStLeave, kStLeave, kStPlain, kStPlain},
    {"1", kStAction, "default", kStDisabled, 1, kStNone, kStLeave, kStNoSlot, kStNoSlot},
    {"1", kStAction, "scroll", kStNormal, 4, kStMode1, kStLeave, stPicture(2), kStPlain},
    {"1", kStAction, "scroll", kStSelected, 6, kStLeave, kStLeave, kStPlain, kStPlain},
    {"1", kStAction, "ok", kStNormal, 4, kStMode1, kStLeave, kStPlain, kStPlain},
    {"1", kStAction, "ok", kStSelected, 6, kStLeave, kStLeave, kStPlain, kStPlain},
    {"1", kStAction, "esc", kStNormal, 4, kStMode1, kStLeave, kStPlain, kStPlain},
    {"1", kStAction, "esc", kStSelected, 6, kStLeave, kStLeave, kStPlain, kStPlain},
    {"1", kStAction, "list", kStNormal, 4, kStMode1, kStLeave, kStNoSlot, kStNoSlot},
    {"1", kStAction, "list", kStSelected, 6, kStLeave, kStLeave, kStNoSlot, kStNoSlot},
    {"1", kStAction, "list", kStActive, 4, kStMode1, kStLeave, kStNoSlot, kStNoSlot},
    {"1", kStAction, "list", kStDisabled, 1, kStNone, kStLeave, kStNoSlot, kStNoSlot},
    {"1", kStAction, "_transparent", kStNormal, 4, kStMode1, kStLeave, kStPlain, kStPlain},
    {"1", kStAction, "_transparent", kStSelected, 6, kStLeave, kStLeave, kStPlain, kStPlain},
    {"1", kStAction, "_transparent", kStDisabled, 1, kStNone, kStLeave, kStNoSlot, kStNoSlot},
};

} // namespace

std::span<const StyleRow> styleTableRows()
{
    return kStyleRows;
}

} // namespace UICUtil
