#include "ui/UICTalix0/CUIWinEmbroiderySelectHoop.h"

#include "ui/UICEby/CUICEbyModelHoop.h"
#include "ui/UICTalix0/CScreenLibrary.h"
#include "ui/UIF/widgets/CUIFDialog.h"
#include "ui/UIF/widgets/CUIFWidget.h"

namespace UICTalix0 {

namespace {

// The hoop list shows the sub-application's one hoop model; the other bindings are the close
// action and the module buttons' messages, which the file names itself.
constexpr CScreenName<CUIWinEmbroiderySelectHoop> kSelectHoopNames[] = {
    {"getModelHoop", CScreenNameKind::model,
     [](auto& w, Args) { return static_cast<UIF::CUIFValueModel*>(w.getModelHoop()); }},
};

} // namespace

CUIWinEmbroiderySelectHoop::CUIWinEmbroiderySelectHoop(UICEby::CUICEbyApp* owner, CScreenLibrary* library)
    : UICEby::CUICEbyWinMain(owner), m_owner(owner), m_library(library)
{
}

CUIWinEmbroiderySelectHoop::~CUIWinEmbroiderySelectHoop()
{
    close();
}

CScreenNames CUIWinEmbroiderySelectHoop::screenNames()
{
    return CScreenNames(kSelectHoopNames, *this);
}

void CUIWinEmbroiderySelectHoop::build(GkThing* parent)
{
    if (m_content != nullptr || parent == nullptr) {
        return;
    }
    CScreenLibrary& library = m_library != nullptr ? *m_library : CScreenLibrary::instance();
    m_content = library.build(kScreenClass, screenNames(), *this);
    // The dialog is the kit's once opened: it goes when its content leaves it.
    auto* dialog = new UIF::CUIFDialog(m_content);
    dialog->openIn(parent);
}

void CUIWinEmbroiderySelectHoop::close()
{
    if (m_content == nullptr) {
        return;
    }
    m_content->destroyLater();
    m_content = nullptr;
}

} // namespace UICTalix0
