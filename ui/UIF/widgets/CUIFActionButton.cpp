/*
 * Ties a button to one presentation model from construction to destruction: the constructors and
 * setModel put a model in m_model and hold it, the destructor drops it, and m_model is not null in
 * between.
 */
#include "ui/UIF/widgets/CUIFActionButton.h"

#include "framework/MMU/PooledClassDefinition.h"
#include "ui/UIF/models/CUIFDefaultPresentationModel.h"
#include "ui/UIF/models/UIFModelHold.h"

namespace UIF {

MMU_DEFINE_PAGED_POOLED_CLASS(CUIFActionButton, 47)

CUIFActionButton::CUIFActionButton(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height,
                                   std::uint16_t id, std::uint16_t style)
    : CUIFActionButton(x, y, width, height, nullptr, id, style)
{
}

CUIFActionButton::CUIFActionButton(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height,
                                   CUIFPresentationModel* model, std::uint16_t id, std::uint16_t style)
    : CUIFButton(x, y, width, height, id, style)
{
    // The shorter constructor passes null and so ends up here with a default model, as does create
    // when it is given none.
    m_model = model != nullptr ? model : new CUIFDefaultPresentationModel;
    holdModel(m_model, this);
}

CUIFActionButton::~CUIFActionButton()
{
    dropModel(m_model, this);
}

CUIFWidget* CUIFActionButton::create(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height,
                                     CUIFPresentationModel* model)
{
    return new CUIFActionButton(x, y, width, height, model, 0, 0);
}

CUIFPresentationModel* CUIFActionButton::getPresentationModel()
{
    return m_model;
}

int CUIFActionButton::getWidgetKind()
{
    return kKindActionButton;
}

void CUIFActionButton::setModel(CUIFPresentationModel* model)
{
    if (model == nullptr || model == m_model) {
        return;
    }
    CUIFPresentationModel* old = m_model;
    m_model = model;
    // m_model names the new model before the old one is dropped, so whatever the drop sets off
    // finds the new one here.
    holdModel(model, this);
    dropModel(old, this);
    if (HasStatus(kVisible)) {
        modelChanged();
    }
}

} // namespace UIF
