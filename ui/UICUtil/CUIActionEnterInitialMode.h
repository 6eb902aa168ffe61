#pragma once
// Asks for the initial mode: each trigger sends a new bus message "enter initial mode".
// Thread: the UI thread.
#include "ui/UICUtil/CUIActionMsg.h"

namespace UICUtil {

class CUIActionEnterInitialMode : public CUIActionMsg {
public:
    CUIActionEnterInitialMode() = default;
    void execute(float argument) override;
};

} // namespace UICUtil
