/*
 * Runs one SDL window with its own ImGui context as a client of the video thread. open attaches
 * the client and close detaches it; Impl's callbacks create the window, give its events to ImGui
 * before telling the owner, and pass the owner its turn in service. Within that turn the order is
 * beginFrame, ImGui's own calls, endFrame, then readPixels or show. These calls rely on service
 * having made the context current.
 */
#include "platform/ImGuiWindow.h"

#include "platform/VideoThread.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

namespace platform {

struct ImGuiWindow::Impl final : VideoClient {
    Impl(const std::string& title, std::int32_t width, std::int32_t height, ImGuiWindowOwner& owner)
        : m_title(title), m_width(width), m_height(height), m_owner(owner)
    {
    }

    bool begin(std::string& failure) override
    {
        m_window = SDL_CreateWindow(m_title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, m_width,
                                    m_height, SDL_WINDOW_RESIZABLE);
        if (m_window == nullptr) {
            failure = std::string("SDL: ") + SDL_GetError();
            return false;
        }
        m_windowId = SDL_GetWindowID(m_window);
        m_renderer = VideoThread::createRenderer(m_window);
        if (m_renderer == nullptr) {
            failure = std::string("SDL renderer: ") + SDL_GetError();
            // The SDL reason is copied before end, whose own SDL calls could replace it. The
            // context is still null, so only the window is left to destroy.
            end();
            return false;
        }
        IMGUI_CHECKVERSION();
        m_context = ImGui::CreateContext();
        ImGui::SetCurrentContext(m_context);
        // The owner keeps its own settings.
        ImGui::GetIO().IniFilename = nullptr;
        // Frames come only when something changes: a blinking cursor would stand still half the time.
        ImGui::GetIO().ConfigInputTextCursorBlink = false;
        ImGui::StyleColorsLight();
        ImGui_ImplSDL2_InitForSDLRenderer(m_window);
        ImGui_ImplSDLRenderer_Init(m_renderer);
        return true;
    }

    void onEvent(const SDL_Event& event) override
    {
        if (m_window == nullptr) {
            return;
        }
        const std::uint32_t window = windowIdOf(event);
        if (window != m_windowId) {
            return;
        }
        // The window is torn down before the owner hears of it, and nothing here is touched after
        // onClosed.
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) {
            end();
            m_owner.onClosed();
            return;
        }
        // ImGui's calls act on whichever context is current, and another window's turn may have
        // changed it.
        ImGui::SetCurrentContext(m_context);
        ImGui_ImplSDL2_ProcessEvent(&event);
        m_owner.onInput();
    }

    bool ownsWindow(std::uint32_t windowId) const override { return m_window != nullptr && windowId == m_windowId; }

    int service() override
    {
        if (m_window == nullptr) {
            return -1;
        }
        ImGui::SetCurrentContext(m_context);
        return m_owner.service(*m_outer);
    }

    void end() override
    {
        // Null when begin got no renderer or end has already run. The backends keep their data in
        // the context, so they shut down before it is destroyed, and before the renderer they draw
        // with.
        if (m_context != nullptr) {
            ImGui::SetCurrentContext(m_context);
            ImGui_ImplSDLRenderer_Shutdown();
            ImGui_ImplSDL2_Shutdown();
            ImGui::DestroyContext(m_context);
            m_context = nullptr;
        }
        VideoThread::destroyWindow(m_window, m_renderer);
    }

    const std::string m_title;
    const std::int32_t m_width;
    const std::int32_t m_height;
    ImGuiWindowOwner& m_owner;
    // Set by the ImGuiWindow constructor, before open attaches the client, because service
    // dereferences it unchecked.
    ImGuiWindow* m_outer = nullptr;
    // Video thread only.
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    ImGuiContext* m_context = nullptr;
    std::uint32_t m_windowId = 0;
};

std::unique_ptr<ImGuiWindow> ImGuiWindow::open(const std::string& title, std::int32_t width, std::int32_t height,
                                               ImGuiWindowOwner& owner, std::string& failure)
{
    // The constructor is private, so std::make_unique cannot reach it. After a refused attach the
    // destructor still runs close, and so detach.
    std::unique_ptr<ImGuiWindow> window(new ImGuiWindow(std::make_unique<Impl>(title, width, height, owner)));
    if (!VideoThread::attach(*window->m_impl, failure)) {
        return nullptr;
    }
    return window;
}

ImGuiWindow::ImGuiWindow(std::unique_ptr<Impl> impl) : m_impl(std::move(impl))
{
    m_impl->m_outer = this;
}

ImGuiWindow::~ImGuiWindow()
{
    close();
}

void ImGuiWindow::close()
{
    VideoThread::detach(*m_impl);
}

void ImGuiWindow::wake()
{
    VideoThread::wake();
}

float ImGuiWindow::areaWidth() const
{
    // The requested size remains the answer when SDL cannot report the output size.
    int width = m_impl->m_width;
    int height = m_impl->m_height;
    SDL_GetRendererOutputSize(m_impl->m_renderer, &width, &height);
    return static_cast<float>(width);
}

float ImGuiWindow::areaHeight() const
{
    int width = m_impl->m_width;
    int height = m_impl->m_height;
    SDL_GetRendererOutputSize(m_impl->m_renderer, &width, &height);
    return static_cast<float>(height);
}

void ImGuiWindow::beginFrame()
{
    // Both backends go first: ImGui::NewFrame reads the display size and elapsed time that they
    // set.
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
}

void ImGuiWindow::endFrame(std::uint32_t background)
{
    ImGui::Render();
    // Each cast keeps the low eight bits: 0x00336699 gives red 0x33, green 0x66 and blue 0x99.
    SDL_SetRenderDrawColor(m_impl->m_renderer, static_cast<Uint8>(background >> 16),
                           static_cast<Uint8>(background >> 8), static_cast<Uint8>(background), 0xFF);
    SDL_RenderClear(m_impl->m_renderer);
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
}

bool ImGuiWindow::readPixels(std::vector<std::uint32_t>& pixels, std::int32_t& width, std::int32_t& height) const
{
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(m_impl->m_renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        return false;
    }
    pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0u);
    // The row length is in bytes, four per pixel. Read before show, since presenting leaves the
    // back buffer undefined. On failure here pixels is already resized, but width and height are
    // unchanged.
    if (SDL_RenderReadPixels(m_impl->m_renderer, nullptr, SDL_PIXELFORMAT_RGB888, pixels.data(), w * 4) != 0) {
        return false;
    }
    for (std::uint32_t& pixel : pixels) {
        // The format leaves the top byte unused, so it is cleared: 0xFF336699 becomes 0x00336699.
        pixel &= 0xFFFFFFu;
    }
    width = w;
    height = h;
    return true;
}

void ImGuiWindow::show()
{
    SDL_RenderPresent(m_impl->m_renderer);
}

} // namespace platform
