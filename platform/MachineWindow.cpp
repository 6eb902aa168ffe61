#include "platform/MachineWindow.h"

#include "platform/SdlEventTranslator.h"
#include "platform/VideoThread.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include <SDL.h>

namespace platform {

namespace {

constexpr std::int32_t kLargestSide = 4096;

// A rectangle of pixels, right and bottom exclusive; empty when right <= left or bottom <= top.
struct Area {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    bool empty() const { return right <= left || bottom <= top; }
    void add(const Area& other)
    {
        if (empty()) {
            *this = other;
            return;
        }
        left = std::min(left, other.left);
        top = std::min(top, other.top);
        right = std::max(right, other.right);
        bottom = std::max(bottom, other.bottom);
    }
};

} // namespace

// The window's side on the video thread, and the display copy it shares with the owner's thread.
struct MachineWindow::Impl final : VideoClient, WindowEventSink {
    Impl(const MachineWindowOptions& options, WindowEventSink& sink)
        : m_options(options),
          m_sink(sink),
          m_translator(*this),
          m_display(static_cast<std::size_t>(options.width) * static_cast<std::size_t>(options.height), 0u)
    {
    }

    bool begin(std::string& failure) override
    {
        // Hidden until it stands where it belongs: SDL places the client area, the owner gives
        // the outer corner.
        m_window = SDL_CreateWindow(m_options.title.c_str(), m_options.x, m_options.y, m_options.width,
                                    m_options.height, SDL_WINDOW_HIDDEN);
        if (m_window == nullptr) {
            failure = std::string("SDL: ") + SDL_GetError();
            return false;
        }
        m_windowId = SDL_GetWindowID(m_window);
        m_renderer = VideoThread::createRenderer(m_window);
        if (m_renderer != nullptr) {
            m_texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                          m_options.width, m_options.height);
        }
        if (m_texture == nullptr) {
            failure = std::string("SDL renderer: ") + SDL_GetError();
            end();
            return false;
        }
        SDL_UpdateTexture(m_texture, nullptr, m_display.data(), m_options.width * 4);
        SDL_ShowWindow(m_window);
        placeFrame();
        render();
        return true;
    }

    void onEvent(const SDL_Event& event) override
    {
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_MOVED) {
            // The frame is known once the window manager has put one round the window.
            placeFrame();
        }
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
            m_redraw = true;
        }
        m_translator.translate(event);
    }

    bool ownsWindow(std::uint32_t windowId) const override { return windowId == m_windowId; }

    int service() override
    {
        if (upload() || m_redraw) {
            render();
        }
        return -1;
    }

    void end() override
    {
        if (m_texture != nullptr) {
            SDL_DestroyTexture(m_texture);
            m_texture = nullptr;
        }
        if (m_renderer != nullptr) {
            SDL_DestroyRenderer(m_renderer);
            m_renderer = nullptr;
        }
        if (m_window != nullptr) {
            SDL_DestroyWindow(m_window);
            m_window = nullptr;
        }
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_open = false;
    }

    // The translator's events: a move keeps the position for outerPosition, then all go to the owner's sink.
    void onWindowEvent(const WindowEvent& event) override
    {
        if (event.kind == WindowEvent::Kind::move) {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_x = event.x;
            m_y = event.y;
        }
        m_sink.onWindowEvent(event);
    }

    // Video thread: the frame's width as the window manager drew it, and the outer corner.
    void placeFrame()
    {
        int top = 0;
        int left = 0;
        if (SDL_GetWindowBordersSize(m_window, &top, &left, nullptr, nullptr) != 0) {
            top = 0;
            left = 0;
        }
        int x = 0;
        int y = 0;
        SDL_GetWindowPosition(m_window, &x, &y);
        if (!m_placed) {
            // Once: the client area goes inside the frame whose corner the owner asked for.
            m_placed = true;
            if (x != m_options.x + left || y != m_options.y + top) {
                SDL_SetWindowPosition(m_window, m_options.x + left, m_options.y + top);
                SDL_GetWindowPosition(m_window, &x, &y);
            }
        }
        m_translator.setGeometry(m_options.width, m_options.height, left, top);
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_x = x - left;
        m_y = y - top;
    }

    // Video thread: the display copy's changed area into the texture; true when there was one.
    bool upload()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_pending.empty()) {
            return false;
        }
        const SDL_Rect rect{m_pending.left, m_pending.top, m_pending.right - m_pending.left,
                            m_pending.bottom - m_pending.top};
        const std::uint32_t* first =
            m_display.data() + static_cast<std::size_t>(m_pending.top) * static_cast<std::size_t>(m_options.width) +
            static_cast<std::size_t>(m_pending.left);
        SDL_UpdateTexture(m_texture, &rect, first, m_options.width * 4);
        m_pending = Area{};
        return true;
    }

    void render()
    {
        m_redraw = false;
        SDL_RenderCopy(m_renderer, m_texture, nullptr, nullptr);
        SDL_RenderPresent(m_renderer);
    }

    const MachineWindowOptions m_options;
    WindowEventSink& m_sink;
    // Video thread only.
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_texture = nullptr;
    std::uint32_t m_windowId = 0;
    bool m_placed = false;
    bool m_redraw = false;
    SdlEventTranslator m_translator;

    // Guards what follows: the owner's thread writes the display copy, the video thread reads it.
    mutable std::mutex m_mutex;
    std::vector<std::uint32_t> m_display;
    Area m_pending;
    std::int32_t m_x = 0;
    std::int32_t m_y = 0;
    bool m_open = true;
};

std::unique_ptr<MachineWindow> MachineWindow::open(const MachineWindowOptions& options, WindowEventSink& sink,
                                                   std::string& failure)
{
    if (options.width < 1 || options.width > kLargestSide || options.height < 1 || options.height > kLargestSide) {
        failure = "a window of " + std::to_string(options.width) + " x " + std::to_string(options.height) +
                  " pixels (1 to " + std::to_string(kLargestSide) + " each)";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>(options, sink);
    if (!VideoThread::attach(*impl, failure)) {
        return nullptr;
    }
    return std::unique_ptr<MachineWindow>(new MachineWindow(std::move(impl)));
}

MachineWindow::MachineWindow(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

MachineWindow::~MachineWindow()
{
    close();
}

std::int32_t MachineWindow::width() const
{
    return m_impl->m_options.width;
}

std::int32_t MachineWindow::height() const
{
    return m_impl->m_options.height;
}

void MachineWindow::present(const std::uint32_t* pixels, std::int32_t pitch, std::int32_t x, std::int32_t y,
                            std::int32_t width, std::int32_t height)
{
    Impl& impl = *m_impl;
    const Area area{std::max(x, 0), std::max(y, 0), std::min(x + width, impl.m_options.width),
                    std::min(y + height, impl.m_options.height)};
    if (area.empty() || pixels == nullptr) {
        return;
    }
    {
        const std::lock_guard<std::mutex> lock(impl.m_mutex);
        if (!impl.m_open) {
            return;
        }
        const auto rowBytes = static_cast<std::size_t>(area.right - area.left) * sizeof(std::uint32_t);
        for (std::int32_t row = area.top; row < area.bottom; ++row) {
            std::memcpy(impl.m_display.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(impl.m_options.width) +
                            static_cast<std::size_t>(area.left),
                        pixels + static_cast<std::ptrdiff_t>(row) * pitch + area.left, rowBytes);
        }
        impl.m_pending.add(area);
    }
    VideoThread::wake();
}

bool MachineWindow::outerPosition(std::int32_t& x, std::int32_t& y) const
{
    const std::lock_guard<std::mutex> lock(m_impl->m_mutex);
    if (!m_impl->m_open) {
        return false;
    }
    x = m_impl->m_x;
    y = m_impl->m_y;
    return true;
}

bool MachineWindow::readBack(std::vector<std::uint32_t>& pixels) const
{
    Impl& impl = *m_impl;
    bool read = false;
    const std::function<void()> readPixels = [&impl, &pixels, &read] {
        // What was presented last, drawn again and read before it is shown.
        impl.upload();
        pixels.assign(impl.m_display.size(), 0u);
        SDL_RenderCopy(impl.m_renderer, impl.m_texture, nullptr, nullptr);
        const SDL_Rect whole{0, 0, impl.m_options.width, impl.m_options.height};
        read = SDL_RenderReadPixels(impl.m_renderer, &whole, SDL_PIXELFORMAT_RGB888, pixels.data(),
                                    impl.m_options.width * 4) == 0;
        SDL_RenderPresent(impl.m_renderer);
    };
    if (!VideoThread::call(impl, readPixels) || !read) {
        return false;
    }
    for (std::uint32_t& pixel : pixels) {
        pixel &= 0xFFFFFFu;
    }
    return true;
}

void MachineWindow::close()
{
    VideoThread::detach(*m_impl);
}

} // namespace platform
