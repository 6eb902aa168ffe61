#pragma once
// A counted provider of a text that a widget shows; null means no text (the slot draws nothing).
// Thread: the UI thread only.
#include "ui/UIF/IUIFReferenceCounted.h"

namespace UIF {

class IUIFTextProvider : public IUIFReferenceCounted {
public:
    ~IUIFTextProvider() override = default;
    virtual const char* getText() = 0;

protected:
    IUIFTextProvider() = default;
};

} // namespace UIF
