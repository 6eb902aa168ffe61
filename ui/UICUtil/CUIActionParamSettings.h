#pragma once
// The base of the actions that work on whole parameter layers: its resolve step checks that the
// message bus is there (the owner's start-up fails without it).
// Life: counted; the thing tree's reference is held from create to terminate.
// Thread: the UI thread.
#include "ui/UICI/IUIAction.h"
#include "ui/UICI/IUIThing.h"

namespace UICUtil {

class CUIActionParamSettings : public UICI::IUIAction, public UICI::IUIThing {
public:
    ~CUIActionParamSettings() override = default;

    bool create() override;
    // False, with a FatalError trace, when the message-bus manager or its bus is missing.
    bool resolveRelations() override;
    void terminate() override;

protected:
    CUIActionParamSettings() = default;
};

} // namespace UICUtil
