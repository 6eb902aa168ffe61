#pragma once
// Transforms the combined design's selection (or the whole combination) by one kind of
// transformation, the action's argument being the amount. Made for a widget by the embroidery
// main-window adapter; the widget owns it.
// Thread: the UI thread. Counted; the combined design is borrowed and outlives it.
#include "ui/UICI/IUIAction.h"
#include "ui/UICI/IUIThing.h"

#include <cstdint>

namespace UICEby {

class CUICEbyCombinedDesign;

class CUIActionEbyTransformDesign : public UICI::IUIThing, public UICI::IUIAction {
public:
    // The combined design must be given (assertion).
    CUIActionEbyTransformDesign(CUICEbyCombinedDesign* design, std::int32_t kind);

    bool create() override;
    void terminate() override;
    void execute(float argument) override;

    std::int32_t getKind() const { return m_kind; }

private:
    CUICEbyCombinedDesign* m_design;
    std::int32_t m_kind;
};

} // namespace UICEby
