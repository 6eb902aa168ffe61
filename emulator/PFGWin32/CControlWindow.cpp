#include "emulator/PFGWin32/CControlWindow.h"

#include "emulator/PFGWin32/CControlBoard.h"
#include "emulator/PFGWin32/CControlMailbox.h"
#include "emulator/PFGWin32/COperatingItemControl.h"
#include "emulator/PFGWin32/COperatingItemList.h"
#include "emulator/PFGWin32/GuiTrace.h"
#include "platform/PlatformThread.h"

#include <cmath>
#include <cstring>
#include <future>
#include <map>
#include <string>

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
// A frame at least every this many milliseconds, sooner when the user acts.
constexpr int kFrameMs = 16;

// SDL, its renderer and ImGui with its two backends, made and ended on the window thread.
class CHost {
public:
    ~CHost() { end(); }

    // False, with an Error trace, when the host has no display or no renderer.
    bool begin()
    {
        // The program handles SIGINT and SIGTERM itself.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            traceLine(TCSI::kTraceError, std::string("no control window: SDL: ") + SDL_GetError());
            return false;
        }
        m_sdl = true;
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
    void takeTypedInputs(CControlMailbox::Mail& mail)
    {
        for (auto& [itemId, text] : mail.typedInputs) {
            m_typed[itemId] = std::move(text);
        }
        mail.typedInputs.clear();
    }

    void draw(ImVec2 area)
    {
        for (const auto& [itemId, control] : m_board.getControls()) {
            if (control->isShown()) {
                drawControl(*control);
            }
        }
        drawList(area);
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
        ImGui::SameLine();
        set = ImGui::Button("Set", ImVec2(kSetWidth, 0.0f)) || set;
        if (auto typed = m_typed.find(control.getItemId()); typed != m_typed.end()) {
            control.setInputText(typed->second);
            m_typed.erase(typed);
            set = true;
        }
        if (set) {
            control.applyInput();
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
                }
                ImGui::PopID();
            }
        }
        ImGui::End();
    }

    CControlBoard& m_board;
    std::map<std::string, std::string> m_typed;
};

} // namespace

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
    const ImVec2 area = host.size();
    CControlBoard board(m_store, static_cast<std::int32_t>(area.y));
    CPainter painter(board);
    bool closed = false;
    while (!closed && !m_mailbox.isQuitRequested()) {
        CControlMailbox::Mail mail = m_mailbox.take();
        board.take(mail);
        painter.takeTypedInputs(mail);

        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            ImGui_ImplSDL2_ProcessEvent(&event);
            closed = closed || event.type == SDL_QUIT;
        }
        ImGui_ImplSDLRenderer_NewFrame();
        ImGui_ImplSDL2_NewFrame();
        ImGui::NewFrame();
        painter.draw(host.size());
        ImGui::Render();
        SDL_SetRenderDrawColor(host.renderer(), 0xD4, 0xD0, 0xC8, 0xFF);
        SDL_RenderClear(host.renderer());
        ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
        for (auto& [path, result] : mail.screenshots) {
            result.set_value(host.saveScreenshot(path));
        }
        SDL_RenderPresent(host.renderer());
        SDL_WaitEventTimeout(nullptr, kFrameMs);
    }
    if (closed) {
        traceLine(TCSI::kTraceInfo, "the control window was closed");
    }
}

} // namespace PFGWin32
