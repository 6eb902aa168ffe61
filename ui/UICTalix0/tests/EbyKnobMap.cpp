/*
 * Turns each knob binding into an action that changes nothing until it is executed. The create
 * methods compose the log line at once; execute writes it and then pushes onto or pops from that
 * knob's stack in the map. turn runs the action of the top entry. A binding and a stack entry hold
 * separate references to the action, so either may go first, but the map and its log must outlive
 * the bindings that are executed.
 */
#include "ui/UICTalix0/tests/EbyKnobMap.h"

#include "ui/UICI/IUIAction.h"

#include <sstream>
#include <utility>

namespace ebywintest {

namespace {

// Stream formatting drops trailing zeros, so a step of 0.5 reads "0.5" where std::to_string would
// give "0.500000". Expected lines in tests depend on this form.
std::string stepText(float step)
{
    std::ostringstream text;
    text << step;
    return text.str();
}

} // namespace

// One binding's show or hide action: run, it notes its line and pushes its entry on the knob's
// stack, or, for a pop, takes the top entry off.
class KnobMap::Binding : public UICI::IUIAction {
public:
    enum class Kind { Push, Pop };

    Binding(KnobMap& map, Kind kind, std::uint16_t knob, UICI::IUIAction* action, float factor, std::string line)
        : m_map(map), m_kind(kind), m_knob(knob), m_action(action), m_factor(factor), m_line(std::move(line))
    {
        if (m_action != nullptr) {
            m_action->addRef();
        }
    }
    ~Binding() override
    {
        if (m_action != nullptr) {
            m_action->release();
        }
    }
    Binding(const Binding&) = delete;
    Binding& operator=(const Binding&) = delete;

    void execute(float) override
    {
        // Logged before the range check, so a binding for a knob beyond the last stack still shows
        // in the log although it changes no stack.
        m_map.m_log.push_back(m_line);
        if (m_knob >= kKnobs) {
            return;
        }
        std::vector<Entry>& stack = m_map.m_stacks[m_knob];
        if (m_kind == Kind::Push) {
            // This reference belongs to the stack entry and is given back by the pop or by the
            // map's destructor, so the entry stays valid after the binding is deleted.
            if (m_action != nullptr) {
                m_action->addRef();
            }
            // An entry without an action is pushed as well. It covers the binding below, and the
            // matching pop uncovers that one again.
            stack.push_back(Entry{m_action, m_factor});
        } else if (!stack.empty()) {
            if (stack.back().action != nullptr) {
                stack.back().action->release();
            }
            stack.pop_back();
        }
    }

private:
    KnobMap& m_map;
    Kind m_kind;
    std::uint16_t m_knob;
    UICI::IUIAction* m_action;
    float m_factor;
    std::string m_line;
};

// Gives back the references of entries that were pushed but never popped, for example when a
// widget was not hidden before the end.
KnobMap::~KnobMap()
{
    for (std::vector<Entry>& stack : m_stacks) {
        for (const Entry& entry : stack) {
            if (entry.action != nullptr) {
                entry.action->release();
            }
        }
    }
}

UICI::IUIAction* KnobMap::createPopAction(std::uint16_t knob)
{
    return new Binding(*this, Binding::Kind::Pop, knob, nullptr, 0.0F, "pop " + std::to_string(knob));
}

// The cast cuts off the factor's fraction in the log line only: 100.0 is noted as "100" and 2.5 as
// "2", while the entry keeps the full value.
UICI::IUIAction* KnobMap::createPushAction(std::uint16_t knob, UICI::IUIAction* action, float factor)
{
    return new Binding(*this, Binding::Kind::Push, knob, action, factor,
                       "push " + std::to_string(knob) + (action != nullptr ? " action " : " none ") +
                           std::to_string(static_cast<int>(factor)));
}

UICI::IUIAction* KnobMap::createPushNullAction(std::uint16_t knob)
{
    return new Binding(*this, Binding::Kind::Push, knob, nullptr, 0.0F, "null " + std::to_string(knob));
}

// The first value is ignored and the adapter only decides the wording of the line. The entry
// carries no action, so turning the knob while it is on top returns false.
UICI::IUIAction* KnobMap::createPushParamAction(std::uint16_t knob, UICI::CUIParamAdapter* adapter, float,
                                                float step)
{
    return new Binding(*this, Binding::Kind::Push, knob, nullptr, 0.0F,
                       "param " + std::to_string(knob) + (adapter != nullptr ? " step " : " none step ") +
                           stepText(step));
}

UICI::IUIAction* KnobMap::createPushValueAction(std::uint16_t knob, UIF::CUIFValueModel* model, float, float step)
{
    return new Binding(*this, Binding::Kind::Push, knob, nullptr, 0.0F,
                       "value " + std::to_string(knob) + (model != nullptr ? " step " : " none step ") +
                           stepText(step));
}

// With an action bound at factor 100, turning by 2 executes it with 200. An unknown knob, an empty
// stack and a top entry without an action all return false; entries further down are not tried.
bool KnobMap::turn(std::uint16_t knob, float amount)
{
    if (knob >= kKnobs || m_stacks[knob].empty() || m_stacks[knob].back().action == nullptr) {
        return false;
    }
    // Held over the run: the action may change the knob's bindings while it runs.
    const Entry top = m_stacks[knob].back();
    top.action->addRef();
    top.action->execute(amount * top.factor);
    top.action->release();
    return true;
}

std::size_t KnobMap::depth(std::uint16_t knob) const
{
    return knob < kKnobs ? m_stacks[knob].size() : 0;
}

} // namespace ebywintest
