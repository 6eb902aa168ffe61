#pragma once
// The manager of the main-shaft drive. It goes through the life cycle, makes the main drive, its
// position controller and the shaft's position windows on its thread and takes them through their
// steps (the drive is started once initialised), and publishes the drive's parameters
// (the public set "UMS": speeds and their limits), loaded from the store when the system
// initialises and answering change, save, clear and reset requests on the manager's thread.
// Thread: its own working thread. Owned by its subsystem runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"

#include <memory>

namespace PARI {
class CPublicParamSetPacker;
}

namespace UMS {

class CDrive;
class CPositionController;
class CWindowEncoderManager;

class CUpperMainShaftMGR : public SYMI::CBasicSubSystemMGR<> {
public:
    CUpperMainShaftMGR();
    ~CUpperMainShaftMGR() override;

    // Makes the position windows, the position controller and the drive on the manager's thread
    // (the drive's thread).
    void doCreateSubSystem() override;
    bool doResolveRelations() override;
    // Reads the drive's configuration and the window table, both whatever the other gives; the
    // step succeeds when both do.
    bool doReadConfiguration() override;

    // Makes and loads the public set on the manager's thread (its messages arrive there).
    void doInitialize(Token token) override;
    // Lets the position controller, the drive, the windows and the public set go, in this order.
    void doTerminate() override;

    // The position windows; null before the create step and after terminate.
    CWindowEncoderManager* getWindowManager() const { return m_windows.get(); }

    // Publishes the manager and registers it with the system manager; a null or a second one
    // is a fatal error.
    static void setInstance(CUpperMainShaftMGR* manager);
    // The manager, reporting the dependency while the system manager settles the order; null
    // before it is published.
    static CUpperMainShaftMGR* getInstance();

private:
    std::unique_ptr<PARI::CPublicParamSetPacker> m_parameters;
    std::unique_ptr<CWindowEncoderManager> m_windows;
    std::unique_ptr<CPositionController> m_positionController;
    std::unique_ptr<CDrive> m_drive;
};

} // namespace UMS
