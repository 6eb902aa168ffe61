#include "platform/MachineWindow.h"

#include "platform/DisplayMemory.h"
#include "platform/SdlEventTranslator.h"
#include "platform/VideoThread.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include <SDL.h>

namespace platform {

namespace {

constexpr std::int32_t kLargestSide = 4096;
// The contrast that shows the pixels as they are, and the largest that changes anything: beyond
// it every channel value but mid-grey is pushed past 0 or 255 already.
constexpr std::int32_t kFullContrast = 100;
constexpr std::int32_t kMostContrast = 25600;
constexpr std::int32_t kMidGrey = 0x80;

} // namespace

// The window's side on the video thread, and the display copies it shares with the owner's thread.
struct MachineWindow::Impl final : VideoClient, WindowEventSink {
    // A rectangle of pixels, right and bottom exclusive; empty when right <= left or bottom <= top.
    struct Area {
        std::int32_t left = 0;
        std::int32_t top = 0;
        std::int32_t right = 0;
        std::int32_t bottom = 0;

        bool empty() const { return right <= left || bottom <= top; }
        bool contains(const Area& other) const
        {
            return left <= other.left && top <= other.top && right >= other.right && bottom >= other.bottom;
        }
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

    Impl(const MachineWindowOptions& options, WindowEventSink& sink)
        : m_options(options), m_sink(sink), m_translator(*this)
    {
        for (DisplayCopy& copy : m_copies) {
            copy.pixels =
                DisplayPixels(static_cast<std::size_t>(options.width) * static_cast<std::size_t>(options.height));
        }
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
        SDL_UpdateTexture(m_texture, nullptr, m_copies[0].pixels.data(), m_options.width * 4);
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
        VideoThread::destroyWindow(m_window, m_renderer);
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

    // Video thread: the changed area of the display copy that holds it into the texture, or the
    // whole picture when the contrast changed; true when there was one. The copy is read without
    // the lock while the owner writes the other.
    bool upload()
    {
        int index = -1;
        Area area;
        std::int32_t contrast = kFullContrast;
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            contrast = m_contrast;
            if (contrast != m_shownContrast) {
                // The copy written last holds everything handed over (see NOTE 2).
                if (m_writing == m_written) {
                    m_passedOver = true;
                    return false;
                }
                index = m_written;
                area = Area{0, 0, m_options.width, m_options.height};
            } else {
                for (int i = 0; i < 2; ++i) {
                    if (!m_copies[i].pending.empty()) {
                        if (i != m_writing) {
                            index = i;
                        } else {
                            // The owner wakes this thread again when it is done.
                            m_passedOver = true;
                        }
                    }
                }
                if (index < 0) {
                    return false;
                }
                area = m_copies[index].pending;
            }
            m_copies[index].pending = Area{};
            m_uploading = index;
        }
        if (contrast != m_shownContrast) {
            fillChannelMap(contrast);
        }
        const SDL_Rect rect{area.left, area.top, area.right - area.left, area.bottom - area.top};
        const std::uint32_t* first = m_copies[index].pixels.data() +
                                     static_cast<std::size_t>(area.top) * static_cast<std::size_t>(m_options.width) +
                                     static_cast<std::size_t>(area.left);
        int pitch = m_options.width * 4;
        if (contrast != kFullContrast) {
            first = scaled(first, rect);
            pitch = rect.w * 4;
        }
        SDL_UpdateTexture(m_texture, &rect, first, pitch);
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_uploading = -1;
        return true;
    }

    // Video thread: each channel value at the contrast, toward mid-grey, clamped.
    void fillChannelMap(std::int32_t contrast)
    {
        m_shownContrast = contrast;
        for (std::int32_t value = 0; value < 256; ++value) {
            const std::int32_t moved = kMidGrey + (value - kMidGrey) * contrast / kFullContrast;
            m_channelMap[value] = static_cast<std::uint8_t>(std::clamp(moved, 0, 255));
        }
    }

    // Video thread: the rectangle of the display copy (rows the window's width apart from
    // `first`) at the shown contrast, in a scratch picture whose rows are the rectangle's width
    // apart. The scratch picture is made once, the first time a contrast other than 100 is shown.
    const std::uint32_t* scaled(const std::uint32_t* first, const SDL_Rect& rect)
    {
        if (m_scaled.empty()) {
            m_scaled.resize(static_cast<std::size_t>(m_options.width) * static_cast<std::size_t>(m_options.height));
        }
        std::uint32_t* to = m_scaled.data();
        for (int row = 0; row < rect.h; ++row) {
            const std::uint32_t* from = first + static_cast<std::ptrdiff_t>(row) * m_options.width;
            for (int column = 0; column < rect.w; ++column) {
                const std::uint32_t pixel = from[column];
                *to++ = static_cast<std::uint32_t>(m_channelMap[(pixel >> 16) & 0xFFu]) << 16 |
                        static_cast<std::uint32_t>(m_channelMap[(pixel >> 8) & 0xFFu]) << 8 |
                        m_channelMap[pixel & 0xFFu];
            }
        }
        return m_scaled.data();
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
    // The contrast the texture shows, the channel values at it, and the scratch picture that the
    // pixels pass through on their way to the texture at any contrast but 100.
    std::int32_t m_shownContrast = kFullContrast;
    std::uint8_t m_channelMap[256] = {};
    DisplayPixels m_scaled;

    // Two display copies, so that the owner writes one while the video thread uploads the other
    // (see NOTE 1).
    struct DisplayCopy {
        DisplayPixels pixels;
        // Written here and not yet in the texture.
        Area pending;
        // Written into the other copy since this one was last written: older here.
        Area stale;
    };
    DisplayCopy m_copies[2];

    // Guards the copies' areas and the indices below, and what follows.
    mutable std::mutex m_mutex;
    int m_writing = -1;   // the copy the owner writes outside the lock, or -1
    int m_uploading = -1; // the copy the video thread reads outside the lock, or -1
    int m_written = 0;    // the copy the owner wrote last
    // The video thread found the copy with the pending area being written and left it.
    bool m_passedOver = false;
    // The contrast asked for, in percent (setContrast).
    std::int32_t m_contrast = kFullContrast;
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
    const Impl::Area area{std::max(x, 0), std::max(y, 0), std::min(x + width, impl.m_options.width),
                          std::min(y + height, impl.m_options.height)};
    if (area.empty() || pixels == nullptr) {
        return;
    }
    int index = 0;
    Impl::Area stale;
    {
        const std::lock_guard<std::mutex> lock(impl.m_mutex);
        if (!impl.m_open) {
            return;
        }
        // The copy written last, unless the video thread reads it now.
        index = impl.m_uploading == impl.m_written ? 1 - impl.m_written : impl.m_written;
        stale = impl.m_copies[index].stale;
        impl.m_writing = index;
    }
    Impl::DisplayCopy& copy = impl.m_copies[index];
    const Impl::DisplayCopy& other = impl.m_copies[1 - index];
    const std::int32_t columns = impl.m_options.width;
    const auto copyArea = [&copy, columns](const std::uint32_t* from, std::int32_t fromPitch, const Impl::Area& part) {
        const auto rowBytes = static_cast<std::size_t>(part.right - part.left) * sizeof(std::uint32_t);
        for (std::int32_t row = part.top; row < part.bottom; ++row) {
            std::memcpy(copy.pixels.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                            static_cast<std::size_t>(part.left),
                        from + static_cast<std::ptrdiff_t>(row) * fromPitch + part.left, rowBytes);
        }
    };
    // The other copy holds everything handed over so far; the video thread may read it too.
    if (!stale.empty() && !area.contains(stale)) {
        copyArea(other.pixels.data(), columns, stale);
    }
    copyArea(pixels, pitch, area);
    bool wake = false;
    {
        const std::lock_guard<std::mutex> lock(impl.m_mutex);
        Impl::DisplayCopy& previous = impl.m_copies[1 - index];
        // A hand-off the video thread has not taken yet has woken it already.
        wake = copy.pending.empty() || impl.m_passedOver;
        impl.m_passedOver = false;
        copy.stale = Impl::Area{};
        previous.stale.add(area);
        copy.pending.add(area);
        impl.m_writing = -1;
        impl.m_written = index;
    }
    if (wake) {
        VideoThread::wake();
    }
}

const std::uint32_t* MachineWindow::presented() const
{
    const std::lock_guard<std::mutex> lock(m_impl->m_mutex);
    return m_impl->m_copies[m_impl->m_written].pixels.data();
}

void MachineWindow::setContrast(std::int32_t percent)
{
    {
        const std::lock_guard<std::mutex> lock(m_impl->m_mutex);
        if (!m_impl->m_open) {
            return;
        }
        m_impl->m_contrast = std::clamp(percent, 0, kMostContrast);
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
        pixels.assign(impl.m_copies[0].pixels.size(), 0u);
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

// NOTE 1: the hand-off. The owner copies the presented rectangle into one display copy and the
// video thread uploads from the other, neither waiting for the other's copy. Each copy notes the
// area handed over into the other since it was last written itself (stale). The owner writes the
// copy it wrote last unless the video thread reads it; before such a switch it brings the copy up
// to date from the other one (which holds everything handed over so far, and which the video
// thread only reads) where the new rectangle does not cover the stale area. Only the copy written
// last has a pending area: the owner switches only while the video thread uploads the other, whose
// pending area it took, so the video thread uploads the areas in the order they were handed over.
//
// NOTE 2: a new contrast. The texture has to show the whole picture again, so the video thread
// uploads the copy written last, which holds everything handed over so far, as a whole; its
// pending area is part of that. Should the owner be writing that copy just then, the video thread
// leaves it as it leaves a pending area being written, and the owner wakes it again when done.
