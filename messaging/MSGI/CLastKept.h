#pragma once
// Base of what message classes keep class-wide of their last delivery (CLastValue, CLastMessage
// and the like): it belongs to one run of the framework. Each one registers itself, and the
// framework's end (FWK::addEndAction) puts every one back as it was before the first delivery,
// so that a framework started again in the same process starts from nothing delivered, as the
// first one did. The running program ends its framework once: nothing changes for it.

namespace MSGI {

class CLastKept {
public:
    CLastKept(const CLastKept&) = delete;
    CLastKept& operator=(const CLastKept&) = delete;

    // Puts every kept value of the process back; the framework's end calls it.
    static void forgetAll();

protected:
    CLastKept();
    ~CLastKept();

    // Back to the value before the first delivery. No framework thread runs.
    virtual void forget() = 0;
};

} // namespace MSGI
