#pragma once
// Throws away the settings not saved and the user's settings, then saves: one trigger asks the
// parameter sets to clear the TEMP layer, then the USER layer, then to save. The three requests
// are child actions made at create, in that order.
// Life: counted; the thing tree's reference is held from create to terminate, and the last
// release deletes it. Thread: the UI thread.
#include "ui/UICI/CUIActionContainer.h"

namespace UICUtil {

class CUIActionParamRevertAndSave : public UICI::CUIActionContainer {
public:
    CUIActionParamRevertAndSave() = default;

    // Holds one reference on itself, makes the three children and creates them.
    bool create() override;
    // Terminates its children, then lets its reference go.
    void terminate() override;
    void destroySelf() override;
};

} // namespace UICUtil
