#pragma once
// Script command that checks that the safety circuit is active ("Active" true) or inactive (false), as the last CMsgUSSState says, waiting for the next one
// if allowed (see CUssCheckCmd). Thread: as every command. Owned by the script that holds it.
#include "drives/USSI/CUssCheckCmd.h"

namespace USSI {

class CCmdUSSCheckState : public CUssCheckCmd {
public:
    static constexpr const char* kClassName = "CCmdUSSCheckState";
    // Enters the class with the command factory; the start-up calls it once.
    static void registerClass();

    CCmdUSSCheckState();

    const char* getName() const override { return kClassName; }
};

} // namespace USSI
