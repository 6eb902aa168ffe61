#include "app/registrations/ClassRegistrations.h"

#include "app/registrations/RegistrationGroups.h"

namespace APP {

std::span<const ClassRegistration> getRegistrationGroup(RegistrationGroup group)
{
    switch (group) {
    case RegistrationGroup::A:
        return registrationGroupA();
    case RegistrationGroup::B:
        return registrationGroupB();
    case RegistrationGroup::C:
        return registrationGroupC();
    case RegistrationGroup::D:
        return registrationGroupD();
    case RegistrationGroup::E:
        return registrationGroupE();
    case RegistrationGroup::F:
        return registrationGroupF();
    case RegistrationGroup::G:
        return registrationGroupG();
    }
    return {};
}

void registerClassGroup(RegistrationGroup group)
{
    for (const ClassRegistration& entry : getRegistrationGroup(group)) {
        entry.registerClass();
    }
}

} // namespace APP
