#pragma once
// The knob map (UICI::IMIEMapAction) as the UI tests stand it in. Each action it makes notes one
// line in the log when it runs, and does to the knob's stack of bindings what the machine's map
// does: a push puts its binding on top, a pop takes the top one off. The lines:
//   "push <knob> action <factor>"          an action per knob step ("none" instead of "action"
//                                           for a null action),
//   "push <knob> param <id> <first> <second>"   a parameter through its adapter ("none" for a
//                                           null adapter),
//   "push <knob> value <first> <second>"    a value model ("value none" for a null model),
//   "null <knob>"                           nothing bound over what the knob had,
//   "pop <knob>"                            the top binding taken off again,
// the numbers as printf's %g writes them. With noteMaking() the map also notes "make <line>" as it
// makes each action. A binding holds a reference to its action, adapter or model while it lies on
// the stack, and a made action holds one while it lives, as the machine's map does.
// A test turns a knob (turn, turnAsMachine), or looks at its stack (stack, top).
// Thread: the actions are made and run on the UI thread; the test reads the log and the stacks
// there or after the UI thread has settled.
#include "ui/UICI/IMIEMapAction.h"
#include "ui/UICUtil/CUIManualIncrementEncoder.h"
#include "ui/testsupport/UiMainApp.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace uitest {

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

    struct Binding {
        enum class Kind { action, null, param, value };
        Kind kind = Kind::null;
        std::string line; // the push's line
        std::string what; // the line without "push <knob> " ("null" for a null binding)
        UICI::IUIAction* action = nullptr;
        UICI::CUIParamAdapter* adapter = nullptr;
        UIF::CUIFValueModel* model = nullptr;
        float first = 0.0F; // the action's factor; the adapter's or model's first number
        float second = 0.0F;
        // A value binding of a model once turnAsMachine turned it: the machine's stepping of the
        // model, which keeps the rest of a turn for the next one.
        std::shared_ptr<UICUtil::CUIManualIncrementEncoder::CActionIncrementValue> increment;
    };

    // The lines go to the map's own log, or to the one given.
    KnobMap() : m_log(&m_ownLog) {}
    explicit KnobMap(Lines& log) : m_log(&log) {}
    ~KnobMap() override;
    KnobMap(const KnobMap&) = delete;
    KnobMap& operator=(const KnobMap&) = delete;

    UICI::IUIAction* createPopAction(std::uint16_t knob) override;
    UICI::IUIAction* createPushAction(std::uint16_t knob, UICI::IUIAction* action, float factor) override;
    UICI::IUIAction* createPushNullAction(std::uint16_t knob) override;
    UICI::IUIAction* createPushParamAction(std::uint16_t knob, UICI::CUIParamAdapter* adapter, float first,
                                           float second) override;
    UICI::IUIAction* createPushValueAction(std::uint16_t knob, UIF::CUIFValueModel* model, float first,
                                           float second) override;

    // Also notes "make <line>" for each action made.
    void noteMaking() { m_noteMaking = true; }

    Lines& log() { return *m_log; }
    // The knob's bindings, the one in force last.
    const std::vector<Binding>& stack(std::uint16_t knob) const;
    std::size_t depth(std::uint16_t knob) const { return stack(knob).size(); }
    // The line of the binding in force, "" for none.
    std::string top(std::uint16_t knob) const;
    // The knobs that a push or a pop of the map has run on, in ascending order.
    std::vector<std::uint16_t> knobs() const;
    // The pops run on the knob, and those of all knobs that found no binding.
    int pops(std::uint16_t knob) const;
    int emptyPops() const { return m_emptyPops; }
    // The value models of the value pushes made, in the order they were made.
    const std::vector<UIF::CUIFValueModel*>& valueModels() const { return m_valueModels; }

    // Turns the knob by the amount: the action in force runs with the amount times its factor;
    // the model of a value binding in force moves by the amount times the binding's second
    // number, within its range. False when nothing the knob could turn is in force.
    bool turn(std::uint16_t knob, float amount);
    // Turns the value binding in force by whole turns through the machine's stepping of its model
    // (CActionIncrementValue, made for the binding at its first turn). False without one.
    bool turnAsMachine(std::uint16_t knob, float turns);

private:
    class Made;

    UICI::IUIAction* make(std::uint16_t knob, bool pop, Binding binding);
    void run(std::uint16_t knob, bool pop, const Binding& binding);

    Lines m_ownLog;
    Lines* m_log;
    bool m_noteMaking = false;
    std::map<std::uint16_t, std::vector<Binding>> m_stacks;
    std::map<std::uint16_t, int> m_pops;
    int m_emptyPops = 0;
    std::vector<UIF::CUIFValueModel*> m_valueModels;
};

// The main application with a knob map of its own (`knobs`), whose lines go to the log given, if any.
using KnobMainApp = MainAppWith<KnobMap>;

} // namespace uitest
