#pragma once
// What the drive's minimum-time manager hears from the position windows: a window's minimum time
// changed, a window got its first receiver, a window lost its last one. Called on the drive's
// thread.

namespace UMS {

class CManager2Encoder;

class CMinTimeCB {
public:
    virtual ~CMinTimeCB() = default;

    virtual void onNewTimeSet(CManager2Encoder* window) = 0;
    virtual void onWindowActivated(CManager2Encoder* window) = 0;
    virtual void onWindowDeactivated(CManager2Encoder* window) = 0;

protected:
    CMinTimeCB() = default;
    CMinTimeCB(const CMinTimeCB&) = default;
    CMinTimeCB& operator=(const CMinTimeCB&) = default;
};

} // namespace UMS
