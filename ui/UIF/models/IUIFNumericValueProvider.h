#pragma once
// A counted source of a number for widgets that only read one (bar graphs, value labels).
// Thread: the UI thread only.
#include "ui/UIF/IUIFReferenceCounted.h"

namespace UIF {

class IUIFNumericValueProvider : public IUIFReferenceCounted {
public:
    ~IUIFNumericValueProvider() override = default;
    virtual float getValue() = 0;

protected:
    IUIFNumericValueProvider() = default;
};

} // namespace UIF
