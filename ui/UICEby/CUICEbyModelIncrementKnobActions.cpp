/*
 * Turns a chosen value into the current knob action, or, when that action is already current, runs
 * its one-time work on the combined design.
 */
#include "ui/UICEby/CUICEbyModelIncrementKnobActions.h"

#include "messaging/TCSI/assertionFailed.h"
#include "ui/UICEby/CUICEbyApp.h"
#include "ui/UICEby/CUICEbyCombinedDesign.h"

namespace UICEby {

CUICEbyModelIncrementKnobActions::CUICEbyModelIncrementKnobActions(CUICEbyApp* app) : m_app(app)
{
    TCSI_ASSERT(app != nullptr);
}

bool CUICEbyModelIncrementKnobActions::create()
{
    addRef();
    return UICI::IUIThing::create();
}

void CUICEbyModelIncrementKnobActions::terminate()
{
    UICI::IUIThing::terminate();
    // Gives back the reference from create; last, as it may delete this object.
    release();
}

void CUICEbyModelIncrementKnobActions::setValue(float value)
{
    const auto chosen = static_cast<std::int32_t>(value);
    if (chosen != m_action) {
        // Letting go clears only action 4: with action 2 current, -4 leaves 2 in place, yet
        // observers are told all the same.
        if (chosen == -kReleasable) {
            if (m_action == kReleasable) {
                m_action = kNone;
            }
        } else {
            m_action = chosen;
        }
        notifyObservers();
        return;
    }
    CUICEbyCombinedDesign* design = m_app->getCombinedDesign();
    if (design == nullptr) {
        return;
    }
    if (m_action == kCentre) {
        design->centerDesignInHoop(design->getSelectedDesign());
    } else if (m_action == kRotate) {
        design->transformDesign(kTransformResetRotation, 0.0F, 0.0F);
    }
}

} // namespace UICEby
