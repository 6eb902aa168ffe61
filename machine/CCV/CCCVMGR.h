#pragma once
// The manager of the sewing-tool condition checks. It makes the condition servers, the condition
// sets, the handler of the condition-set requests, the sewing-tool handler, the stitch-plate and
// needle loaders and the threadless handler on its thread, and loads the condition sets
// ("CCV_ConditionSets") in the read-configuration step: a missing set list or a condition that
// names no item fails the step. Thread: its own working thread (every step, and every object it
// owns). Owned by its subsystem runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"
#include "machine/CCVI/ICCVMGR.h"

#include <memory>

namespace CCV {

class CCCVMsgHandler;
class CCCVSewingToolHandler;
class CCVCommonConditionServer;
class CCVNeedleLoader;
class CCVStitchplateLoader;
class CCVThreadlessHandler;
class CConditionSetDescriptorList;

class CCCVMGR : public SYMI::CBasicSubSystemMGR<CCVI::ICCVMGR> {
public:
    CCCVMGR();
    ~CCCVMGR() override;

    void doCreateSubSystem() override;
    bool doReadConfiguration() override;
    // Removes the owned objects on the manager's thread, where their receivers are bound.
    void doTerminate() override;

    // The condition sets; null before the create step.
    CConditionSetDescriptorList* getConditionSetDescriptorList() const { return m_conditionSets.get(); }
    CCCVMsgHandler* getMsgHandler() const { return m_msgHandler.get(); }

private:
    void deleteOwnedObjects();

    std::unique_ptr<CCVCommonConditionServer> m_servers;
    std::unique_ptr<CConditionSetDescriptorList> m_conditionSets;
    std::unique_ptr<CCCVMsgHandler> m_msgHandler;
    std::unique_ptr<CCCVSewingToolHandler> m_sewingToolHandler;
    std::unique_ptr<CCVStitchplateLoader> m_stitchplateLoader;
    std::unique_ptr<CCVNeedleLoader> m_needleLoader;
    std::unique_ptr<CCVThreadlessHandler> m_threadlessHandler;
};

} // namespace CCV
