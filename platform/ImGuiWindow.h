#pragma once
// A desktop window drawn with Dear ImGui on SDL's renderer, a client of the video thread. Its owner
// draws with ImGui's own calls inside its service, which the video thread runs with the window's
// ImGui context current; ImGui has taken the window's input before. The owner needs no SDL.
// Thread: open, close and the destructor on the owner's thread (not the video thread); the
// frame calls and the owner's callbacks on the video thread; wake on any thread. Owned by its
// owner, which outlives it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class ImGuiWindow;

class ImGuiWindowOwner {
public:
    // Video thread: the user did something in the window (ImGui has taken it).
    virtual void onInput() = 0;
    // Video thread: the user closed the window; it is gone and service is not called again.
    virtual void onClosed() = 0;
    // Video thread, once each turn of the thread: the owner's work, frames through the window's
    // frame calls. Answers the milliseconds until it must be called again, or -1 when only input
    // or a wake-up calls for it.
    virtual int service(ImGuiWindow& window) = 0;

protected:
    ~ImGuiWindowOwner() = default;
};

class ImGuiWindow {
public:
    // Opens the window (resizable, at a place the desktop chooses) with an ImGui context of its
    // own (light style, no settings file, no blinking cursor). Null with the reason as for the
    // video thread's attach, or when SDL gives no window or renderer.
    static std::unique_ptr<ImGuiWindow> open(const std::string& title, std::int32_t width, std::int32_t height,
                                             ImGuiWindowOwner& owner, std::string& failure);
    // Closes the window.
    ~ImGuiWindow();
    ImGuiWindow(const ImGuiWindow&) = delete;
    ImGuiWindow& operator=(const ImGuiWindow&) = delete;

    // The window ends: the owner is not called after this returns. Again: nothing.
    void close();
    // Any thread: has the video thread call the owner's service soon.
    static void wake();

    // Video thread, in the owner's service. The drawing area's size, pixels.
    float areaWidth() const;
    float areaHeight() const;
    // Starts a frame: ImGui's calls for it follow.
    void beginFrame();
    // Renders the frame over the background (0x00RRGGBB) into the renderer; not shown yet.
    void endFrame(std::uint32_t background);
    // What the rendered frame holds, 0x00RRGGBB row by row; false when it cannot be read.
    bool readPixels(std::vector<std::uint32_t>& pixels, std::int32_t& width, std::int32_t& height) const;
    // Shows the rendered frame.
    void show();

    struct Impl;

private:
    explicit ImGuiWindow(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> m_impl;
};

} // namespace platform
