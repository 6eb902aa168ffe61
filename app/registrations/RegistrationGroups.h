#pragma once
// The seven group tables, one file each; internal to the registrations.
#include "app/registrations/ClassRegistrations.h"

#include <span>

namespace APP {

std::span<const ClassRegistration> registrationGroupA();
std::span<const ClassRegistration> registrationGroupB();
std::span<const ClassRegistration> registrationGroupC();
std::span<const ClassRegistration> registrationGroupD();
std::span<const ClassRegistration> registrationGroupE();
std::span<const ClassRegistration> registrationGroupF();
std::span<const ClassRegistration> registrationGroupG();

} // namespace APP
