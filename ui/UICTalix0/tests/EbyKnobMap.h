#pragma once
// For the tests of the embroidery window's cards: a main application whose knob map keeps the
// bindings as the machine's does, a stack per knob, and notes each binding when the widget's show or
// hide action runs it, in their order:
//   "push <knob> action <factor>"  an action bound with its factor ("push <knob> none <factor>"
//                                  when the push carries no action),
//   "param <knob> step <step>"     a parameter bound with its step,
//   "value <knob> step <step>"     a value model bound with its step ("value <knob> none step
//                                  <step>" without a model),
//   "null <knob>"                  nothing bound over what the knob had,
//   "pop <knob>"                   the top binding taken off again.
// A test turns a knob as the machine would: the action bound on top of the knob's stack runs with
// the amount times its factor.
// Thread: the bindings run on the UI thread; the test reads the log and the stacks from there or
// after the UI thread has settled.
#include "ui/UICI/IMIEMapAction.h"
#include "ui/UICI/IUIMainApp.h"
#include "ui/testsupport/UiMainApp.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ebywintest {

// The lines in sorted order, for bindings whose order is not the window's to give: which of two
// widgets is shown or hidden first is the kit's affair.
inline std::vector<std::string> sortedLines(std::vector<std::string> lines)
{
    std::sort(lines.begin(), lines.end());
    return lines;
}

class KnobMap : public UICI::IMIEMapAction {
public:
    using Lines = std::vector<std::string>;

    explicit KnobMap(Lines& log) : m_log(log) {}
    ~KnobMap() override;
    KnobMap(const KnobMap&) = delete;
    KnobMap& operator=(const KnobMap&) = delete;

    UICI::IUIAction* createPopAction(std::uint16_t knob) override;
    UICI::IUIAction* createPushAction(std::uint16_t knob, UICI::IUIAction* action, float factor) override;
    UICI::IUIAction* createPushNullAction(std::uint16_t knob) override;
    UICI::IUIAction* createPushParamAction(std::uint16_t knob, UICI::CUIParamAdapter* adapter, float first,
                                           float step) override;
    UICI::IUIAction* createPushValueAction(std::uint16_t knob, UIF::CUIFValueModel* model, float first,
                                           float step) override;

    // Turns the knob by the amount: runs the action on top of its stack; false when the knob has
    // no binding or its top binding is no action.
    bool turn(std::uint16_t knob, float amount);
    // How many bindings the knob holds.
    std::size_t depth(std::uint16_t knob) const;

private:
    class Binding;
    struct Entry {
        UICI::IUIAction* action; // held, or null for a binding that is no action
        float factor;
    };
    static constexpr std::uint16_t kKnobs = 3;

    Lines& m_log;
    std::vector<Entry> m_stacks[kKnobs];
};

} // namespace ebywintest
