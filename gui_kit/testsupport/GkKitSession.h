#pragma once
// A headless GUI kit for tests, set up as the window adapter sets up the real one: a 480 x 272
// L32Screen (or one of the size given, as a window manager of another size makes it), the in-process message queue and a presentation manager covering the screen,
// published through GkThing in that order; the destructor unpublishes and deletes them in the
// reverse order. No window opens: the screen's display copy is what a window would show.
// Thread: the test thread. One session at a time, as the kit's objects are process-wide.
#include "gui_kit/testsupport/GkPng.h"

#include <cstdint>
#include <memory>
#include <vector>

class GkMessageQueue;
class GkPresentationManager;
class L32Screen;

namespace gktest {

class TextNotingScreen;
struct TextDefect;

class KitSession {
public:
    static constexpr std::int16_t kWidth = 480;
    static constexpr std::int16_t kHeight = 272;

    explicit KitSession(std::int16_t width = kWidth, std::int16_t height = kHeight);
    ~KitSession();

    KitSession(const KitSession&) = delete;
    KitSession& operator=(const KitSession&) = delete;

    L32Screen& Screen() const { return *m_screen; }
    GkMessageQueue& Queue() const { return *m_queue; }
    GkPresentationManager& Manager() const { return *m_manager; }
    // The screen's display copy.
    Picture Shown() const;
    // What is wrong with the texts that the picture of this session's screen shows: cut, covered,
    // or too little contrast (GkTextAudit.h).
    std::vector<TextDefect> AuditTexts(const Picture& shown) const;
    // The session alive now, or null.
    static KitSession* Current() { return s_current; }

private:
    std::unique_ptr<L32Screen> m_screen;
    std::unique_ptr<GkMessageQueue> m_queue;
    std::unique_ptr<GkPresentationManager> m_manager;
    TextNotingScreen* m_texts = nullptr;
    static KitSession* s_current;
};

} // namespace gktest
