#pragma once
// Sets a value model to a fixed value on each trigger (nothing without a model). Also a thing of
// the UI tree, which keeps it alive from create to terminate.
// Life: counted; holds one reference on its model. Thread: the UI thread.
#include "ui/UICI/IUIAction.h"
#include "ui/UICI/IUIThing.h"

namespace UIF {
class CUIFValueModel;
}

namespace UICUtil {

class CUIActionSelectValue : public UICI::IUIThing, public UICI::IUIAction {
public:
    using UIF::CUIFSmallObject::operator new;
    using UIF::CUIFSmallObject::operator delete;

    // The model may be null.
    CUIActionSelectValue(UIF::CUIFValueModel* model, float value);
    // Lets go of the model.
    ~CUIActionSelectValue() override;

    bool create() override;
    void terminate() override;
    void execute(float argument) override;

    UIF::CUIFValueModel* getValueModel() const { return m_model; }
    float getSelectValue() const { return m_value; }

private:
    float m_value;
    UIF::CUIFValueModel* m_model;
};

} // namespace UICUtil
