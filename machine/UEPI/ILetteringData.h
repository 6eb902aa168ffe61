#pragma once
// The lettering side of a lettering design.

namespace UEPI {

class ILetteringData {
public:
    virtual ~ILetteringData() = default;
    virtual const char* getText() = 0;
    virtual void setLayout(int mode, float curvature) = 0;
    virtual void setSpacing(int spacing) = 0;
    virtual void setText(const char* text) = 0;
};

} // namespace UEPI
