#include "ui/UICUtil/pictures/CUILanguageTextModel.h"

#include "ui/UICUtil/pictures/CUILanguageTextProvider.h"

namespace UICUtil {

CUILanguageTextModel::CUILanguageTextModel(const char* english) : m_textProvider(new CUILanguageTextProvider(english))
{
    m_textProvider->addRef();
}

CUILanguageTextModel::~CUILanguageTextModel()
{
    m_textProvider->release();
}

UIF::IUIFTextProvider* CUILanguageTextModel::getTextProvider()
{
    return m_textProvider;
}

} // namespace UICUtil
