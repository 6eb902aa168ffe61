#pragma once
// The factory through which screens bind the machine's knobs to actions. Each operation makes a
// new action (no reference taken for the caller) that, when executed, changes what the knob with
// that id does: push a binding (an action per knob step with a factor, a parameter adapter or a
// value model with two floats, or nothing), or pop the most recent one. The implementation gives
// the floats and the pushing and popping their meaning.
// Thread: the UI thread.
#include <cstdint>

namespace UIF {
class CUIFValueModel;
} // namespace UIF

namespace UICI {

class CUIParamAdapter;
class IUIAction;

class IMIEMapAction {
public:
    virtual ~IMIEMapAction() = default;

    virtual IUIAction* createPopAction(std::uint16_t knobId) = 0;
    // The new action references the given action, adapter or model.
    virtual IUIAction* createPushAction(std::uint16_t knobId, IUIAction* action, float factor) = 0;
    virtual IUIAction* createPushNullAction(std::uint16_t knobId) = 0;
    virtual IUIAction* createPushParamAction(std::uint16_t knobId, CUIParamAdapter* adapter, float first,
                                             float second) = 0;
    virtual IUIAction* createPushValueAction(std::uint16_t knobId, UIF::CUIFValueModel* model, float first,
                                             float second) = 0;
};

} // namespace UICI
