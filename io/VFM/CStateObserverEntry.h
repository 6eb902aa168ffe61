#pragma once
// The state record of one state observer in one handler: active or not, and the function codes
// that enter and leave the state. It passes on to the observer only real changes: an enter while
// active and an exit while inactive are not told.
// Thread: its handler's. Owned by the handler's state-observer table; the observer is borrowed.
#include "io/VFM/IStateObserver.h"

#include <vector>

namespace VFM {

class CStateObserverEntry : public IStateObserver {
public:
    explicit CStateObserverEntry(IStateObserver* observer) : m_observer(observer) {}

    void onStateEntered(int functionCode) override;
    void onStateExited(int functionCode) override;
    // Each appends the code when it is not in its list yet (true), else answers false.
    bool addEnterFunction(int functionCode);
    bool addExitFunction(int functionCode);

    bool isActive() const { return m_active; }
    IStateObserver* getObserver() const { return m_observer; }

private:
    bool m_active = false;
    IStateObserver* m_observer;
    std::vector<int> m_enterFunctions;
    std::vector<int> m_exitFunctions;
};

} // namespace VFM
