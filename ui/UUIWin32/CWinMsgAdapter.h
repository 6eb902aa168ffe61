#pragma once
// The desktop window of the machine screen and the GUI kit's global objects, run on the UI thread
// as its window loop. The adapter opens the window through the platform's video thread, makes the
// window screen, the kit's queue and the presentation manager, lets the window manager build the
// UI and runs the kit's main loop. What the user does to the window comes from the video thread
// as window events, which the adapter posts to the UI thread; there the window procedure turns
// them into kit messages (wheel, keys, gestures, draw, close) or into the machine's pointing-device
// messages (mouse and one-finger pan), whose every delivery the adapter's receiver turns into kit
// pointer messages. The window's corner is kept in the registry; Ctrl+C writes the screen parent's
// picture to the machine root's work/screen.png (the stand-in of the desktop clipboard).
// Thread: the UI thread (construction included), except onWindowEvent (the video thread). Owned
// by the UI thread from startWinLoop on, which deletes it when run has returned. One adapter at a
// time.
#include "io/PDCI/CMsgPDCPointingStateChanged.h"
#include "platform/MachineWindow.h"
#include "platform/WindowEvent.h"
#include "ui/UUII/IUUIWinMsgAdapter.h"
#include "ui/UUII/IUUIMGR.h"
#include "ui/UUIWin32/CGestureDecoder.h"
#include "ui/UUIWin32/CKeyTranslator.h"
#include "ui/UUIWin32/IScreenWindow.h"

#include <cstdint>
#include <memory>
#include <string>

class FwEvent;
class FwReactive;
class GkMessageQueue;
class GkPresentationManager;
struct GkMessage;

namespace platform {
class RegistryStore;
}

namespace UUII {
class IUUIWindowManager;
}

namespace UUIWin32 {

class CGkWinScreen32Bit;
class CWindowPosition;

class CWinMsgAdapter : public UUII::IUUIWinMsgAdapter,
                       public PDCI::CMsgPDCPointingStateChanged::CMsgPDCPointingStateChangedReceiver,
                       private platform::WindowEventSink,
                       private IScreenWindow {
public:
    // Opens the window that shows the screen, sending its events to the sink; null, with the
    // reason in `failure`, when none can open. Closing is the result's destruction.
    using WindowOpener = std::unique_ptr<IScreenWindow> (*)(const platform::MachineWindowOptions& options,
                                                            platform::WindowEventSink& sink, std::string& failure);
    // The platform's machine window.
    static std::unique_ptr<IScreenWindow> openMachineWindow(const platform::MachineWindowOptions& options,
                                                            platform::WindowEventSink& sink, std::string& failure);

    // The window's default title, without a window manager's or the system's version.
    static constexpr const char* kDefaultTitle = "UUIWin";
    // The clipboard stand-in's file in the machine root's work folder.
    static constexpr const char* kClipboardFileName = "screen.png";

    // The store keeps the window's corner (null: the machine root's registry); borrowed.
    explicit CWinMsgAdapter(WindowOpener opener = &openMachineWindow, platform::RegistryStore* store = nullptr);
    ~CWinMsgAdapter() override;

    CWinMsgAdapter(const CWinMsgAdapter&) = delete;
    CWinMsgAdapter& operator=(const CWinMsgAdapter&) = delete;

    // The adapter that exists, or null. UI thread.
    static CWinMsgAdapter* current();
    // Has the display memory of the screen that the window loop will make, at the window
    // manager's size, committed ahead (nothing without the UI platform manager). Any thread.
    static void prepareScreen();

    // The window loop: window, screen, queue, presentation manager, the window manager's UI, then
    // the kit's main loop until it ends.
    void run(Token token) override;
    // Writes the screen parent's picture to work/screen.png.
    void copyScreenToClipboard() override;
    // Writes the screen parent's picture to the file of that name in the machine root's work
    // folder; false (with an Error trace) when there is no screen yet or the file cannot be
    // written. The name is the caller's to check. With wholeWindow, the whole screen instead.
    bool copyScreenToFile(const std::string& fileName, bool wholeWindow = false);

    // Every delivered pointing-device message becomes a kit pointer message: press 10, release 11
    // (pushed), move 9 (folded).
    void onMsgPDCPointingStateChanged(PDCI::CMsgPDCPointingStateChanged* message) override;

    // The window procedure: one event of the window, on the UI thread.
    void onWindowMessage(const platform::WindowEvent& event);

    // The UI thread's reactive object through which the window's events and other requests for the
    // adapter reach the UI thread; it lives as long as the adapter.
    FwReactive* getRelay() const;

    // What run made; null before and when it could not be made.
    CGkWinScreen32Bit* getScreen() const { return m_screen.get(); }
    GkPresentationManager* getPresentationManager() const { return m_presentationManager.get(); }
    GkMessageQueue* getMessageQueue() const { return m_messageQueue.get(); }
    // A window is open.
    bool hasWindow() const { return m_window != nullptr; }

private:
    class CRelay;

    // Video thread: the event goes to the UI thread.
    void onWindowEvent(const platform::WindowEvent& event) override;
    // The screen shows its display copy in the window.
    void present(const std::uint32_t* pixels, std::int32_t stride, std::int32_t left, std::int32_t top,
                 std::int32_t width, std::int32_t height) override;
    Kept kept() const override;
    void setContrast(std::int32_t percent) override;

    UUII::IUUIWindowManager* windowManager();
    void push(const GkMessage& message);
    // The close message (21) for the presentation manager, without source.
    GkMessage closeMessage() const;
    void sendPointing(std::int32_t action, std::int32_t x, std::int32_t y);
    void onMouse(const platform::WindowEvent& event);
    void onKey(std::uint32_t character, bool keyDown, std::uint32_t virtualKey, std::uint16_t modifiers);
    void onGesture(const platform::GestureRecord& gesture);
    void onClose();

    WindowOpener m_opener;
    std::unique_ptr<CWindowPosition> m_position;
    // Made at construction, on the UI thread: the pointing messages go out from there.
    std::unique_ptr<PDCI::CMsgPDCPointingStateChanged::CMsgPDCPointingStateChangedSender> m_sender;
    std::unique_ptr<CRelay> m_relay;
    // Deleted in reverse order: the window closes (no more events) before the screen goes.
    std::unique_ptr<CGkWinScreen32Bit> m_screen;
    std::unique_ptr<GkMessageQueue> m_messageQueue;
    std::unique_ptr<GkPresentationManager> m_presentationManager;
    std::unique_ptr<IScreenWindow> m_window;
    // Used when no UI manager is installed (tests, a program without one).
    UUII::IUUIMGR::CDefaultWindowManager m_defaultWindowManager;

    // The window's close button has asked the program to end (UI thread).
    bool m_endRequested = false;
    // The window procedure's input state.
    std::int32_t m_lastPointerX = 0;
    std::int32_t m_lastPointerY = 0;
    CKeyTranslator m_keys;
    CGestureDecoder m_gestures;
};

} // namespace UUIWin32
