#pragma once
// A desktop window that shows a frame buffer of 0x00RRGGBB words (the machine's screen), a client
// of the process's video thread. The owner hands over changed rectangles: present() copies the
// rectangle into the window's display copy on the caller's thread and the video thread puts it on
// the screen afterwards, so a frame costs one copy and no heap block, and neither thread waits for
// the other's copy. The user's input comes as WindowEvents to the sink given at open.
// Thread: open, present, outerPosition, readBack and close on the owner's thread (any thread but
// the video thread; one owner at a time). Owned by whoever opened it; the sink outlives it. The
// display copies are display memory (DisplayMemory.h), not the machine's heap.
#include "platform/WindowEvent.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct MachineWindowOptions {
    // The client area, pixels (1 to 4096 each).
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::string title;
    // The outer top-left corner on the desktop.
    std::int32_t x = 0;
    std::int32_t y = 0;
};

class MachineWindow {
public:
    // Opens and shows the window, starting the video thread and SDL when no other window runs.
    // Null when no window can open, with the reason in `failure` for the caller's trace: no
    // display (SDL settles for a driver that shows nothing, and SDL_VIDEODRIVER does not name it),
    // SDL cannot be loaded or refuses, or a size out of range. A new window shows black.
    static std::unique_ptr<MachineWindow> open(const MachineWindowOptions& options, WindowEventSink& sink,
                                               std::string& failure);
    // Closes the window.
    ~MachineWindow();
    MachineWindow(const MachineWindow&) = delete;
    MachineWindow& operator=(const MachineWindow&) = delete;

    std::int32_t width() const;
    std::int32_t height() const;

    // Copies the rectangle (x, y, width, height) of `pixels` (rows `pitch` words apart, in the
    // coordinates of the client area; only the rectangle is read) into the display copy and has
    // the video thread show it. The part outside the window is left out; an empty rectangle does
    // nothing.
    void present(const std::uint32_t* pixels, std::int32_t pitch, std::int32_t x, std::int32_t y, std::int32_t width,
                 std::int32_t height);

    // The display copy that holds everything presented so far: height() rows of width() words
    // 0x00RRGGBB. The owner may read it until its next present (the video thread only reads it
    // meanwhile), for a picture of what the window shows.
    const std::uint32_t* presented() const;

    // Shows the picture with its contrast at `percent` of what was presented: each colour channel
    // is moved toward mid-grey (0x80) by the percentage and clamped to 0..255, so 100 shows the
    // pixels unchanged, 0 shows all mid-grey and above 100 the contrast grows. A percentage below
    // 0 counts as 0. Only what the window shows changes; presented() keeps what was handed over.
    // The whole picture is shown again at the new contrast.
    void setContrast(std::int32_t percent);

    // The outer top-left corner on the desktop, as last known to the video thread (after open
    // and after each move). False when the window is closed.
    bool outerPosition(std::int32_t& x, std::int32_t& y) const;

    // What the window shows once everything presented before has been shown: width x height
    // words 0x00RRGGBB, row by row, read back from the window's renderer (for tests). False when
    // the window is closed or the renderer cannot be read.
    bool readBack(std::vector<std::uint32_t>& pixels) const;

    // Closes the window; the sink is not called after this returns. The last window of the
    // process ends the video thread and SDL. Again: nothing.
    void close();

    struct Impl;

private:
    explicit MachineWindow(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> m_impl;
};

} // namespace platform
