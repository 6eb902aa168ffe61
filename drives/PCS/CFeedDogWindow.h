#pragma once
// Classifies a presser-foot measurement by the main-shaft angle: inside the feed-dog-down window,
// inside the feed-dog-up window, or in neither. Each window begins later the faster the shaft
// turns, by the configured settling time. Angles in degrees, speeds in rpm.
// Thread: the presser-foot pressure manager's. Owned by its fabric-thickness strategy.
#include <cstdint>

namespace PCS {

class CFeedDogWindow {
public:
    // The windows at standstill and the settling delays (ms) after their begins; an end below
    // its begin lies in the next turn.
    void setAngles(float downBegin, float downEnd, float upBegin, float upEnd, float downUnsteadyMs,
                   float upUnsteadyMs);
    // True when the measurement lies in a window; forceDown counts as the down window.
    bool classify(std::int32_t speed, float angle, bool forceDown);

    bool isInWindow() const { return m_inWindow; }
    bool isUpWindow() const { return m_upWindow; }
    float getDownEnd() const { return m_downEnd; }
    float getUpEnd() const { return m_upEnd; }

private:
    float m_downEnd = 0;
    float m_upEnd = 0;
    bool m_inWindow = false;
    bool m_upWindow = false;
    float m_downBegin = 0;
    float m_upBegin = 0;
    float m_downUnsteadyMs = 0;
    float m_upUnsteadyMs = 0;
};

} // namespace PCS
