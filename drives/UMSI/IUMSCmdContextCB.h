#pragma once
// What a positioning command hears from its session's move context: the State and Reason of each
// answer to the session's last move order. A callback knows the context it is set at, and leaves
// it when it is destroyed, so that no answer reaches a command that is gone.
// Thread: the session's.
#include <cstdint>

namespace UMSI {

class CUMSCmdContext;

class IUMSCmdContextCB {
public:
    // Leaves the context it is set at.
    virtual ~IUMSCmdContextCB();

    virtual void onMoveResult(std::int32_t state, std::int32_t reason) = 0;

protected:
    IUMSCmdContextCB() = default;
    IUMSCmdContextCB(const IUMSCmdContextCB&) = delete;
    IUMSCmdContextCB& operator=(const IUMSCmdContextCB&) = delete;

    // Leaves the context it is set at, if any.
    void detachFromContext();

private:
    friend class CUMSCmdContext;
    CUMSCmdContext* m_setAt = nullptr;
};

} // namespace UMSI
