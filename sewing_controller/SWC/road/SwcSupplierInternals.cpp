/*
 * Builds the stitches that the run generators supply. takeRunStitch reads the entry at the run's
 * position, has makeRunStitch turn it into a command bounded by the machine's X range, and moves
 * the run on. The processor asked for that range comes from processor(), where an override set for
 * tests wins over the manager's.
 */
#include "sewing_controller/SWC/road/SwcSupplierInternals.h"

#include "parameters/PARI/CVariant.h"
#include "sewing_controller/SWC/core/SwcParameters.h"
#include "stitch_processor/USPI/IUspDualLayeredCommand.h"
#include "stitch_processor/USP/processor/CUspManager.h"
#include "stitch_processor/USP/processor/IProcessor.h"

namespace SWC::supplier {

namespace {

USP::IProcessor* g_supplierTestProcessor = nullptr;

} // namespace

USP::IProcessor* processor()
{
    if (g_supplierTestProcessor != nullptr) {
        return g_supplierTestProcessor;
    }
    return USP::CUspManager::instance()->getProcessor();
}

void setProcessorForTests(USP::IProcessor* processor)
{
    g_supplierTestProcessor = processor;
}

void machineRangeX(USP::IProcessor* processor, double& lower, double& upper)
{
    // Set first, so that a missing processor, a range without a scalar value or a limit that is
    // not scalar leaves its side at the default.
    lower = -10000.0;
    upper = 10000.0;
    if (processor == nullptr) {
        return;
    }
    PARI::ParameterConstPtr range;
    processor->getControlInput(range, swcparam::kSewMachineRangeX);
    double value = 0.0;
    // The number read is not used; the call only makes sure the parameter holds a scalar before
    // its limits are asked for.
    if (!readDouble(range, value)) {
        return;
    }
    const PARI::VariantConstPtr min = range->getMinValue();
    const PARI::VariantConstPtr max = range->getMaxValue();
    if (!min.isNull() && min->isScalar()) {
        lower = min->getDouble();
    }
    if (!max.isNull() && max->isScalar()) {
        upper = max->getDouble();
    }
}

PARI::ParameterPtr makeLongParameter(std::uint16_t id, std::int32_t value)
{
    return PARI::ParameterPtr(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(value))));
}

bool readDouble(const PARI::ParameterConstPtr& parameter, double& out)
{
    if (!swcparam::hasValue(parameter) || !swcparam::valueOf(parameter)->isScalar()) {
        return false;
    }
    out = swcparam::valueOf(parameter)->getDouble();
    return true;
}

USP::RcCommandPtr makeRunStitch(USP::IProcessor* processor, const USP::CCommand& aCommand, double aOffsetX)
{
    double lower = 0.0;
    double upper = 0.0;
    machineRangeX(processor, lower, upper);
    USP::RcCommandPtr stitch;
    // The shifted and the unshifted X distance are both passed: distance 2 with offset 1.5 gives
    // 3.5 and 2.
    USP::CCommand::create(stitch, USPI::IUspDualLayeredCommand::eSewDualLayered, aCommand.getMyXDist() + aOffsetX,
                          aCommand.getMyXDist(), aCommand.getMyFFY(), lower, upper, aCommand.getMyFFX());
    stitch->setMyIsTemporaryBreakAtEnd(aCommand.getMyIsTemporaryBreakAtEnd());
    stitch->setMyBreakAtEnd(aCommand.getMyBreakAtEnd());
    return stitch;
}

bool takeRunStitch(CRunList& aRun, double aOffsetX, USP::RcCommandPtr& aStitch)
{
    if (aRun.isPositionAtEnd()) {
        return false;
    }
    const USP::RcCommandPtr entry = aRun.atPosition();
    // A null entry still uses up its place and returns true, so a caller must check aStitch as
    // well as the result.
    aStitch = entry.isNull() ? USP::RcCommandPtr() : makeRunStitch(processor(), *entry, aOffsetX);
    aRun.advance();
    return true;
}

} // namespace SWC::supplier
