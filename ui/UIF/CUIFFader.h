#pragma once
// Animates a movement step by step on a GUI-kit timer along a straight path with an easing curve,
// reporting each position to a positional callback (dx, dy the step, x, y the absolute position),
// and runs an exit action when the movement ends. It is itself an action: running it builds the
// path and posts a start message to itself; the movement starts when that message arrives and
// takes one point per kit tick (50 ms), durationMs / 50 steps in all.
// This is the positional form; the slide of a target widget is not built here.
// Thread: UI thread. From the small-object pool, reference counted; holds one reference on each
// callback. Never added to the kit's tree.
#include "gui_kit/core/GkThing.h"
#include "ui/UIF/IUIFActionCB.h"

#include <cstdint>
#include <vector>

namespace UIF {

class IUIFActionPosCB;

class CUIFFader : public GkThing, public IUIFActionCB {
public:
    // The kit timer that steps the movement, and the message that starts it.
    static constexpr std::uint16_t kStepTimer = 142;
    static constexpr std::uint16_t kStartMessage = 0x4000;
    static constexpr std::int32_t kMsPerStep = 50;

    // direction 0 runs from the offset to (0, 0), 1 from (0, 0) to the offset; positions reported
    // are start + path point. easing 0 linear, 1 as 11, 2 to 13 quadratic, cubic, quartic and
    // exponential out, in and in-out. Both callbacks may be null.
    CUIFFader(std::int32_t direction, std::int32_t startX, std::int32_t startY, std::int32_t offsetX,
              std::int32_t offsetY, std::int32_t easing, std::int32_t durationMs, IUIFActionPosCB* positionCallback,
              IUIFActionCB* exitAction);
    // Stops, purges its queued messages and releases both callbacks.
    ~CUIFFader() override;

    // Builds the path and posts the start message to itself.
    void run(CUIFWidget* sender) override;
    // The start message and the step timer.
    std::int16_t Message(const GkMessage& message) override;

    void setExitAction(IUIFActionCB* action);
    void setPositionCallback(IUIFActionPosCB* callback);
    bool isRunning() const { return m_running; }
    // Stops the timer and forgets the path.
    void reset();
    // Builds the path anew.
    void prepare();
    // Applies the next path point; true while points remain.
    bool step();
    struct Point {
        std::int32_t x;
        std::int32_t y;
    };
    // Relative to the start point.
    const std::vector<Point>& getPath() const { return m_path; }

private:
    void finish();

    std::int32_t m_easing;
    std::size_t m_stepIndex = 0;
    Point m_offset;
    std::int32_t m_direction;
    bool m_running = false;
    Point m_startPoint;
    std::int32_t m_durationMs;
    std::vector<Point> m_path;
    IUIFActionCB* m_exitAction = nullptr;
    IUIFActionPosCB* m_positionCallback = nullptr;
};

} // namespace UIF
