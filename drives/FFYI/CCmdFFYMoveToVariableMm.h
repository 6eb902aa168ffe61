#pragma once
// Script command that sends the fabric feed Y a set-point in millimetres (CMsgFFYSetWorkFeedMm):
// "PositionMm" names a session variable or gives the number. It succeeds as soon as the set-point
// is sent; it does not wait for the feed. Thread: as every command. Owned by its script.
#include "commands/CMDI/core/ICmd.h"
#include "drives/FFYI/CMsgFFYSetWorkFeedMm.h"

#include <string>

namespace FFYI {

class CCmdFFYMoveToVariableMm : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdFFYMoveToVariableMm";
    // Enters the class with the command factory; the start-up calls it once.
    static void registerClass();

    CCmdFFYMoveToVariableMm();
    ~CCmdFFYMoveToVariableMm() override;

    const char* getName() const override { return kClassName; }
    // "PositionMm": text, a variable name or a number.
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;

private:
    CMsgFFYSetWorkFeedMm::CMsgFFYSetWorkFeedMmSender m_sender;
    std::string m_positionMm;
};

} // namespace FFYI
