#pragma once
// The embroidery screens' commands: one small UI action per user command, each posting its event
// to the embroidery controller's statechart through the controller's posting operation. Things of
// the embroidery sub-application, handed to the generated screens by the main-window adapter.
// Thread: the UI thread. Counted: the thing tree holds a reference from create to terminate; the
// controller is borrowed and outlives the actions.
#include "machine/EBYI/CMsgEBYRunningIsAllowed.h"
#include "ui/UICI/IUIAction.h"
#include "ui/UICI/IUIThing.h"

#include <cstdint>

namespace UICEby {

class CUICEbyControl;

class CUIActionEbyControl : public UICI::IUIThing, public UICI::IUIAction {
public:
    // The controller must be given (assertion).
    explicit CUIActionEbyControl(CUICEbyControl* control);

    // Takes a reference on the action.
    bool create() override;
    // The message bus must be there (its absence is traced as fatal and fails the step).
    bool resolveRelations() override;
    // Lets go of the reference taken by create.
    void terminate() override;

protected:
    CUICEbyControl* getControl() const { return m_control; }

private:
    CUICEbyControl* m_control;
};

// Each posts one event through the controller operation of its name; the argument is not used.
class CUIActionEbyAddDesign : public CUIActionEbyControl {
public:
    using CUIActionEbyControl::CUIActionEbyControl;
    void execute(float argument) override;
};

class CUIActionEbyAdjustThreadTension : public CUIActionEbyControl {
public:
    using CUIActionEbyControl::CUIActionEbyControl;
    void execute(float argument) override;
};

class CUIActionEbyChangeStitchSettings : public CUIActionEbyControl {
public:
    using CUIActionEbyControl::CUIActionEbyControl;
    void execute(float argument) override;
};

class CUIActionEbyChangeThreadBrand : public CUIActionEbyControl {
public:
    using CUIActionEbyControl::CUIActionEbyControl;
    void execute(float argument) override;
};

class CUIActionEbyCheckDesignBottomLeft : public CUIActionEbyControl {
public:
    using CUIActionEbyControl::CUIActionEbyControl;
    void execute(float argument) override;
};

class CUIActionEbyCheckDesignBottomRight : public CUIActionEbyControl {
public:
    using CUIActionEbyControl::CUIActionEbyControl;
    void execute(float argument) override;
};

class CUIActionEbyCheckDesignCenter : public CUIActionEbyControl {
public:
    using CUIActionEbyControl::CUIActionEbyControl;
    void execute(float argument) override;
};

class CUIActionEbyCheckDesignOutline : public CUIActionEbyControl {
public:
    using CUIActionEbyControl::CUIActionEbyControl;
    void execute(float argument) override;
};

class CUIActionEbyCheckDesignTopLeft : public CUIActionEbyControl {
public:
    using CUIActionEbyControl::CUIActionEbyControl;
    void execute(float argument) override;
};

class CUIActionEbyCheckDesignTopRight : public CUIActionEbyControl {
public:
    using CUIActionEbyControl::CUIActionEbyControl;
    void execute(float argument) override;
};

class CUIActionEbyDeleteDesign : public CUIActionEbyControl {
public:
    using CUIActionEbyControl::CUIActionEbyControl;
    void execute(float argument) override;
};

class CUIActionEbyEditDesign : public CUIActionEbyControl {
public:
    using CUIActionEbyControl::CUIActionEbyControl;
    void execute(float argument) override;
};

class CUIActionEbyEndlessFillHoop : public CUIActionEbyControl {
public:
    using CUIActionEbyControl::CUIActionEbyControl;
    void execute(float argument) override;
};

class CUIActionEbyEscape : public CUIActionEbyControl {
public:
    using CUIActionEbyControl::CUIActionEbyControl;
    void execute(float argument) override;
};

class CUIActionEbyMoveHoopToThreadingPosition : public CUIActionEbyControl {
public:
    using CUIActionEbyControl::CUIActionEbyControl;
    void execute(float argument) override;
};

class CUIActionEbyNewDesign : public CUIActionEbyControl {
public:
    using CUIActionEbyControl::CUIActionEbyControl;
    void execute(float argument) override;
};

class CUIActionEbyOK : public CUIActionEbyControl {
public:
    using CUIActionEbyControl::CUIActionEbyControl;
    void execute(float argument) override;
};

class CUIActionEbySaveDesign : public CUIActionEbyControl {
public:
    using CUIActionEbyControl::CUIActionEbyControl;
    void execute(float argument) override;
};

class CUIActionEbySelectDesignByNumber : public CUIActionEbyControl {
public:
    using CUIActionEbyControl::CUIActionEbyControl;
    void execute(float argument) override;
};

// Skips by the argument: a knob's step of up to 10 either way skips one stitch, a larger value
// (a button's 100) that many, truncated toward zero; 0 skips none.
class CUIActionEbySkipStitches : public CUIActionEbyControl {
public:
    using CUIActionEbyControl::CUIActionEbyControl;
    void execute(float argument) override;
    // The stitch count that the argument asks for.
    static std::int32_t skipCount(float argument);
};

class CUIActionEbyStitchOut : public CUIActionEbyControl {
public:
    using CUIActionEbyControl::CUIActionEbyControl;
    void execute(float argument) override;
};

class CUIActionEbyUndoSkipStitches : public CUIActionEbyControl {
public:
    using CUIActionEbyControl::CUIActionEbyControl;
    void execute(float argument) override;
};

// Asks the user for the stitch number to go to (a number box holding the current one) and skips
// to it. The module may not run while the box is open, and the run mode stays locked.
class CUIActionEbyGoToUserStitch : public CUIActionEbyControl,
                                   public EBYI::CMsgEBYRunningIsAllowed::CMsgEBYRunningIsAllowedSender {
public:
    // The parameter the box edits: KVD_FEATURE_LONG_VALUE.
    static constexpr std::uint16_t kParameterLongValue = 236;
    // The box type of a number entry and its text.
    static constexpr std::int32_t kBoxType = 6;
    static constexpr const char* kBoxText = "#";

    using CUIActionEbyControl::CUIActionEbyControl;
    void execute(float argument) override;
};

} // namespace UICEby
