#pragma once
// The sub-application of the simulation window: a UI statechart on the UI thread that follows the
// subsystem life cycle only (no run mode enters it) and owns the two long-lived simulation
// objects, the fabric observer and the bobbin-winder simulation. It handles no bus message itself;
// its handler only carries the name.
// Thread: the UI thread (it is made there: its parameter receiver delivers there). Owned by the
// simulation manager, which never deletes it while the program runs.
#include "emulator/PFEI/CMsgPFEChangeItemValue.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "ui/UICI/IUISubApp.h"

#include <cstdint>

namespace UICSim {

class CSimFabricObserver;
class CUICSimBobbinWinder;

class CUISimulation : public UICI::IUISubApp,
                      public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
                      public PFEI::CMsgPFEChangeItemValue::CMsgPFEChangeItemValueSender {
public:
    // KVD_PRESSER_FOOT_NAME: registered for, and ignored.
    static constexpr std::uint16_t kPresserFootName = 350;

    // The statechart is bound to the thread given (null: named later by startOnThread).
    explicit CUISimulation(FwThread* thread);
    // Deletes what no terminate step has deleted.
    ~CUISimulation() override;

    const char* getHandlerName() const override { return "CUISimulation"; }

    // Makes the fabric observer, then the bobbin winder; the container's things are not created.
    bool create() override;
    // Starts the container's things, registers for the presser-foot name, and confirms.
    void onInitialize(UICI::CUIConfirmationTokenHandle handle) override;
    // Confirms at once.
    void onDeInitialize(UICI::CUIConfirmationTokenHandle handle) override;
    // Nothing to start.
    void startThings() override;
    // Deletes the fabric observer and the bobbin winder where they are; a second call finds none.
    void terminateThings() override;

    // The presser foot's name does not matter to the simulation.
    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override;

    CSimFabricObserver* getFabricObserver() const { return m_fabricObserver; }
    CUICSimBobbinWinder* getBobbinWinder() const { return m_bobbinWinder; }

private:
    CSimFabricObserver* m_fabricObserver = nullptr;
    CUICSimBobbinWinder* m_bobbinWinder = nullptr;
};

} // namespace UICSim
