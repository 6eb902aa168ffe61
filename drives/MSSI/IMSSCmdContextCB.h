#pragma once
// The command that waits on its session's speed-sensor context for the sensor's requests. One
// waits at a time; a callback that goes away leaves its context at once, so that the context
// never calls a destroyed command. Thread: the session's.
#include <cstdint>

namespace MSSI {

class CMSSCmdContext;

class IMSSCmdContextCB {
public:
    // Leaves the context it waits on, if any.
    virtual ~IMSSCmdContextCB();

    // A request of the sensor, with the id of its message.
    virtual void onMSSSet(std::int32_t state, std::uint32_t value, std::int32_t id) = 0;

protected:
    IMSSCmdContextCB() = default;
    IMSSCmdContextCB(const IMSSCmdContextCB&) = delete;
    IMSSCmdContextCB& operator=(const IMSSCmdContextCB&) = delete;

private:
    friend class CMSSCmdContext;
    // The context this callback waits on; kept by the context.
    CMSSCmdContext* m_context = nullptr;
};

} // namespace MSSI
