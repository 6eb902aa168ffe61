#pragma once
// The base of every receiver of position-window reports on the drive's thread (the window bridge,
// the speed measurement, the position controller and its helpers): it registers at windows by
// name and is told each entry and exit. Thread: the drive's. Owned by its component; the window
// manager it is given must outlive its registrations.
#include <cstdint>
#include <string>

namespace UMS {

class CManager2Encoder;
class CWindowEncoderManager;

class CWindowCB {
public:
    virtual ~CWindowCB() = default;

    // The shaft entered (inWindow) or left the window, turning with direction (1, -1; 0 when the
    // shaft stands at a registration); windowTimeUs is the window's time at the commanded speed
    // while a minimum time is in force, else 0; receiverList is what the registration left in the
    // window (the report messages' list), else null.
    virtual void onWindow(const std::string& name, bool inWindow, std::int32_t direction, std::uint32_t windowTimeUs,
                          void* receiverList) = 0;

    // Registers (the window, or null when the name is unknown: traced) or unregisters (null). A
    // non-null receiverList is left in the window first. Without a manager, a programming error
    // (assertion).
    CManager2Encoder* registerWindow(const std::string& name, bool add, bool notifyNow, void* receiverList);
    // The window's maximum speed (rpm) and minimum time (µs); nothing for an unknown name.
    void setWindowMaxSpeed(const std::string& name, std::uint32_t rpm, bool useBrake);
    void setWindowMinTime(const std::string& name, std::uint32_t us, bool useBrake);

    void setManager(CWindowEncoderManager* manager) { m_manager = manager; }
    CWindowEncoderManager* getManager() const { return m_manager; }

protected:
    CWindowCB() = default;
    CWindowCB(const CWindowCB&) = default;
    CWindowCB& operator=(const CWindowCB&) = default;

private:
    CWindowEncoderManager* m_manager = nullptr;
};

} // namespace UMS
