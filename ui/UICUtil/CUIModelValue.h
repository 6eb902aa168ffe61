#pragma once
// A free-standing value model that is also a thing of the UI tree, so that a sub-application owns
// it in its thing container and screens bind it (two-state switches, small selections). It holds
// its value, default, range and flags as the default value model does.
// Life: counted; the thing tree's reference is held from create to terminate.
// Thread: the UI thread.
#include "ui/UICI/IUIThing.h"
#include "ui/UIF/models/CUIFDefaultValueModel.h"

namespace UICUtil {

class CUIModelValue : public UICI::IUIThing, public UIF::CUIFDefaultValueModel {
public:
    using UIF::CUIFSmallObject::operator new;
    using UIF::CUIFSmallObject::operator delete;

    CUIModelValue() = default;
    ~CUIModelValue() override = default;

    // One reference on the value model from create to terminate.
    bool create() override;
    void terminate() override;
};

} // namespace UICUtil
