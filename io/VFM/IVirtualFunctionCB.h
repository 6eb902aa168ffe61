#pragma once
// What a client of the key code handler implements to hear a virtual function fire. The delegator
// index is a number the handler hands out at the first registration (the position of the
// function's delegator plus 1; 0 until then); the client keeps it and answers it back, and so stays
// bound to the first function code it was registered for.
// Thread: called on the thread of the handler it is registered with. Owned by the client.
namespace VFM {

class IVirtualFunctionCB {
public:
    virtual ~IVirtualFunctionCB() = default;

    // The function fired.
    virtual void onVirtualFunction() = 0;
    virtual int getDelegatorIndex() = 0;
    virtual void setDelegatorIndex(int index) = 0;

protected:
    IVirtualFunctionCB() = default;
    IVirtualFunctionCB(const IVirtualFunctionCB&) = default;
    IVirtualFunctionCB& operator=(const IVirtualFunctionCB&) = default;
};

} // namespace VFM
