#pragma once
// Script command: sends a move order through the session's move context and succeeds once the
// drive reports the move under way (State 1) or ended (State 0); fails on State -1 or when
// "TimeoutMs" runs out (0 stands for 10 ms, negative waits without limit). The window name
// "KVD_SSU_SLIDER_POS" runs without a target at the speed the speed slider sets between 100 rpm
// and "Speed". An unknown window fails it at once. Thread: the session's. Owned by its script.
#include "commands/CMDI/core/ICmd.h"
#include "drives/UMSI/IUMSCmdContextCB.h"
#include "drives/UMSI/UmsiCmdSupport.h"

#include <cstdint>
#include <string>

namespace UMSI {

class CCmdUMSStartMoveToWindow : public CMDI::ICmd, public IUMSCmdContextCB {
public:
    static constexpr const char* kClassName = "CCmdUMSStartMoveToWindow";
    // The window name that asks for the slider's speed.
    static constexpr const char* kSliderWindow = "KVD_SSU_SLIDER_POS";
    static constexpr std::uint16_t kSliderParameter = 156;
    static void registerClass();

    CCmdUMSStartMoveToWindow();
    ~CCmdUMSStartMoveToWindow() override;

    const char* getName() const override { return kClassName; }
    void serialize(SERI::ISerContext& context) override;
    void onMoveResult(std::int32_t state, std::int32_t reason) override;

protected:
    void doExecute() override;
    void onTimeout() override;

private:
    MoveOrderAttributes m_order;
};

} // namespace UMSI
