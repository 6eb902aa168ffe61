#pragma once
// The manager of the UI platform adapter (the desktop window of the machine screen). It goes
// through the life cycle and has no work of its own yet. Thread: the UI thread. Owned by its
// subsystem runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"
#include "ui/UUII/IUUIMGR.h"

namespace UUIWin32 {

class CUUIWin32MGR : public SYMI::CBasicSubSystemMGR<UUII::IUUIMGR> {
public:
    CUUIWin32MGR();

    void startUIThread() override;
};

} // namespace UUIWin32
