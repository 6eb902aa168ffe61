#pragma once
// For the tests of the embroidery sub-application: the least concrete one, which runs its
// things' steps as the product's does and counts the requests for the hoop selection.
#include "ui/UICEby/CUICEbyApp.h"
#include "ui/UICI/CUIThingContainer.h"

#include <utility>

namespace ebyapptest {

class LeastEbyApp : public UICEby::CUICEbyApp {
public:
    explicit LeastEbyApp(FwThread* thread) : CUICEbyApp(thread) {}

    // The base's objects, then their create step (the product adds its windows in between).
    bool create() override { return CUICEbyApp::create() && getThingContainer()->create(); }
    void onInitialize(UICI::CUIConfirmationTokenHandle handle) override
    {
        getThingContainer()->initialize(std::move(handle));
    }
    void onDeInitialize(UICI::CUIConfirmationTokenHandle handle) override
    {
        getThingContainer()->deInitialize(std::move(handle));
    }
    void showSelectHoop() override { ++hoopSelections; }

    int hoopSelections = 0;
};

} // namespace ebyapptest
