#pragma once
// The manager of the presser-foot recognition: makes the optical detection of the attached foot
// and the loader of the foot's parameters on its thread and runs their life-cycle steps.
// Thread: its own working thread. Owned by its subsystem runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"

#include <memory>

namespace PFRTalix2 {

class CPresserFootIdDetection;
class CPresserFootLoader;

class CPFRecognitionMGR : public SYMI::CBasicSubSystemMGR<> {
public:
    CPFRecognitionMGR();
    ~CPFRecognitionMGR() override;

    // Publishes the manager and registers it with the system manager; a null or a second one
    // is a fatal error.
    static void setInstance(CPFRecognitionMGR* manager);
    // The manager, reporting the dependency while the system manager settles the order; null
    // before it is published.
    static CPFRecognitionMGR* getInstance();

    void doCreateSubSystem() override;
    // Loads the detection's and the loader's configurations (both are tried); false when either
    // cannot be loaded.
    bool doReadConfiguration() override;
    // False without an IO-point manager or the detection's input.
    bool doResolveRelations() override;
    void doInitialize(Token token) override;
    // The loader refuses starts with a foot of the wrong family from now on.
    void doStart() override;
    void doTerminate() override;

    // Null before doCreateSubSystem and after doTerminate.
    CPresserFootIdDetection* getDetection() const { return m_detection.get(); }
    // Null before doCreateSubSystem.
    CPresserFootLoader* getLoader() const { return m_loader.get(); }

private:
    std::unique_ptr<CPresserFootIdDetection> m_detection;
    std::unique_ptr<CPresserFootLoader> m_loader;
};

} // namespace PFRTalix2
