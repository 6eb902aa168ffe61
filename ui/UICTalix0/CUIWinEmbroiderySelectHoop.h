#pragma once
// The hoop selection of the embroidery sub-application, made on its first use.
// Until the generated screen exists it is a least screen: a panel with the window's name.
// Thread: the UI thread. The sub-application is borrowed and outlives the window.
#include "ui/UICEby/CUICEbyWinMain.h"
#include "ui/UICTalix0/CLeastScreen.h"

class GkThing;

namespace UICEby {
class CUICEbyApp;
} // namespace UICEby

namespace UICTalix0 {

class CUIWinEmbroiderySelectHoop : public UICEby::CUICEbyWinMain {
public:
    static constexpr const char* kName = "CUIWinEmbroiderySelectHoop";

    explicit CUIWinEmbroiderySelectHoop(UICEby::CUICEbyApp* app);
    // Closes the screen.
    ~CUIWinEmbroiderySelectHoop() override;

    // Builds the screen into the parent; nothing when it is shown already or the parent is null.
    void show(GkThing* parent);
    void close() override;

    bool isShown() const { return m_screen.isShown(); }
    UIF::CUIFWidget* getContent() const { return m_screen.getContent(); }

private:
    CLeastScreen m_screen{kName};
};

} // namespace UICTalix0
