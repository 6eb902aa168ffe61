#pragma once
// The kit message: what the UI thread's queue carries to the presentation manager and what
// things pass to one another. Which fields a message uses depends on its type; a new message
// starts with every field cleared.
// Thread: UI thread. Copied by value into and out of the queue.
#include "gui_kit/core/GkRectangle.h"

#include <cstdint>

class GkThing;

struct GkMessage {
    // The kit's message types.
    enum Type : std::uint16_t {
        kAdd = 1,
        kRemove = 2,
        kDestroy = 3,
        kResize = 4,
        kClose = 6,
        kHide = 7,
        kShow = 8,
        kPointerMove = 9,
        kPointerDown = 10,
        kPointerUp = 11,
        kDraw = 14,
        kCurrent = 15,
        kNotCurrent = 16,
        kGotFocus = 17,
        kLostFocus = 18,
        kPointerEntered = 19,
        kPointerLeft = 20,
        kTerminate = 21,
        kParentResized = 24,
        kTimer = 31,
        kKeyDown = 32,
        kKeyUp = 33,
        kReassignFocus = 41,
        kSignalBase = 128, // signal n of the thing with id i: 128 + 16 i + n
    };
    // Key codes of the keys without a character, in the data word of key messages; typed
    // characters keep their own codes below them.
    enum KeyCode : std::int16_t {
        kKeyDelete = 600,
        kKeyInsert = 601,
        kKeyHome = 602,
        kKeyEnd = 603,
        kKeyPageUp = 604,
        kKeyPageDown = 605,
        kKeyArrowUp = 606,
        kKeyArrowDown = 607,
        kKeyArrowLeft = 608,
        kKeyArrowRight = 609,
        kKeyAlt = 610,
        kKeyCtrl = 611,
        kKeyShift = 612,
        kKeyCapsLock = 613,
        kKeyNumLock = 614,
        kKeyScrollLock = 615,
        kKeyF1 = 650, // F2 to F12 follow
    };
    // Key flags of key messages.
    static constexpr std::uint32_t kShiftKeys = 0x03;
    static constexpr std::uint32_t kControlKey = 0x04;

    std::uint16_t type = 0;
    // Key code, signal or timer id, key-state flags; the wheel and gesture messages carry a
    // factor in the same 32 bits.
    union {
        std::int16_t data;
        float factor;
    };
    std::int16_t x = 0;
    std::int16_t y = 0;
    GkThing* target = nullptr;
    // The sender; the thing of the add, remove and destroy messages.
    GkThing* source = nullptr;
    void* link = nullptr;
    union {
        GkRectangle rect; // resize
        std::int32_t value;
        GkThing* thing;
    };
    std::uint32_t keyFlags = 0;
    std::int16_t dx = 0;
    std::int16_t dy = 0;

    GkMessage() : factor(0.0F), rect(0, 0, 0, 0) {}
    explicit GkMessage(std::uint16_t messageType) : GkMessage() { type = messageType; }
    GkMessage(GkThing* messageTarget, std::uint16_t messageType) : GkMessage(messageType) { target = messageTarget; }
};
