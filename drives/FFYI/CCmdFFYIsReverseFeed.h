#pragma once
// Script command that answers whether the fabric feed Y stands in reverse: it succeeds when the
// last reported step position is below 0 and fails otherwise, so that a script uses it as a
// condition. An unknown position fails with a trace. Thread: as every command. Owned by its
// script.
#include "commands/CMDI/core/ICmd.h"

namespace FFYI {

class CCmdFFYIsReverseFeed : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdFFYIsReverseFeed";
    // Enters the class with the command factory; the start-up calls it once.
    static void registerClass();

    CCmdFFYIsReverseFeed();
    ~CCmdFFYIsReverseFeed() override;

    const char* getName() const override { return kClassName; }
    // No attributes.
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;
};

} // namespace FFYI
