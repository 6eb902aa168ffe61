/*
 * Keeps at most one widget tree for the embroidery screens, with the root pointer telling whether
 * it exists. Build and close both work through that pointer, and the names come from a table
 * shared through a helper.
 */
#include "ui/UICTalix0/CUIWinEmbroidery.h"

#include "messaging/TCSI/assertionFailed.h"
#include "ui/UICTalix0/CScreenLibrary.h"
#include "ui/UICTalix0/GeneratedWindow.h"
#include "ui/UICTalix0/EbyWinMainNames.h"
#include "ui/UIF/widgets/CUIFWidget.h"

namespace UICTalix0 {

namespace {

// The sub-application is checked before the base keeps it, so that a null one is reported here.
UICEby::CUICEbyApp* ebyWinRequireApp(UICEby::CUICEbyApp* app)
{
    // Runs while the base's constructor argument is evaluated, hence before any base code sees the
    // pointer.
    TCSI_ASSERT_AT(app != nullptr, 129);
    return app;
}

} // namespace

CUIWinEmbroidery::CUIWinEmbroidery(UICEby::CUICEbyApp* app, CScreenLibrary* library)
    : UICEby::CUICEbyWinMain(ebyWinRequireApp(app)), m_subApp(app), m_library(library)
{
}

CUIWinEmbroidery::~CUIWinEmbroidery() = default;

CScreenNames CUIWinEmbroidery::screenNames()
{
    return ebyWinMainNames(*this);
}

void CUIWinEmbroidery::build(GkThing* parent)
{
    // With a tree present the parent is ignored, so a second build cannot move it elsewhere.
    if (m_root != nullptr) {
        requestWindowDraw();
        return;
    }
    buildWindowScreens(m_library, kScreenClass, screenNames(), *this, parent, m_root);
}

void CUIWinEmbroidery::close()
{
    closeWindowScreens(m_root, true);
}

} // namespace UICTalix0
