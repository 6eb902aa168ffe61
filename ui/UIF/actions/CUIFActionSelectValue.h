#pragma once
// A click callback that sets a value model to a fixed value (a button that picks one setting).
// It holds one reference on the value model; without one, running does nothing.
// Thread: UI thread. From the small-object pool; the last release deletes it.
#include "ui/UIF/actions/IUIFActionCB.h"

namespace UIF {

class CUIFValueModel;

class CUIFActionSelectValue : public IUIFActionCB {
public:
    // valueModel may be null.
    CUIFActionSelectValue(CUIFValueModel* valueModel, float value);
    ~CUIFActionSelectValue() override;
    CUIFActionSelectValue(const CUIFActionSelectValue&) = delete;
    CUIFActionSelectValue& operator=(const CUIFActionSelectValue&) = delete;

    // The sender is not used.
    void run(CUIFWidget* sender) override;

private:
    float m_value;
    CUIFValueModel* m_valueModel;
};

} // namespace UIF
