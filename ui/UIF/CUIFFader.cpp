/*
 * Turns an offset, an easing and a duration into a list of path points and hands them out one at a
 * time. run() builds the list and posts a message to this same object; Message() takes the first
 * point when it arrives and starts the timer, and each later tick takes the next one. When step()
 * has no points left, finish() clears path and timer and then runs the exit action.
 */
#include "ui/UIF/CUIFFader.h"

#include "gui_kit/core/GkMessageQueue.h"
#include "ui/UIF/CUIFPenPosition.h"
#include "ui/UIF/IUIFActionPosCB.h"

#include <cmath>

namespace UIF {

namespace {

// The share of the way covered at t (0 to 1) for the easing; u is i / (n / 2) for the in-out
// curves. Negative for an unknown easing.
double faderEasedShare(std::int32_t easing, double t, double u)
{
    switch (easing) {
    // At t = 1 this gives 1 - 1/1024, so a distance of 100 truncates to 99 and prepare() has to
    // append the exact end.
    case 1:
    case 11:
        return 1.0 - std::pow(2.0, -10.0 * t);
    case 2:
        return -t * (t - 2.0);
    case 3:
        return t * t;
    case 4:
        if (u < 1.0) {
            return u * u / 2.0;
        } else {
            // The second half mirrors the first: u = 0.5 gives 0.125, and u = 1.5 gives w = 0.5
            // and 0.875.
            const double w = u - 1.0;
            return -(w * (w - 2.0) - 1.0) / 2.0;
        }
    case 5:
        return std::pow(t - 1.0, 3) + 1.0;
    case 6:
        return t * t * t;
    case 7:
        return u < 1.0 ? u * u * u / 2.0 : (std::pow(u - 2.0, 3) + 2.0) / 2.0;
    case 8:
        return -(std::pow(t - 1.0, 4) - 1.0);
    case 9:
        return std::pow(t, 4);
    case 10:
        return u < 1.0 ? std::pow(u, 4) / 2.0 : -(std::pow(u - 2.0, 4) - 2.0) / 2.0;
    case 12:
        return std::pow(2.0, 10.0 * (t - 1.0));
    case 13:
        return u < 1.0 ? std::pow(2.0, 10.0 * (u - 1.0)) / 2.0 : (2.0 - std::pow(2.0, -10.0 * (u - 1.0))) / 2.0;
    default:
        return -1.0;
    }
}

} // namespace

CUIFFader::CUIFFader(std::int32_t direction, std::int32_t startX, std::int32_t startY, std::int32_t offsetX,
                     std::int32_t offsetY, std::int32_t easing, std::int32_t durationMs,
                     IUIFActionPosCB* positionCallback, IUIFActionCB* exitAction)
    : GkThing(0, 1),
      m_easing(easing),
      m_offset{offsetX, offsetY},
      m_direction(direction),
      m_startPoint{startX, startY},
      m_durationMs(durationMs)
{
    setPositionCallback(positionCallback);
    setExitAction(exitAction);
}

CUIFFader::~CUIFFader()
{
    reset();
    // Messages still queued for this object would otherwise be delivered after it is gone.
    if (GkMessageQueue* queue = GetMessageQueue()) {
        queue->Purge(this);
    }
    setExitAction(nullptr);
    setPositionCallback(nullptr);
}

void CUIFFader::setExitAction(IUIFActionCB* action)
{
    // The new reference is taken before the old one is dropped, so passing the object already held
    // cannot bring its count to zero.
    if (action != nullptr) {
        action->addRef();
    }
    if (m_exitAction != nullptr) {
        m_exitAction->release();
    }
    m_exitAction = action;
}

void CUIFFader::setPositionCallback(IUIFActionPosCB* callback)
{
    if (callback != nullptr) {
        callback->addRef();
    }
    if (m_positionCallback != nullptr) {
        m_positionCallback->release();
    }
    m_positionCallback = callback;
}

void CUIFFader::run(CUIFWidget* /*sender*/)
{
    prepare();
    if (GkMessageQueue* queue = GetMessageQueue()) {
        queue->Push(GkMessage(this, kStartMessage));
    }
}

void CUIFFader::reset()
{
    m_running = false;
    KillTimer(kStepTimer);
    m_path.clear();
    m_stepIndex = 0;
}

void CUIFFader::prepare()
{
    reset();
    const Point start = m_direction == 0 ? m_offset : Point{0, 0};
    const Point end = m_direction == 0 ? Point{0, 0} : m_offset;
    const std::int32_t dx = end.x - start.x;
    const std::int32_t dy = end.y - start.y;
    std::int32_t steps = m_durationMs / kMsPerStep;
    // Reached from -50 ms downwards; durations from -49 to 49 ms divide to 0 steps and jump
    // straight to the end.
    if (steps < 0) {
        steps = 1;
    }
    // Both ends count: 200 ms makes 4 steps and 5 points, so dx = 100 with easing 0 gives 0, 25,
    // 50, 75, 100.
    for (std::int32_t i = 0; i <= steps; ++i) {
        if (steps == 0) {
            // No time at all: the end point alone follows below.
            break;
        }
        if (m_easing == 0) {
            m_path.push_back({start.x + static_cast<std::int32_t>(i * (static_cast<double>(dx) / steps)),
                              start.y + static_cast<std::int32_t>(i * (static_cast<double>(dy) / steps))});
            continue;
        }
        const double t = static_cast<double>(i) / steps;
        const double half = static_cast<double>(steps / 2);
        // A single step leaves no half to divide by; u = 2 then puts the in-out curves at their
        // end.
        const double u = half > 0.0 ? i / half : 2.0;
        const double share = faderEasedShare(m_easing, t, u);
        if (share < -0.5) {
            m_path.push_back({0, 0});
            continue;
        }
        m_path.push_back({start.x + static_cast<std::int32_t>(dx * share),
                          start.y + static_cast<std::int32_t>(dy * share)});
    }
    // Truncation, zero steps or an unknown easing can leave the path short of its target; the last
    // point must be the exact end.
    if (m_path.empty() || m_path.back().x != end.x || m_path.back().y != end.y) {
        m_path.push_back(end);
    }
}

bool CUIFFader::step()
{
    if (m_stepIndex < m_path.size()) {
        const Point& point = m_path[m_stepIndex];
        // The first point is measured from (0, 0): with an offset of (100, 0), direction 0 opens
        // with dx = 100, while direction 1 opens without a move and so without a callback.
        const Point previous = m_stepIndex == 0 ? Point{0, 0} : m_path[m_stepIndex - 1];
        const std::int32_t dx = point.x - previous.x;
        const std::int32_t dy = point.y - previous.y;
        // Advanced before the callback, so a callback that resets or reruns this fader does not
        // have its new index changed afterwards.
        ++m_stepIndex;
        if ((dx != 0 || dy != 0) && m_positionCallback != nullptr) {
            const CUIFPenPosition position(dx, dy, m_startPoint.x + point.x, m_startPoint.y + point.y, false);
            m_positionCallback->run(nullptr, position);
        }
    }
    return m_stepIndex < m_path.size();
}

std::int16_t CUIFFader::Message(const GkMessage& message)
{
    // A callback may drop the last other reference to this fader: keep it alive meanwhile.
    if (message.type == kStartMessage) {
        addRef();
        // A path of one point is finished here, without the timer ever being set.
        if (step()) {
            m_running = true;
            SetTimer(kStepTimer, 1, 1);
        } else {
            finish();
        }
        release();
    } else if (message.type == GkMessage::kTimer && message.data == static_cast<std::int16_t>(kStepTimer)) {
        addRef();
        if (!step()) {
            finish();
        }
        release();
    }
    return 0;
}

void CUIFFader::finish()
{
    // Cleared first, so an exit action that runs this fader again keeps the path it has just
    // built.
    reset();
    if (m_exitAction != nullptr) {
        m_exitAction->run(nullptr);
    }
}

} // namespace UIF
