#include "ui/UUIWin32/CWinMsgAdapter.h"

#include "framework/MMU/PooledClassDefinition.h"
#include "framework/SYM/CSystemMGR.h"
#include "framework/VER/CVersionInfo.h"
#include "framework/statecharts/FwReactive.h"
#include "framework/statecharts/FwThread.h"
#include "gui_kit/core/GkMessage.h"
#include "gui_kit/core/GkMessageQueue.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/core/GkThing.h"
#include "messaging/MSGI/IMsgChannel.h"
#include "platform/DisplayMemory.h"
#include "platform/EndRequest.h"
#include "platform/MachineRoot.h"
#include "platform/PlatformThread.h"
#include "platform/RegistryStore.h"
#include "ui/UUII/CCmdUUICopyScreen.h"
#include "ui/UUII/CUUIGkMessageQueue.h"
#include "ui/UUII/CUUIWinThread.h"
#include "ui/UUII/IUUIWindowManager.h"
#include "ui/UUIWin32/CGkWinScreen32Bit.h"
#include "ui/UUIWin32/CWindowPosition.h"
#include "ui/UUIWin32/KitMessageTypes.h"
#include "ui/UUIWin32/UUIWin32Trace.h"

namespace UUIWin32 {

namespace {

constexpr std::int32_t kEvUUIWinWindowEvent = 28410;

// The size the window has when the window manager says nothing else.
constexpr int kFallbackWidth = 320;
constexpr int kFallbackHeight = 240;

// The screen of a client area: one row more than it, which the screen never shows.
GkRectangle screenRectangle(int width, int height)
{
    return GkRectangle(0, 0, static_cast<std::int16_t>(width - 1), static_cast<std::int16_t>(height));
}

constexpr float kWheelForward = 1.2F;
constexpr float kWheelBackward = 0.8F;

CWinMsgAdapter* g_current = nullptr;

void traceText(std::int32_t level, const std::string& text)
{
    g_trace.line(level, text.c_str());
}

} // namespace

// One event of the window on its way from the video thread to the UI thread. Pool of 500: a
// burst of mouse moves allocates nothing from the heap.
class evUUIWinWindowEvent : public FwEvent {
    MMU_POOLED_CLASS
    explicit evUUIWinWindowEvent(const platform::WindowEvent& event) : FwEvent(kEvUUIWinWindowEvent), m_event(event) {}
    platform::WindowEvent m_event;
};

MMU_DEFINE_POOLED_CLASS(evUUIWinWindowEvent, 500)

// The adapter's reactive object on the UI thread: the window's events and the copy requests of
// scripts are handled there.
class CWinMsgAdapter::CRelay : public FwReactive {
public:
    CRelay(CWinMsgAdapter* adapter, FwThread* thread) : FwReactive(thread, false), m_adapter(adapter) {}

    std::int32_t handleEvent(FwEvent* event) override
    {
        const std::int16_t id = event->getId();
        if (id == static_cast<std::int16_t>(kEvUUIWinWindowEvent)) {
            m_adapter->onWindowMessage(static_cast<evUUIWinWindowEvent*>(event)->m_event);
            return kConsumed;
        }
        if (id == static_cast<std::int16_t>(UUII::kEvUUICopyScreen)) {
            auto* request = static_cast<UUII::evUUICopyScreen*>(event);
            request->answer(m_adapter->copyScreenToFile(request->getFileName(), request->isWholeWindow()));
            return kConsumed;
        }
        return kNotConsumed;
    }

private:
    CWinMsgAdapter* m_adapter;
};

CWinMsgAdapter::CWinMsgAdapter(WindowOpener opener, platform::RegistryStore* store)
    : m_opener(opener), m_position(std::make_unique<CWindowPosition>(
                            store != nullptr ? *store : platform::RegistryStore::machineStore())),
      m_sender(std::make_unique<PDCI::CMsgPDCPointingStateChanged::CMsgPDCPointingStateChangedSender>()),
      m_relay(std::make_unique<CRelay>(this, FwThread::findByOsThreadId(platform::currentThreadId())))
{
    g_current = this;
    UUII::CCmdUUICopyScreen::setHandler(m_relay.get());
}

CWinMsgAdapter::~CWinMsgAdapter()
{
    g_current = nullptr;
    UUII::CCmdUUICopyScreen::setHandler(nullptr);
    // No event of the window comes after this.
    m_window.reset();
    if (GkThing::GetPresentationManager() == m_presentationManager.get()) {
        GkThing::SetPresentationManager(nullptr);
    }
    m_presentationManager.reset();
    if (GkThing::GetMessageQueue() == m_messageQueue.get()) {
        GkThing::SetMessageQueue(nullptr);
    }
    m_messageQueue.reset();
    if (GkThing::GetScreen() == m_screen.get()) {
        GkThing::SetScreen(nullptr);
    }
    m_screen.reset();
    // What is still queued for the relay is dropped (copy requests answer as failed).
    m_relay.reset();
}

void CWinMsgAdapter::prepareScreen()
{
    UUII::IUUIMGR* manager = UUII::IUUIMGR::getInstance();
    UUII::IUUIWindowManager* windows = manager != nullptr ? manager->getWindowManager() : nullptr;
    if (windows == nullptr) {
        return;
    }
    int width = kFallbackWidth;
    int height = kFallbackHeight;
    windows->getSize(width, height);
    platform::prepareDisplayMemory(L32Screen::FrameBufferBytes(screenRectangle(width, height)));
}

CWinMsgAdapter* CWinMsgAdapter::current()
{
    return g_current;
}

FwReactive* CWinMsgAdapter::getRelay() const
{
    return m_relay.get();
}

UUII::IUUIWindowManager* CWinMsgAdapter::windowManager()
{
    if (UUII::IUUIMGR* manager = UUII::IUUIMGR::getInstance()) {
        return manager->getWindowManager();
    }
    return &m_defaultWindowManager;
}

void CWinMsgAdapter::run(Token token)
{
    UUII::IUUIWindowManager* manager = windowManager();
    int width = kFallbackWidth;
    int height = kFallbackHeight;
    manager->getSize(width, height);

    // The platform does not tell the desktop's size: the window opens at the fallback corner or
    // where it was left.
    platform::MachineWindowOptions options;
    options.width = width;
    options.height = height;
    m_position->place(width, height, 0, 0, options.x, options.y);
    if (const char* title = manager->getTitle()) {
        options.title = title;
    } else if (SYM::CSystemMGR* system = SYM::CSystemMGR::existingInstance()) {
        options.title = system->getVersionInfo().getVersionString();
    } else {
        options.title = kDefaultTitle;
    }
    std::string failure;
    m_window =
        m_opener != nullptr ? m_opener(options, static_cast<platform::WindowEventSink&>(*this), failure) : nullptr;
    if (m_window == nullptr) {
        traceText(TCSI::kTraceWarning, "The machine screen is shown in no window: " + failure);
    }

    const GkRectangle screenRect = screenRectangle(width, height);
    m_screen = std::make_unique<CGkWinScreen32Bit>(screenRect, static_cast<IScreenWindow*>(this));
    GkThing::SetScreen(m_screen.get());
    if (UUII::CUUIWinThread* thread = UUII::CUUIWinThread::existingInstance()) {
        m_messageQueue = std::make_unique<UUII::CUUIGkMessageQueue>(thread);
    } else {
        m_messageQueue = std::make_unique<GkMessageQueue>();
    }
    GkThing::SetMessageQueue(m_messageQueue.get());
    m_presentationManager = std::make_unique<GkPresentationManager>(screenRect);
    GkThing::SetPresentationManager(m_presentationManager.get());

    manager->createUserInterface();
    // The UI thread lets the last reference go at the kit's first Receive: the step is confirmed
    // once the kit's loop runs.
    token = nullptr;
    m_presentationManager->Execute();
}

void CWinMsgAdapter::copyScreenToClipboard()
{
    copyScreenToFile(kClipboardFileName);
}

bool CWinMsgAdapter::copyScreenToFile(const std::string& fileName, bool wholeWindow)
{
    if (m_screen == nullptr) {
        traceText(TCSI::kTraceError, "No screen to copy to " + fileName);
        return false;
    }
    const GkThing* parent = wholeWindow ? nullptr : windowManager()->getScreenParent();
    const GkRectangle rect = parent != nullptr ? parent->RealRect()
                                               : GkRectangle(0, 0, static_cast<std::int16_t>(m_screen->Width() - 1),
                                                             static_cast<std::int16_t>(m_screen->Height() - 1));
    const std::string folder = platform::machinePath(platform::kWorkFolder);
    if (platform::machineRoot().empty()) {
        traceText(TCSI::kTraceError, "No machine root to copy the screen to " + fileName);
        return false;
    }
    platform::createHostFolders(folder);
    const std::string path = folder + "/" + fileName;
    if (!m_screen->copyToFile(rect, path)) {
        traceText(TCSI::kTraceError, "Cannot write the screen to " + path);
        return false;
    }
    return true;
}

void CWinMsgAdapter::onMsgPDCPointingStateChanged(PDCI::CMsgPDCPointingStateChanged* message)
{
    using PDCI::CMsgPDCPointingStateChanged;
    if (m_messageQueue == nullptr) {
        return;
    }
    GkMessage kit;
    kit.x = static_cast<std::int16_t>(message->getPositionX());
    kit.y = static_cast<std::int16_t>(message->getPositionY());
    kit.dx = static_cast<std::int16_t>(message->getDeltaX());
    kit.dy = static_cast<std::int16_t>(message->getDeltaY());
    // Pressed after this message: a press and a release say it themselves; a move carries the
    // device's state as its delivery left it (a press sent after it may be delivered already).
    switch (message->getAction()) {
    case CMsgPDCPointingStateChanged::kReleased:
        kit.type = GkMessage::kPointerUp;
        kit.data = 0;
        m_messageQueue->Push(kit);
        break;
    case CMsgPDCPointingStateChanged::kPressed:
        kit.type = GkMessage::kPointerDown;
        kit.data = 1;
        m_messageQueue->Push(kit);
        break;
    case CMsgPDCPointingStateChanged::kMoved:
        kit.type = GkMessage::kPointerMove;
        kit.data = message->isPressedAfter() ? 1 : 0;
        m_messageQueue->Fold(kit);
        break;
    default:
        break;
    }
}

void CWinMsgAdapter::onWindowEvent(const platform::WindowEvent& event)
{
    auto* posted = new evUUIWinWindowEvent(event);
    if (!m_relay->send(posted)) {
        delete posted;
    }
}

void CWinMsgAdapter::present(const std::uint32_t* pixels, std::int32_t stride, std::int32_t left, std::int32_t top,
                             std::int32_t width, std::int32_t height)
{
    if (m_window != nullptr) {
        m_window->present(pixels, stride, left, top, width, height);
    }
}

IScreenWindow::Kept CWinMsgAdapter::kept() const
{
    return m_window != nullptr ? m_window->kept() : Kept{};
}

void CWinMsgAdapter::setContrast(std::int32_t percent)
{
    if (m_window != nullptr) {
        m_window->setContrast(percent);
    }
}

void CWinMsgAdapter::push(const GkMessage& message)
{
    if (m_messageQueue != nullptr) {
        m_messageQueue->Push(message);
    }
}

GkMessage CWinMsgAdapter::closeMessage() const
{
    return GkMessage(m_presentationManager.get(), GkMessage::kTerminate);
}

void CWinMsgAdapter::sendPointing(std::int32_t action, std::int32_t x, std::int32_t y)
{
    m_sender->send(action, PDCI::CMsgPDCPointingStateChanged::kPrimaryButton, x, y);
}

void CWinMsgAdapter::onWindowMessage(const platform::WindowEvent& event)
{
    using Kind = platform::WindowEvent::Kind;
    switch (event.kind) {
    case Kind::mouseButton:
    case Kind::mouseMove:
        onMouse(event);
        break;
    case Kind::wheel: {
        GkMessage message(kMsgZoomUpdate);
        message.x = static_cast<std::int16_t>(event.x);
        message.y = static_cast<std::int16_t>(event.y);
        message.factor = event.wheelDelta > 0 ? kWheelForward : kWheelBackward;
        push(message);
        break;
    }
    case Kind::keyDown:
    case Kind::keyUp:
        onKey(0, event.kind == Kind::keyDown, event.virtualKey, event.modifiers);
        break;
    case Kind::text:
        onKey(event.character, true, 0, event.modifiers);
        break;
    case Kind::gesture:
        onGesture(event.gesture);
        break;
    case Kind::move:
        m_position->save(event.x, event.y);
        break;
    case Kind::close:
        onClose();
        break;
    case Kind::expose:
        // The window lost what it showed: it is shown the whole display copy again, and the kit
        // gets a draw message for what is still invalid.
        if (m_screen != nullptr) {
            m_screen->showAgain();
        }
        if (m_presentationManager != nullptr) {
            push(GkMessage(m_presentationManager.get(), GkMessage::kDraw));
        }
        break;
    }
}

void CWinMsgAdapter::onMouse(const platform::WindowEvent& event)
{
    using PDCI::CMsgPDCPointingStateChanged;
    if (event.kind == platform::WindowEvent::Kind::mouseMove) {
        if (event.x == m_lastPointerX && event.y == m_lastPointerY) {
            return;
        }
        m_lastPointerX = event.x;
        m_lastPointerY = event.y;
        if (MSGI::IMsgChannel::isReleased()) {
            sendPointing(CMsgPDCPointingStateChanged::kMoved, event.x, event.y);
        }
        return;
    }
    // The left button is the machine's finger; the others do nothing.
    if (event.button != platform::WindowEvent::kLeft || !MSGI::IMsgChannel::isReleased()) {
        return;
    }
    sendPointing(event.pressed ? CMsgPDCPointingStateChanged::kPressed : CMsgPDCPointingStateChanged::kReleased,
                 event.x, event.y);
}

void CWinMsgAdapter::onKey(std::uint32_t character, bool keyDown, std::uint32_t virtualKey, std::uint16_t modifiers)
{
    GkMessage message;
    const CKeyTranslator::Result result = m_keys.translate(character, keyDown, virtualKey, modifiers, message);
    if (result.copyScreen) {
        copyScreenToClipboard();
    }
    if (result.message) {
        push(message);
    }
}

void CWinMsgAdapter::onGesture(const platform::GestureRecord& gesture)
{
    // Touch before the machine is up is dropped, as the mouse is.
    if (!MSGI::IMsgChannel::isReleased()) {
        return;
    }
    const CGestureDecoder::Outcome outcome = m_gestures.decode(gesture);
    if (outcome.push) {
        push(outcome.message);
    }
    for (int i = 0; i < outcome.pointingCount; ++i) {
        sendPointing(outcome.pointingActions[i], outcome.message.x, outcome.message.y);
    }
}

void CWinMsgAdapter::onClose()
{
    // The window is the machine: its close button ends the program in order, as SIGTERM does, and
    // the orderly end closes the window with the rest of the UI. A second click asks nothing more
    // (a second request would end the process at once).
    if (m_endRequested) {
        return;
    }
    if (platform::requestProgramEnd()) {
        m_endRequested = true;
        return;
    }
    // Nobody ends the program (a window of its own, as in tests): the kit hears of the close at
    // once; then the window goes and the kit's loop ends on the close message that follows, as
    // after the desktop's quit.
    if (m_presentationManager != nullptr) {
        m_presentationManager->Message(closeMessage());
    }
    m_window.reset();
    if (m_presentationManager != nullptr) {
        push(closeMessage());
    }
}

} // namespace UUIWin32
