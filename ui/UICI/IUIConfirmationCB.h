#pragma once
// Told when the confirmation token it is registered with completes or is failed.
// Thread: called on the thread that drops the token's last handle (done) or that fails it.
namespace UICI {

class IUIConfirmationCB {
public:
    virtual ~IUIConfirmationCB() = default;
    // The token has completed without failure.
    virtual void onUIConfirmDone() = 0;
    // The token was failed.
    virtual void onUIConfirmFailed() = 0;
};

} // namespace UICI
