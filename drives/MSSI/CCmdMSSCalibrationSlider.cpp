#include "drives/MSSI/CCmdMSSCalibrationSlider.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "parameters/PARI/LastParameterValues.h"
#include "serialisation/SERI/AddSimple.h"

#include <cstdint>
#include <optional>

namespace MSSI {

namespace {

constexpr std::uint16_t kSliderPosition = 156;     // KVD_SSU_SLIDER_POS
constexpr std::uint16_t kMinValueCorrection = 271; // SRC_CALIBRATION_SSU_MIN_VALUE_CORRECTION
constexpr std::uint16_t kMaxValueCorrection = 272; // SRC_CALIBRATION_SSU_MAX_VALUE_CORRECTION

} // namespace

void CCmdMSSCalibrationSlider::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdMSSCalibrationSlider>);
}

CCmdMSSCalibrationSlider::CCmdMSSCalibrationSlider() = default;

CCmdMSSCalibrationSlider::~CCmdMSSCalibrationSlider() = default;

void CCmdMSSCalibrationSlider::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Upper", m_upper);
}

// In 64 bits: the 32-bit parameters' sums and products cannot overflow there.
void CCmdMSSCalibrationSlider::doExecute()
{
    const std::optional<std::int32_t> minimum = PARI::lastLongMinimum(kMinValueCorrection);
    const std::optional<std::int32_t> lowerValue = PARI::lastLongValue(kMinValueCorrection);
    const std::optional<std::int32_t> maximum = PARI::lastLongMaximum(kMaxValueCorrection);
    const std::optional<std::int32_t> upperValue = PARI::lastLongValue(kMaxValueCorrection);
    const std::optional<std::int32_t> slider = PARI::lastLongValue(kSliderPosition);
    if (!minimum || !lowerValue || !maximum || !upperValue || !slider) {
        notifyFailed("a slider calibration parameter was never announced");
        return;
    }
    const std::int64_t lower = std::int64_t{*minimum} + *lowerValue;
    const std::int64_t upper = std::int64_t{*maximum} - *upperValue;
    if (upper <= lower) {
        notifyFailed();
        return;
    }
    const auto correction = static_cast<std::int32_t>((upper - lower) * *slider / 100);
    if (m_upper) {
        send(kMaxValueCorrection, static_cast<std::int32_t>(std::int64_t{*maximum} - correction));
    } else {
        send(kMinValueCorrection, correction);
    }
    notifySuccessful();
}

} // namespace MSSI
