#pragma once
// What a command hears from its session's window context: the InWindow flag of each report of a
// watched window. A callback leaves the context it is set at when it is destroyed.
// Thread: the session's.

namespace UMSI {

class CUMSCmdWindowContext;

class IUMSCmdWindowContextCB {
public:
    // Leaves the context it is set at.
    virtual ~IUMSCmdWindowContextCB();

    virtual void onWindowState(bool inWindow) = 0;

protected:
    IUMSCmdWindowContextCB() = default;
    IUMSCmdWindowContextCB(const IUMSCmdWindowContextCB&) = delete;
    IUMSCmdWindowContextCB& operator=(const IUMSCmdWindowContextCB&) = delete;

private:
    friend class CUMSCmdWindowContext;
    CUMSCmdWindowContext* m_setAt = nullptr;
};

} // namespace UMSI
