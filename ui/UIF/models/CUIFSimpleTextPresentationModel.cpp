/*
 * Keeps one text provider for as long as the model lives and hands out that same one at each call.
 */
#include "ui/UIF/models/CUIFSimpleTextPresentationModel.h"

#include "ui/UIF/models/CUIFSimpleTextProvider.h"

namespace UIF {

CUIFSimpleTextPresentationModel::CUIFSimpleTextPresentationModel(const char* text, bool copy)
    : CUIFSimpleTextPresentationModel(new CUIFSimpleTextProvider(text, copy))
{
}

CUIFSimpleTextPresentationModel::CUIFSimpleTextPresentationModel(IUIFTextProvider* provider) : m_textProvider(provider)
{
    // Both constructors end here, so this is the one reference the destructor gives back. The
    // provider must not be null.
    m_textProvider->addRef();
}

CUIFSimpleTextPresentationModel::~CUIFSimpleTextPresentationModel()
{
    m_textProvider->release();
}

IUIFTextProvider* CUIFSimpleTextPresentationModel::getTextProvider()
{
    return m_textProvider;
}

} // namespace UIF
