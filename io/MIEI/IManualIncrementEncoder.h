#pragma once
// A knob (manual increment encoder) as the other components see it: it has no operations; its
// turns reach the components as CMsgMIEEncoderValueChanged messages of its encoder code.
namespace MIEI {

class IManualIncrementEncoder {
public:
    virtual ~IManualIncrementEncoder() = default;
};

} // namespace MIEI
