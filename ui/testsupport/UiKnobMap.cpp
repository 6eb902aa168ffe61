/*
 * Keeps a stack of bindings for each knob and logs what is done to it, so that tests can read back
 * which binding a knob has and turn it. The create functions only describe a binding and wrap it
 * in an action; the stack changes when that action is executed, through run. Turning a knob works
 * on the top binding of its stack. Actions and stacked bindings each hold their own references on
 * what they bind, and the actions refer back to the map, so the map must outlive any use of them.
 */
#include "ui/testsupport/UiKnobMap.h"

#include "ui/UICI/CUIParamAdapter.h"
#include "ui/UICI/IUIAction.h"
#include "ui/UIF/models/CUIFValueModel.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace uitest {

namespace {

// Uses %g to keep log lines short: 1.0 becomes "1" and 0.5 becomes "0.5".
std::string number(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// The references a binding holds on what it binds.
void hold(const KnobMap::Binding& binding)
{
    if (binding.action != nullptr) {
        binding.action->addRef();
    }
    if (binding.adapter != nullptr) {
        binding.adapter->addRef();
    }
    if (binding.model != nullptr) {
        binding.model->addRef();
    }
}

void letGo(KnobMap::Binding& binding)
{
    // The increment was built on the model, so it goes before the model's reference does. The
    // pointers are not cleared, hence exactly one call for each hold.
    binding.increment.reset();
    if (binding.action != nullptr) {
        binding.action->release();
    }
    if (binding.adapter != nullptr) {
        binding.adapter->release();
    }
    if (binding.model != nullptr) {
        binding.model->release();
    }
}

// Gives stack() something lasting to return by reference for a knob without an entry.
const std::vector<KnobMap::Binding> kNoBindings;

} // namespace

// One action of the map: run, it notes its line and pushes its binding or pops the top one.
class KnobMap::Made : public UICI::IUIAction {
public:
    Made(KnobMap& map, std::uint16_t knob, bool pop, Binding binding)
        : m_map(map), m_knob(knob), m_pop(pop), m_binding(std::move(binding))
    {
        // These references keep the bound objects alive until the action is destroyed, whether or
        // not it ever runs.
        hold(m_binding);
    }
    ~Made() override { letGo(m_binding); }
    // A copy would release references in its destructor that it never took.
    Made(const Made&) = delete;
    Made& operator=(const Made&) = delete;

    // The amount is ignored: running the action pushes or pops, it does not turn the knob.
    void execute(float) override { m_map.run(m_knob, m_pop, m_binding); }

private:
    KnobMap& m_map;
    std::uint16_t m_knob;
    bool m_pop;
    Binding m_binding;
};

KnobMap::~KnobMap()
{
    // Releases what is still stacked; references held by actions are released by their own
    // destructors.
    for (auto& [knob, stack] : m_stacks) {
        for (Binding& binding : stack) {
            letGo(binding);
        }
    }
}

UICI::IUIAction* KnobMap::createPopAction(std::uint16_t knob)
{
    Binding pop;
    pop.line = "pop " + std::to_string(knob);
    return make(knob, true, std::move(pop));
}

UICI::IUIAction* KnobMap::createPushAction(std::uint16_t knob, UICI::IUIAction* action, float factor)
{
    Binding binding;
    binding.kind = Binding::Kind::action;
    // For knob 3 and factor 0.5 the line reads "push 3 action 0.5", or "push 3 none 0.5" without
    // an action.
    binding.what = (action != nullptr ? "action " : "none ") + number(factor);
    binding.line = "push " + std::to_string(knob) + " " + binding.what;
    binding.action = action;
    binding.first = factor;
    return make(knob, false, std::move(binding));
}

UICI::IUIAction* KnobMap::createPushNullAction(std::uint16_t knob)
{
    // An empty binding still takes a place on the stack: it covers the one below, so turning does
    // nothing until it is popped.
    Binding binding;
    binding.what = "null";
    binding.line = "null " + std::to_string(knob);
    return make(knob, false, std::move(binding));
}

UICI::IUIAction* KnobMap::createPushParamAction(std::uint16_t knob, UICI::CUIParamAdapter* adapter, float first,
                                                float second)
{
    Binding binding;
    binding.kind = Binding::Kind::param;
    // The id is read now, so the text stays the same whatever happens to the adapter later.
    binding.what = "param " + (adapter != nullptr ? std::to_string(adapter->getParamId()) : std::string("none")) + " " +
                   number(first) + " " + number(second);
    binding.line = "push " + std::to_string(knob) + " " + binding.what;
    binding.adapter = adapter;
    binding.first = first;
    binding.second = second;
    return make(knob, false, std::move(binding));
}

UICI::IUIAction* KnobMap::createPushValueAction(std::uint16_t knob, UIF::CUIFValueModel* model, float first,
                                                float second)
{
    // Records every model asked for, null included, even if the action never runs. No reference is
    // taken for this list.
    m_valueModels.push_back(model);
    Binding binding;
    binding.kind = Binding::Kind::value;
    binding.what = (model != nullptr ? "value " : "value none ") + number(first) + " " + number(second);
    binding.line = "push " + std::to_string(knob) + " " + binding.what;
    binding.model = model;
    binding.first = first;
    binding.second = second;
    return make(knob, false, std::move(binding));
}

UICI::IUIAction* KnobMap::make(std::uint16_t knob, bool pop, Binding binding)
{
    if (m_noteMaking) {
        m_log->push_back("make " + binding.line);
    }
    return new Made(*this, knob, pop, std::move(binding));
}

void KnobMap::run(std::uint16_t knob, bool pop, const Binding& binding)
{
    m_log->push_back(binding.line);
    // Creates the entry if there is none, so a knob that was only popped is also listed by
    // knobs().
    std::vector<Binding>& stack = m_stacks[knob];
    if (!pop) {
        // The stacked copy needs references of its own, as the action may be destroyed first or
        // run again and push a second copy.
        hold(binding);
        stack.push_back(binding);
        return;
    }
    // Counted before the check, so pops() includes those that found the stack empty.
    ++m_pops[knob];
    if (stack.empty()) {
        ++m_emptyPops;
        return;
    }
    letGo(stack.back());
    stack.pop_back();
}

const std::vector<KnobMap::Binding>& KnobMap::stack(std::uint16_t knob) const
{
    // Looks up without creating an entry, so asking about a knob does not add it to knobs().
    const auto found = m_stacks.find(knob);
    return found == m_stacks.end() ? kNoBindings : found->second;
}

std::string KnobMap::top(std::uint16_t knob) const
{
    const std::vector<Binding>& bindings = stack(knob);
    return bindings.empty() ? std::string() : bindings.back().line;
}

std::vector<std::uint16_t> KnobMap::knobs() const
{
    std::vector<std::uint16_t> knobs;
    for (const auto& [knob, stack] : m_stacks) {
        knobs.push_back(knob);
    }
    return knobs;
}

int KnobMap::pops(std::uint16_t knob) const
{
    const auto found = m_pops.find(knob);
    return found == m_pops.end() ? 0 : found->second;
}

bool KnobMap::turn(std::uint16_t knob, float amount)
{
    const std::vector<Binding>& bindings = stack(knob);
    if (bindings.empty()) {
        return false;
    }
    // Held over the run: what runs may change the knob's bindings.
    Binding top = bindings.back();
    hold(top);
    bool turned = true;
    if (top.action != nullptr) {
        // The binding's factor scales the turn: amount 2 with factor 0.5 executes the action with
        // 1.
        top.action->execute(amount * top.first);
    } else if (top.model != nullptr) {
        // Here second is the step: from 0.5, amount 2 with step 0.1 gives 0.7 before clamping.
        const float value = top.model->getValue() + amount * top.second;
        // std::clamp needs a lower bound not above the upper one. With minimum 1 and maximum 0 the
        // upper bound becomes 1, and the value is set to 1.
        top.model->setValue(
            std::clamp(value, top.model->getMinimum(), std::max(top.model->getMinimum(), top.model->getMaximum())));
    } else {
        // Null and parameter bindings end here, as do those made with a null action or model.
        turned = false;
    }
    top.increment.reset();
    letGo(top);
    return turned;
}

bool KnobMap::turnAsMachine(std::uint16_t knob, float turns)
{
    // Searches the map itself rather than calling stack(), because the top binding is changed
    // below.
    auto found = m_stacks.find(knob);
    if (found == m_stacks.end() || found->second.empty() || found->second.back().model == nullptr) {
        return false;
    }
    Binding& top = found->second.back();
    // Made on the first turn and kept in the stacked binding, so later turns use the same encoder
    // until the binding is popped.
    if (top.increment == nullptr) {
        top.increment = std::make_shared<UICUtil::CUIManualIncrementEncoder::CActionIncrementValue>(
            top.model, top.first, top.second);
    }
    // Held over the run, as the stack may change meanwhile.
    const auto increment = top.increment;
    // Turns are converted to the encoder's amount: 2 turns at a step of 0.1 execute it with 0.2.
    increment->execute(turns * increment->getStep());
    return true;
}

} // namespace uitest
