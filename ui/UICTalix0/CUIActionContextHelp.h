#pragma once
// The help key's action until the context-help screen exists: it traces that the context help was
// asked for (Info) and does nothing else.
// Thread: the UI thread.
#include "ui/UICI/IUIAction.h"

namespace UICTalix0 {

class CUIActionContextHelp : public UICI::IUIAction {
public:
    void execute(float argument) override;
};

} // namespace UICTalix0
