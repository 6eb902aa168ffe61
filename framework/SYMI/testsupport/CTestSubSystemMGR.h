#pragma once
// The base of the managers that tests put in a subsystem's place: a name and a default priority,
// and every life-cycle step that a manager must have succeeds at once without doing anything. A
// stand-in derives from it with the manager interface it replaces and overrides only what its test
// looks at.
#include "framework/SYMI/ISubSystemMGR.h"

#include <cstdint>
#include <type_traits>

namespace SYMI {

template <class Interface = ISubSystemMGR>
class CTestSubSystemMGR : public Interface {
    static_assert(std::is_base_of_v<ISubSystemMGR, Interface>, "a manager's interface is a subsystem manager");

public:
    // The name must live as long as the manager (a literal).
    explicit CTestSubSystemMGR(const char* name, std::uint32_t defaultPriority = 20)
        : m_name(name), m_defaultPriority(defaultPriority)
    {
    }

    const char* getName() const override { return m_name; }
    std::uint32_t getDefaultPriority() const override { return m_defaultPriority; }
    void doCreateSubSystem() override {}
    bool doResolveRelations() override { return true; }
    bool doReadConfiguration() override { return true; }
    void doInitialize(ISubSystemMGR::Token) override {}
    void doTerminate() override {}

private:
    const char* m_name;
    std::uint32_t m_defaultPriority;
};

} // namespace SYMI
