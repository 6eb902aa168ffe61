/*
 * Builds a text model whose provider looks the text up anew at each request.
 */
#include "ui/UICUtil/pictures/CUILanguageTextModel.h"

#include "ui/UICUtil/pictures/CUILanguageTextProvider.h"

namespace UICUtil {

CUILanguageTextModel::CUILanguageTextModel(const char* english)
    : CUIFSimpleTextPresentationModel(new CUILanguageTextProvider(english))
{
}

} // namespace UICUtil
