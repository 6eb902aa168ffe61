#pragma once
// Script command that checks that the drive holds the safety circuit active ("Activate" true) or has released it (false), as the last CMsgUSSSet says, waiting for the next one
// if allowed (see CUssCheckCmd). Thread: as every command. Owned by the script that holds it.
#include "drives/USSI/CUssCheckCmd.h"

namespace USSI {

class CCmdUSSCheckSet : public CUssCheckCmd {
public:
    static constexpr const char* kClassName = "CCmdUSSCheckSet";
    // Enters the class with the command factory; the start-up calls it once.
    static void registerClass();

    CCmdUSSCheckSet();

    const char* getName() const override { return kClassName; }
};

} // namespace USSI
