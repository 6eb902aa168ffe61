#pragma once
// The manager of the sewing-tool condition checks with user confirmation. Until the checks
// themselves exist it answers every check and check-and-assert of a condition set as fulfilled,
// so that the upper-shaft control may start the shaft. Thread: its own working thread (the
// answers too). Owned by its subsystem runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"
#include "machine/CCVI/ICCVMGR.h"

#include <memory>

namespace CCV {

class CCCVMGR : public SYMI::CBasicSubSystemMGR<CCVI::ICCVMGR> {
public:
    CCCVMGR();
    ~CCCVMGR() override;

    // Starts answering the checks, on the manager's thread.
    void doCreateSubSystem() override;
    void doTerminate() override;

private:
    class CConditionAnswers;

    std::unique_ptr<CConditionAnswers> m_answers;
};

} // namespace CCV
