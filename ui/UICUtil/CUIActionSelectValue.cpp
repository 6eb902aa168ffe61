/*
 * Writes a fixed value into a model on each trigger, whatever argument the trigger carries. Two
 * references matter: the tree's on the action, and the action's on the model.
 */
#include "ui/UICUtil/CUIActionSelectValue.h"

#include "ui/UIF/models/CUIFValueModel.h"

namespace UICUtil {

CUIActionSelectValue::CUIActionSelectValue(UIF::CUIFValueModel* model, float value) : m_value(value), m_model(model)
{
    if (m_model != nullptr) {
        m_model->addRef();
    }
}

CUIActionSelectValue::~CUIActionSelectValue()
{
    if (m_model != nullptr) {
        m_model->release();
    }
}

bool CUIActionSelectValue::create()
{
    UICI::IUIAction::addRef();
    return UICI::IUIThing::create();
}

void CUIActionSelectValue::terminate()
{
    UICI::IUIThing::terminate();
    // Comes last, as it may delete the action, whose destructor then releases the model.
    UICI::IUIAction::release();
}

void CUIActionSelectValue::execute(float)
{
    if (m_model != nullptr) {
        m_model->setValue(m_value);
    }
}

} // namespace UICUtil
