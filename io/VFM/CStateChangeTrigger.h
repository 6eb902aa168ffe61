#pragma once
// A virtual-function callback of the handler's own that switches a state record: the enter trigger
// tells the record that its function entered the state, the exit trigger that it left it.
// Thread: its handler's. Owned by the handler's trigger list; the record is borrowed.
#include "io/VFM/IVirtualFunctionCB.h"

namespace VFM {

class CStateObserverEntry;

class CStateChangeTrigger : public IVirtualFunctionCB {
public:
    int getDelegatorIndex() override { return m_delegatorIndex; }
    void setDelegatorIndex(int index) override { m_delegatorIndex = index; }
    int getFunctionCode() const { return m_functionCode; }
    CStateObserverEntry* getEntry() const { return m_entry; }

protected:
    CStateChangeTrigger(CStateObserverEntry* entry, int functionCode) : m_functionCode(functionCode), m_entry(entry) {}

private:
    int m_delegatorIndex = 0;
    int m_functionCode;
    CStateObserverEntry* m_entry;
};

} // namespace VFM
