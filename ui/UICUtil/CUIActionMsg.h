#pragma once
// The base of the actions that put a message on the numeric message bus: its resolve step checks
// that the bus is there (the owner's start-up fails without it).
// Life: counted; the thing tree's reference is held from create to terminate.
// Thread: the UI thread.
#include "ui/UICI/IUIAction.h"
#include "ui/UICI/IUIThing.h"

namespace UICUtil {

class CUIActionMsg : public UICI::IUIThing, public UICI::IUIAction {
public:
    using UIF::CUIFSmallObject::operator new;
    using UIF::CUIFSmallObject::operator delete;

    ~CUIActionMsg() override = default;

    bool create() override;
    // False, with a FatalError trace, when the message-bus manager or its bus is missing.
    bool resolveRelations() override;
    void terminate() override;

protected:
    CUIActionMsg() = default;
};

} // namespace UICUtil
