#pragma once
// The control window's message end: takes every item announcement and the value reports of the
// output items it has seen, makes a control for each output item and hands controls, enabled
// inputs and values to the window thread through the mailbox; sends the change requests that the
// window's Set computes.
// Thread: the Windows UI thread (its receivers bind there); sendChange is called on the window
// thread, while the manager keeps the environment alive. Owned by its creator.
#include "emulator/PFEI/CMsgPFEChangeItemValue.h"
#include "emulator/PFEI/CMsgPFEItemInitialized.h"
#include "emulator/PFEI/CMsgPFEItemValueChanged.h"
#include "emulator/PFGWin32/COperatingItemControl.h"

#include <cstdint>
#include <set>
#include <string>

namespace PFGWin32 {

class CControlMailbox;

class CGuiEnvironment : public PFEI::CMsgPFEChangeItemValue::CMsgPFEChangeItemValueSender,
                        public PFEI::CMsgPFEItemInitialized::CMsgPFEItemInitializedReceiver,
                        public PFEI::CMsgPFEItemValueChanged::CMsgPFEItemValueChangedReceiver,
                        public IChangeSink {
public:
    CGuiEnvironment(std::uint32_t windowThreadId, CControlMailbox& mailbox);

    // An output item: subscribes to its reports, makes its control (an id announced twice is a
    // fatal error) and posts it. An input item: posts its id's input as enabled (no output item of
    // the id before it is a fatal error).
    void onMsgPFEItemInitialized(PFEI::CMsgPFEItemInitialized* message) override;
    // Posts the value for the window (an id it does not know is a fatal error).
    void onMsgPFEItemValueChanged(PFEI::CMsgPFEItemValueChanged* message) override;
    void sendChange(const std::string& itemId, double value) override;

    std::uint32_t getWindowThreadId() const { return m_windowThreadId; }

private:
    std::uint32_t m_windowThreadId;
    CControlMailbox& m_mailbox;
    // The ids of the controls made.
    std::set<std::string> m_itemIds;
};

} // namespace PFGWin32
