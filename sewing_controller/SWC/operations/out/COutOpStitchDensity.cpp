/*
 * Publishes the stitch density converted to the current Y scale. Changes first ask the stitch
 * manager for post-processing, while entering the scope publishes without that request.
 * publishScaled() works on a clone, so the link itself keeps the unscaled density.
 */
#include "sewing_controller/SWC/operations/out/COutOpStitchDensity.h"

#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/core/CStitchManager.h"
#include "sewing_controller/SWC/core/ISewingController.h"
#include "sewing_controller/SWC/operations/out/SwcOutOperationIds.h"
#include "sewing_controller/SWC/core/SwcParameters.h"

#include <cmath>

namespace SWC {

namespace {

constexpr double kDensityStep = 0.05;

} // namespace

COutOpStitchDensity::COutOpStitchDensity(ISewingController* aController)
    : COutOperation(aController), myStitchManager(controller().getItsCStitchManager())
{
}

COutOpStitchDensity::~COutOpStitchDensity() = default;

void COutOpStitchDensity::requestPostProcessing()
{
    // Without a stitch manager the request is dropped and the density is still published.
    if (myStitchManager != nullptr) {
        myStitchManager->triggerPostProcessing();
    }
}

void COutOpStitchDensity::publishScaled(std::int32_t aId)
{
    const PARI::ParameterConstPtr density = readControlLink(aId);
    if (!swcparam::hasValue(density)) {
        return;
    }
    const PARI::ParameterPtr copy = density->clone();
    const PARI::ParameterConstPtr scale = readControlLink(outid::kSewScaleY);
    if (swcparam::hasValue(scale)) {
        const PARI::VariantConstPtr scaleDefault = scale->getValue(PARI::CParameter::eDefaultLayer, true);
        const double base = !scaleDefault.isNull() && scaleDefault->isScalar() ? scaleDefault->getDouble() : 0.0;
        // The scale counts relative to its default. A missing, non-scalar or non-positive default
        // gives no usable divisor, so the density then goes out unscaled.
        if (base > 0.0) {
            // A density of 0.42 at scale 120 with default 100 gives 0.504, which the next line
            // rounds to the nearest step of 0.05, that is 0.5.
            const double scaled =
                swcparam::valueOf(density)->getDouble() * (swcparam::valueOf(scale)->getDouble() / base);
            copy->setTempValue(static_cast<float>(std::round(scaled / kDensityStep) * kDensityStep));
        }
    }
    setParameter(copy);
    publishCurrentParameter(aId);
}

void COutOpStitchDensity::onCLChangeRange(std::int32_t aId)
{
    requestPostProcessing();
    publishScaled(aId);
}

void COutOpStitchDensity::onCLChangeScope(std::int32_t aId)
{
    requestPostProcessing();
    publishScaled(aId);
}

void COutOpStitchDensity::onCLChangeValue(std::int32_t aId)
{
    requestPostProcessing();
    publishScaled(aId);
}

void COutOpStitchDensity::onCLEnterScope(std::int32_t aId)
{
    publishScaled(aId);
}

} // namespace SWC
