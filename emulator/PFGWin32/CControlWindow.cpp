#include "emulator/PFGWin32/CControlWindow.h"

#include "emulator/PFGWin32/CControlBoard.h"
#include "emulator/PFGWin32/CControlMailbox.h"
#include "emulator/PFGWin32/COperatingItemControl.h"
#include "emulator/PFGWin32/COperatingItemList.h"
#include "emulator/PFGWin32/GuiTrace.h"
#include "platform/PlatformThread.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <future>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <pthread.h>

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

namespace PFGWin32 {

namespace {

constexpr const char* kWindowTitle = "Kvd emulator: operating items";
constexpr float kItemWidth = 150.0f;
constexpr float kEditWidth = 70.0f;
constexpr float kSetWidth = 60.0f;
constexpr float kListWidth = 280.0f;
// Frames come at most every this many milliseconds, however fast values change.
constexpr Uint64 kFrameMs = 16;
// After a change, this many frames: ImGui sizes a window that appears or grows one frame late.
constexpr int kSettleFrames = 2;
// The longest wait for an event while nothing is to be drawn; waking without news draws nothing.
constexpr int kIdleWaitMs = 1000;
// With a driver that cannot wait but has input, SDL's events are looked at this often.
constexpr int kPumpMs = 16;
// A refused entry's note in the item window.
constexpr ImU32 kNoteColour = IM_COL32(0xA0, 0x10, 0x10, 0xFF);

bool sameName(const char* a, const char* b, std::size_t length)
{
    return std::strlen(a) == length && SDL_strncasecmp(a, b, length) == 0;
}

// SDL, its renderer and ImGui with its two backends, made and ended on the window thread.
class CHost {
public:
    ~CHost() { end(); }

    // False, with an Error trace, when the host has no display or no renderer.
    bool begin()
    {
        // The program handles SIGINT and SIGTERM itself.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // Quit even after a failed start: it frees what SDL keeps for this thread.
        m_sdl = true;
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            traceLine(TCSI::kTraceError, std::string("no control window: SDL: ") + SDL_GetError());
            return false;
        }
        // Without a display SDL settles for a driver that draws into memory only: a window there
        // would cost processor time and show nobody anything.
        const char* driver = SDL_GetCurrentVideoDriver();
        if (!mayOpenOn(driver, SDL_GetHint(SDL_HINT_VIDEODRIVER))) {
            traceLine(TCSI::kTraceError, std::string("no control window: no display (SDL fell back to its video driver \"") +
                                             (driver != nullptr ? driver : "none") +
                                             "\", which shows nothing; set DISPLAY or WAYLAND_DISPLAY)");
            return false;
        }
        m_window = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                    CControlWindow::kWidth, CControlWindow::kHeight, SDL_WINDOW_RESIZABLE);
        if (m_window == nullptr) {
            traceLine(TCSI::kTraceError, std::string("no control window: SDL: ") + SDL_GetError());
            return false;
        }
        // The offscreen driver has no screen to accelerate for: its frames are read back.
        const bool offscreen = std::strcmp(SDL_GetCurrentVideoDriver(), "offscreen") == 0;
        if (offscreen) {
            // Nor an OpenGL frame buffer behind the software renderer (it would load Mesa for nothing).
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        } else {
            m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        }
        if (m_renderer == nullptr) {
            m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
        }
        if (m_renderer == nullptr) {
            traceLine(TCSI::kTraceError, std::string("no control window: SDL renderer: ") + SDL_GetError());
            return false;
        }
        IMGUI_CHECKVERSION();
        ImGui::CreateContext();
        m_imgui = true;
        // Positions and visibility live in the registry store, not in ImGui's file.
        ImGui::GetIO().IniFilename = nullptr;
        // Frames come only when something changes: a blinking cursor would stand still half the time.
        ImGui::GetIO().ConfigInputTextCursorBlink = false;
        ImGui::StyleColorsLight();
        ImGui_ImplSDL2_InitForSDLRenderer(m_window);
        ImGui_ImplSDLRenderer_Init(m_renderer);
        return true;
    }

    void end()
    {
        if (m_imgui) {
            ImGui_ImplSDLRenderer_Shutdown();
            ImGui_ImplSDL2_Shutdown();
            ImGui::DestroyContext();
            m_imgui = false;
        }
        if (m_renderer != nullptr) {
            SDL_DestroyRenderer(m_renderer);
            m_renderer = nullptr;
        }
        if (m_window != nullptr) {
            SDL_DestroyWindow(m_window);
            m_window = nullptr;
        }
        if (m_sdl) {
            SDL_Quit();
            m_sdl = false;
        }
    }

    SDL_Renderer* renderer() const { return m_renderer; }

    // The drawing area's size.
    ImVec2 size() const
    {
        int width = CControlWindow::kWidth;
        int height = CControlWindow::kHeight;
        SDL_GetRendererOutputSize(m_renderer, &width, &height);
        return ImVec2(static_cast<float>(width), static_cast<float>(height));
    }

    // Saves what the renderer holds now as a BMP picture; false when that fails.
    bool saveScreenshot(const std::string& path) const
    {
        const ImVec2 area = size();
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(area.x), static_cast<int>(area.y),
                                                              32, SDL_PIXELFORMAT_ARGB8888);
        if (surface == nullptr) {
            return false;
        }
        const bool saved = SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                                                surface->pitch) == 0 &&
                           SDL_SaveBMP(surface, path.c_str()) == 0;
        SDL_FreeSurface(surface);
        return saved;
    }

private:
    bool m_sdl = false;
    bool m_imgui = false;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
};

// Draws the board and hands the user's actions back to it.
class CPainter {
public:
    explicit CPainter(CControlBoard& board) : m_board(board) {}

    // The typed inputs of the test hook: each waits until its item window is drawn with its edit
    // field; then the text goes into the field and Set is pressed.
    // True when the mail had any.
    bool takeTypedInputs(CControlMailbox::Mail& mail)
    {
        const bool any = !mail.typedInputs.empty();
        for (auto& [itemId, text] : mail.typedInputs) {
            m_typed[itemId] = std::move(text);
        }
        mail.typedInputs.clear();
        return any;
    }

    // True when the user's actions changed the board (Set, an edit, a move, a list selection):
    // the next frames show the result.
    bool draw(ImVec2 area)
    {
        m_acted = false;
        for (const auto& [itemId, control] : m_board.getControls()) {
            if (control->isShown()) {
                drawControl(*control);
            }
        }
        drawList(area);
        return m_acted;
    }

private:
    void drawControl(COperatingItemControl& control)
    {
        const Position placed = control.getWindowPosition();
        ImGui::SetNextWindowPos(ImVec2(static_cast<float>(placed.x), static_cast<float>(placed.y)),
                                ImGuiCond_Appearing);
        ImGui::SetNextWindowSizeConstraints(ImVec2(kItemWidth, 0.0f), ImVec2(kItemWidth, 1000.0f));
        const ImGuiWindowFlags flags = ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings |
                                       ImGuiWindowFlags_AlwaysAutoResize;
        if (ImGui::Begin(control.getItemId().c_str(), nullptr, flags)) {
            ImGui::TextUnformatted(control.formatValue());
            if (control.isInputEnabled()) {
                drawInput(control);
            }
            const ImVec2 at = ImGui::GetWindowPos();
            const Position now{static_cast<std::int32_t>(std::lround(at.x)), static_cast<std::int32_t>(std::lround(at.y))};
            // Stored once the drag ends: each store rewrites the registry file.
            if (!(now == control.getWindowPosition()) && !ImGui::IsMouseDown(ImGuiMouseButton_Left)) {
                control.storePosition(now);
                m_acted = true;
            }
            // Over the window and its edit field alike.
            if (!control.getDescription().empty() && ImGui::IsWindowHovered()) {
                ImGui::SetTooltip("%s", control.getDescription().c_str());
            }
        }
        ImGui::End();
    }

    void drawInput(COperatingItemControl& control)
    {
        ImGui::SetNextItemWidth(kEditWidth);
        bool set = ImGui::InputText("##input", control.getInputBuffer(), control.getInputBufferSize(),
                                    ImGuiInputTextFlags_EnterReturnsTrue);
        if (ImGui::IsItemEdited()) {
            control.inputEdited();
            m_acted = true;
        }
        ImGui::SameLine();
        set = ImGui::Button("Set", ImVec2(kSetWidth, 0.0f)) || set;
        if (auto typed = m_typed.find(control.getItemId()); typed != m_typed.end()) {
            control.setInputText(typed->second);
            m_typed.erase(typed);
            set = true;
        }
        if (set) {
            control.applyInput();
            m_acted = true;
        }
        if (!control.getInputNote().empty()) {
            ImGui::PushStyleColor(ImGuiCol_Text, kNoteColour);
            ImGui::TextWrapped("%s", control.getInputNote().c_str());
            ImGui::PopStyleColor();
        }
    }

    void drawList(ImVec2 area)
    {
        ImGui::SetNextWindowPos(ImVec2(area.x - kListWidth, 0.0f), ImGuiCond_Appearing);
        ImGui::SetNextWindowSize(ImVec2(kListWidth, area.y), ImGuiCond_Appearing);
        if (ImGui::Begin(COperatingItemList::kTitle, nullptr,
                         ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings)) {
            COperatingItemList& list = m_board.getList();
            const auto& entries = list.getEntries();
            for (std::size_t i = 0; i < entries.size(); ++i) {
                ImGui::PushID(static_cast<int>(i));
                if (ImGui::Selectable(entries[i].title.c_str(), entries[i].selected)) {
                    const ImGuiIO& io = ImGui::GetIO();
                    list.click(i, io.KeyCtrl    ? COperatingItemList::Click::toggle
                                  : io.KeyShift ? COperatingItemList::Click::range
                                                : COperatingItemList::Click::single);
                    list.applySelection();
                    m_acted = true;
                }
                ImGui::PopID();
            }
        }
        ImGui::End();
    }

    CControlBoard& m_board;
    std::map<std::string, std::string> m_typed;
    bool m_acted = false;
};

// Lets the mailbox's posts end SDL's wait for events, for the life of the object (shorter than
// SDL's: made after SDL starts, ended before it quits).
class CWakeHook {
public:
    CWakeHook(CControlMailbox& mailbox, Uint32 wakeEvent) : m_mailbox(mailbox)
    {
        m_mailbox.setWakeHook([wakeEvent] {
            SDL_Event event{};
            event.type = wakeEvent;
            SDL_PushEvent(&event);
        });
    }
    ~CWakeHook() { m_mailbox.setWakeHook({}); }
    CWakeHook(const CWakeHook&) = delete;
    CWakeHook& operator=(const CWakeHook&) = delete;

private:
    CControlMailbox& m_mailbox;
};

} // namespace

bool mayOpenOn(const char* chosenDriver, const char* requestedDrivers)
{
    if (chosenDriver == nullptr) {
        return false;
    }
    const std::size_t chosenLength = std::strlen(chosenDriver);
    bool showsNothing = false;
    for (const char* drawsIntoMemory : {"offscreen", "dummy", "evdev"}) {
        showsNothing = showsNothing || sameName(drawsIntoMemory, chosenDriver, chosenLength);
    }
    if (!showsNothing) {
        return true;
    }
    // SDL tries the names of the list in turn.
    for (const char* name = requestedDrivers; name != nullptr && *name != '\0';) {
        const char* comma = std::strchr(name, ',');
        const std::size_t length = comma != nullptr ? static_cast<std::size_t>(comma - name) : std::strlen(name);
        if (sameName(chosenDriver, name, length)) {
            return true;
        }
        name = comma != nullptr ? comma + 1 : nullptr;
    }
    return false;
}

EventWait eventWaitFor(const char* driver)
{
    const auto is = [driver](const char* name) { return driver != nullptr && std::strcmp(driver, name) == 0; };
    if (is("x11") || is("wayland")) {
        return EventWait::inDriver;
    }
    return is("offscreen") || is("dummy") ? EventWait::mailbox : EventWait::pumping;
}

CControlWindow::CControlWindow(platform::RegistryStore& store, CControlMailbox& mailbox)
    : m_store(store), m_mailbox(mailbox)
{
}

CControlWindow::~CControlWindow()
{
    stop();
}

std::uint32_t CControlWindow::start()
{
    std::promise<std::uint32_t> started;
    std::future<std::uint32_t> threadId = started.get_future();
    // The promise goes with the thread, so that nothing it still touches after set_value is gone.
    m_thread = std::thread([this, started = std::move(started)]() mutable {
        // So that the window's share shows apart in top and /proc.
        ::pthread_setname_np(::pthread_self(), "control-window");
        started.set_value(platform::currentThreadId());
        run();
    });
    return threadId.get();
}

void CControlWindow::stop()
{
    if (!m_thread.joinable()) {
        return;
    }
    m_mailbox.requestQuit();
    m_thread.join();
}

void CControlWindow::run()
{
    CHost host;
    if (!host.begin()) {
        return;
    }
    // x11 and wayland sleep in SDL's wait until input comes or the mailbox pushes its wake event;
    // the other drivers would look every millisecond there, so with them the thread sleeps on the
    // mailbox, and looks at SDL's events every kPumpMs where input can come.
    const EventWait waiting = eventWaitFor(SDL_GetCurrentVideoDriver());
    Uint32 wakeEvent = SDL_RegisterEvents(1);
    if (wakeEvent == static_cast<Uint32>(-1)) {
        wakeEvent = SDL_USEREVENT;
    }
    const CWakeHook wakeHook(m_mailbox, wakeEvent);

    const ImVec2 area = host.size();
    CControlBoard board(m_store, static_cast<std::int32_t>(area.y));
    CPainter painter(board);
    int framesOwed = kSettleFrames;
    std::uint64_t framesDrawn = 0;
    Uint64 lastFrame = 0;
    std::vector<std::pair<std::string, std::promise<bool>>> screenshots;
    std::vector<std::promise<std::uint64_t>> idleReports;
    bool closed = false;
    while (true) {
        // Not before the next frame is due when one is owed; else until something happens.
        int timeout = kIdleWaitMs;
        if (framesOwed > 0) {
            const Uint64 since = SDL_GetTicks64() - lastFrame;
            timeout = since >= kFrameMs ? 0 : static_cast<int>(kFrameMs - since);
        }
        SDL_Event event;
        bool woken = false;
        if (waiting == EventWait::inDriver) {
            woken = SDL_WaitEventTimeout(&event, timeout) != 0;
        } else if (timeout > 0) {
            m_mailbox.waitForNews(
                std::chrono::milliseconds(waiting == EventWait::pumping ? std::min(timeout, kPumpMs) : timeout));
        }
        while (woken || SDL_PollEvent(&event) != 0) {
            woken = false;
            if (event.type == wakeEvent) {
                continue; // the mailbox's news, taken below
            }
            ImGui_ImplSDL2_ProcessEvent(&event);
            closed = closed || event.type == SDL_QUIT;
            framesOwed = kSettleFrames;
        }

        CControlMailbox::Mail mail = m_mailbox.take();
        if (board.take(mail)) {
            framesOwed = kSettleFrames;
        }
        if (painter.takeTypedInputs(mail)) {
            framesOwed = std::max(framesOwed, 1);
        }
        for (auto& screenshot : mail.screenshots) {
            screenshots.push_back(std::move(screenshot));
            framesOwed = std::max(framesOwed, 1);
        }
        for (auto& report : mail.idleReports) {
            idleReports.push_back(std::move(report));
        }
        if (closed || m_mailbox.isQuitRequested()) {
            break;
        }
        if (framesOwed == 0) {
            for (auto& report : idleReports) {
                report.set_value(framesDrawn);
            }
            idleReports.clear();
            continue;
        }
        if (SDL_GetTicks64() - lastFrame < kFrameMs) {
            continue;
        }

        lastFrame = SDL_GetTicks64();
        --framesOwed;
        ++framesDrawn;
        ImGui_ImplSDLRenderer_NewFrame();
        ImGui_ImplSDL2_NewFrame();
        ImGui::NewFrame();
        if (painter.draw(host.size())) {
            framesOwed = kSettleFrames;
        }
        ImGui::Render();
        SDL_SetRenderDrawColor(host.renderer(), 0xD4, 0xD0, 0xC8, 0xFF);
        SDL_RenderClear(host.renderer());
        ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
        for (auto& [path, result] : screenshots) {
            result.set_value(host.saveScreenshot(path));
        }
        screenshots.clear();
        SDL_RenderPresent(host.renderer());
    }
    // Nobody waits in vain for a window that has ended.
    for (auto& [path, result] : screenshots) {
        result.set_value(false);
    }
    for (auto& report : idleReports) {
        report.set_value(framesDrawn);
    }
    if (closed) {
        traceLine(TCSI::kTraceInfo, "the control window was closed");
    }
}

} // namespace PFGWin32
