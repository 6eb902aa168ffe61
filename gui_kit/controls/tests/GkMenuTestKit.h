#pragma once
// What the popup menu tests share: menu tables written from the top of the menu down, an owner
// that records the signals it is sent, and a fixture on a headless kit session that opens menus
// and feeds them pointer and key messages through the message queue, as the platform adapter does.
#include "gui_kit/controls/GkMenuItemRecord.h"
#include "gui_kit/controls/GkPopupMenu.h"
#include "gui_kit/controls/GkPopupMenuItem.h"
#include "gui_kit/core/GkMessage.h"
#include "gui_kit/core/GkMessageQueue.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/core/GkThing.h"
#include "gui_kit/testsupport/GkKitSession.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace gkmenutest {

constexpr std::uint16_t kOn = GkMenuItemRecord::kEnabled;
constexpr std::uint16_t kOff = 0;
constexpr GkMenuItemRecord kSeparatorLine{"", 0, GkMenuItemRecord::kSeparator, nullptr};

// A record table whose items show in the given order from the top: the records run the other
// way, as a menu lists its records from the last to the first, and end with the end record.
inline std::vector<GkMenuItemRecord> TopDown(std::initializer_list<GkMenuItemRecord> shown)
{
    std::vector<GkMenuItemRecord> records(shown.begin(), shown.end());
    std::vector<GkMenuItemRecord> reversed(records.rbegin(), records.rend());
    reversed.push_back(GkMenuItemRecord{nullptr, 0, 0, nullptr});
    return reversed;
}

// The items of the menu from the top.
inline std::vector<GkPopupMenuItem*> Items(const GkPopupMenu& menu)
{
    std::vector<GkPopupMenuItem*> items;
    for (GkThing* child = menu.FirstChild(); child != nullptr; child = child->NextSibling()) {
        items.push_back(static_cast<GkPopupMenuItem*>(child));
    }
    return items;
}

inline std::string TextOf(const GkPopupMenuItem* item)
{
    if (item == nullptr) {
        return "(none)";
    }
    return item->GetText() != nullptr ? item->GetText() : "";
}

// A selectable thing on the screen that records the signals it is sent.
class MenuOwner : public GkThing {
public:
    struct Signal {
        std::uint16_t id;
        std::uint8_t number;
        const GkThing* source;
        std::int16_t data;

        bool operator==(const Signal& other) const
        {
            return id == other.id && number == other.number && source == other.source && data == other.data;
        }
    };

    MenuOwner() : GkThing(GkRectangle(300, 200, 379, 239), 90, kFrameNone) {}

    std::int16_t Message(const GkMessage& message) override
    {
        if (message.type >= GkMessage::kSignalBase) {
            const int code = message.type - GkMessage::kSignalBase;
            signals.push_back({static_cast<std::uint16_t>(code / 16), static_cast<std::uint8_t>(code % 16),
                               message.source, message.data});
            return 0;
        }
        return GkThing::Message(message);
    }

    std::vector<Signal> signals;
};

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        owner = new MenuOwner();
        manager.Add(owner, false);
    }

    // A menu of the table, reporting to the owner; with `focus` it takes the input focus when
    // opened.
    GkPopupMenu& Build(const std::vector<GkMenuItemRecord>& records, bool focus = true)
    {
        tables.push_back(records);
        menus.push_back(std::make_unique<GkPopupMenu>(tables.back().data(), focus));
        menus.back()->SetOwner(owner);
        return *menus.back();
    }

    // Shows the menu at its preferred size with its top-left corner at the point, as an opener
    // does, and runs what that queued.
    void Open(GkPopupMenu& menu, std::int16_t x, std::int16_t y)
    {
        GkRectangle place = menu.GetPreferredSize();
        place.MoveTo(x, y);
        GkMessage resize(&menu, GkMessage::kResize);
        resize.rect = place;
        menu.Message(resize);
        manager.Add(&menu, true);
        Pump();
    }

    // Dispatches the queued messages as the kit's message loop does, until none is left.
    void Pump()
    {
        for (int guard = 0; session.Queue().PendingCount() != 0 && guard < 1000; ++guard) {
            GkMessage message;
            session.Queue().Receive(message);
            manager.Dispatch(&manager, message);
        }
    }

    void Key(std::int16_t code)
    {
        GkMessage key(GkMessage::kKeyDown);
        key.data = code;
        session.Queue().Push(key);
        Pump();
    }

    void Pointer(std::uint16_t type, GkPosition point)
    {
        GkMessage pointer(type);
        pointer.x = point.x;
        pointer.y = point.y;
        session.Queue().Push(pointer);
        Pump();
    }

    static GkPosition Middle(const GkThing* thing)
    {
        const GkRectangle& r = thing->RealRect();
        return {static_cast<std::int16_t>((r.left + r.right) / 2), static_cast<std::int16_t>((r.top + r.bottom) / 2)};
    }

    // A press and a release in the middle of the thing.
    void Click(const GkThing* thing)
    {
        Pointer(GkMessage::kPointerDown, Middle(thing));
        Pointer(GkMessage::kPointerUp, Middle(thing));
    }

    // The menu is one of the presentation manager's top-level things.
    bool IsShown(const GkPopupMenu& menu) const
    {
        return menu.Parent() == &manager && menu.HasStatus(GkThing::kVisible);
    }

    GkPopupMenuItem* Highlighted(GkPopupMenu& menu) { return menu.FindHighlightedItem(); }

    gktest::KitSession session;
    GkPresentationManager& manager = session.Manager();
    MenuOwner* owner = nullptr;
    // Deleted before the session; the tables outlive their menus.
    std::vector<std::vector<GkMenuItemRecord>> tables;
    std::vector<std::unique_ptr<GkPopupMenu>> menus;
};

} // namespace gkmenutest
