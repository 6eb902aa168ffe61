#pragma once
// Asks the parameter sets to apply and save the current settings on each trigger. It is an action
// container of the thing tree whose own list stays empty.
// Life: counted; the thing tree's reference is held from create to terminate, and the last
// release deletes it. Thread: the UI thread.
#include "parameters/PARI/CMsgPARSaveParameterSettings.h"
#include "ui/UICI/CUIActionContainer.h"

namespace UICUtil {

class CUIActionParamApplyAndSave : public UICI::CUIActionContainer,
                                   public PARI::CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsSender {
public:
    CUIActionParamApplyAndSave() = default;

    // Holds one reference on itself, then creates its children.
    bool create() override;
    // Terminates its children, then lets its reference go.
    void terminate() override;
    void execute(float argument) override;
    void destroySelf() override;
};

} // namespace UICUtil
