#pragma once
// Binds an in-operation to a virtual-function code: when the key-code handler fires the code, the
// adapter runs the in-operation's execute. Thread: the sewing controller's (the handler's).
// Owned by the sewing controller; the in-operation is borrowed from the operation registry.
#include "io/VFM/IVirtualFunctionCB.h"

#include <cstdint>

namespace SWC {

class CInOperation;

class COperationAdapter : public VFM::IVirtualFunctionCB {
public:
    // A null in-operation is a programming error (assertion). The key name is not copied.
    COperationAdapter(CInOperation* aOwner, const char* aKeyName);
    ~COperationAdapter() override;

    void onVirtualFunction() override;
    int getDelegatorIndex() override { return myFunctionId; }
    void setDelegatorIndex(int aIndex) override { myFunctionId = aIndex; }

    const char* getKeyName() const { return myKeyName; }
    CInOperation* getOwner() const { return myOwner; }

private:
    std::int32_t myFunctionId = 0;
    const char* myKeyName;
    CInOperation* myOwner;
};

} // namespace SWC
