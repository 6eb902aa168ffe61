#pragma once
// For the tests of generated screens: a headless kit on the test thread with a manual tick (the
// kit's 50 ms timer ticks are pushed by the test), touches at screen points as the pointing device
// gives them, the drawn screen as a picture, and its exact comparison with a reference picture
// beside the tests (ui/UICTalix0/tests/reference/<window>-<screen>.png) through
// gktest::MatchesReference, after the audit of the texts it shows. Bus messages and parameter
// change requests are recorded with uicutiltest::BusRecorder and uicutiltest's change-request
// recorder.
// Thread: the test thread. One kit at a time (the kit's objects are process-wide).
#include "gui_kit/testsupport/GkKitSession.h"
#include "gui_kit/testsupport/GkPng.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace screentest {

class ScreenKit {
public:
    // The kit's screen of the machine screen's size, or of the size given.
    ScreenKit() = default;
    ScreenKit(std::int16_t width, std::int16_t height) : m_kit(width, height) {}

    gktest::KitSession& session() { return m_kit; }
    // The kit's loop until its queue is empty, then the deferred redraw, as the UI thread does
    // before it waits.
    void run();
    // A press and a release at the screen point, each handled before the next.
    void touch(std::int16_t x, std::int16_t y);
    void press(std::int16_t x, std::int16_t y);
    void release(std::int16_t x, std::int16_t y);
    // The pen moved to the screen point while it is down (a drag).
    void move(std::int16_t x, std::int16_t y);
    // Kit timer ticks, each followed by the loop.
    void ticks(int count);
    // The whole screen drawn afresh, as shown.
    gktest::Picture picture();

private:
    void pointer(std::uint16_t type, std::int16_t x, std::int16_t y);
    gktest::KitSession m_kit;
};

// The member names of a ZIP archive, read from its central directory; empty when it is unreadable.
std::set<std::string> zipMemberNames(const std::string& path);
// The pictures that the picture lookup finds for English in the factory data set: the members of
// ui_graphics.zip and of ui_language_english.zip (the pictures that carry a word, which every
// language archive holds in its own language).
std::set<std::string> factoryPictures();
// Every member of a ZIP archive with its bytes (stored or deflated members); empty when it is
// unreadable, and a member that does not inflate is left out.
std::map<std::string, std::string> zipMembers(const std::string& path);

// The picture against the reference "<name>.png" of ui/UICTalix0/tests/reference/, once the texts
// it shows have passed their audit (a defect that TextAuditKnown.inc does not list fails, and
// leaves the drawn picture as a mismatch does). With KVD_SCREENS_DIR set (`make screens`) the
// picture is also written there as "<name>.png".
::testing::AssertionResult matchesScreen(const gktest::Picture& picture, const std::string& name);

} // namespace screentest
