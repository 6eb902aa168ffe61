/*
 * Gives the command getters their common base: asserted controller and distributor pointers,
 * access to the processor, and a test of a command's kind against two values.
 */
#include "sewing_controller/SWC/road/ISwcCommandGetter.h"

#include "messaging/TCSI/assertionFailed.h"
#include "sewing_controller/SWC/core/ISewingController.h"

namespace SWC {

ISwcCommandGetter::ISwcCommandGetter(ISewingController* aController, ISwcCoordDistributor* aDistributor)
    : myController(aController), myDistributor(aDistributor)
{
    TCSI_ASSERT_AT(myController != nullptr, 41);
    TCSI_ASSERT_AT(myDistributor != nullptr, 42);
}

USPI::IUniversalSewingProcessor* ISwcCommandGetter::processor() const
{
    // Asked for on each call, so the getter keeps no processor pointer of its own.
    return myController->getItsIUniversalSewingProcessor();
}

bool ISwcCommandGetter::isOfKind(const USPI::DualLayeredCommandPtr& aCommand, std::int32_t aFirst, std::int32_t aSecond)
{
    // Null matches no kind, so callers need no check beforehand.
    if (aCommand.isNull()) {
        return false;
    }
    const std::int32_t kind = aCommand->getCommandType();
    return kind == aFirst || kind == aSecond;
}

} // namespace SWC
