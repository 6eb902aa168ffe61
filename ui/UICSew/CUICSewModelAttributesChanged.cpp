#include "ui/UICSew/CUICSewModelAttributesChanged.h"

#include "machine/MACI/CMsgMACSystemModeChanged.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "ui/UICSew/CUICSewModelRecommendedPresserFootAlert.h"

#include <cmath>

namespace UICSew {

namespace {

using Model = CUICSewModelAttributesChanged;

// How a parameter of the check list counts as changed.
enum class AttrCheck {
    eNumber,            // current and default differ by 0.0001 or more
    eText,              // the strings differ
    eFlag,              // the booleans differ
    eDiffers,           // current and default differ at all
    ePressure,          // eDiffers while the pressure is controlled, else more than 5.0 apart
    eUserSettings,      // the pattern has user settings outside combination mode
    eSecuring,          // eDiffers, unless a stitch-regulator sewing sub-mode is in force
    ePatternRepeat,     // eDiffers, only in single mode
    eCombinationRepeat, // eDiffers, only in combination mode
};

struct AttrRow {
    std::uint16_t id;
    AttrCheck check;
};

// In the order in which the parameters are examined: the first change found decides.
constexpr AttrRow kAttrChecks[] = {
    {Model::kStitchPlateWidth, AttrCheck::eNumber},
    {Model::kStitchPlateName, AttrCheck::eText},
    {Model::kNeedleName, AttrCheck::eText},
    {Model::kPermanentReverseY, AttrCheck::eFlag},
    {Model::kSiblingIndex, AttrCheck::eNumber},
    {Model::kBackStepping, AttrCheck::eFlag},
    {Model::kBalanceX, AttrCheck::eNumber},
    {Model::kBalanceY, AttrCheck::eNumber},
    {Model::kPresserFootPressure, AttrCheck::ePressure},
    {Model::kNeedleWidth, AttrCheck::eNumber},
    {Model::kThreadTension, AttrCheck::eNumber},
    {Model::kMirrorHorizontal, AttrCheck::eDiffers},
    {Model::kMirrorVertical, AttrCheck::eDiffers},
    {Model::kHasUserSettings, AttrCheck::eUserSettings},
    {Model::kElongationFactor, AttrCheck::eNumber},
    {Model::kSkipStitchesCount, AttrCheck::eNumber},
    {Model::kCuttingSpaceWidth, AttrCheck::eNumber},
    {Model::kInsertSecuringStitches, AttrCheck::eSecuring},
    {Model::kElongationSizeFactor, AttrCheck::eNumber},
    {Model::kStitchDensity, AttrCheck::eNumber},
    {Model::kOffsetX, AttrCheck::eNumber},
    {Model::kPatternRepeatCount, AttrCheck::ePatternRepeat},
    {Model::kCombinationRepeatCount, AttrCheck::eCombinationRepeat},
};

// The parameters whose changes are passed on to the observers.
constexpr std::uint16_t kAttrSubscribed[] = {
    // clang-format off
    Model::kStitchPlateWidth,   Model::kStitchPlateName,      Model::kPermanentReverseY,
    Model::kBackStepping,       Model::kNeedleName,           Model::kNeedleWidth,
    Model::kMirrorHorizontal,   Model::kMirrorVertical,       Model::kElongationFactor,
    Model::kSkipStitchesCount,  Model::kThreadTension,        Model::kCuttingSpaceWidth,
    Model::kInsertSecuringStitches, Model::kPatternRepeatCount, Model::kCombinationRepeatCount,
    Model::kPresserFootPressure, Model::kBalanceX,            Model::kBalanceY,
    Model::kOffsetX,            Model::kElongationSizeFactor, Model::kStitchDensity,
    Model::kShotModeIsEnabled,  Model::kZrlInsertSecuringStitches, Model::kZrlTooFastBeepType,
    Model::kHasUserSettings,    Model::kSiblingIndex,
    // clang-format on
};

// The current value (TEMP with fall-through) of the last delivered parameter; none while there
// is no such value.
PARI::VariantConstPtr attrCurrent(std::uint16_t id)
{
    const PARI::ParameterConstPtr parameter = PARI::CMsgPARParameterChanged::getParameter(id);
    if (parameter.isNull()) {
        return PARI::VariantConstPtr();
    }
    PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
    if (value.isNull() || value->isNull()) {
        return PARI::VariantConstPtr();
    }
    return value;
}

// The current and the DEFAULT-layer value; false, counting as unchanged, when either is missing.
bool attrValues(std::uint16_t id, PARI::VariantConstPtr& current, PARI::VariantConstPtr& byDefault)
{
    const PARI::ParameterConstPtr parameter = PARI::CMsgPARParameterChanged::getParameter(id);
    if (parameter.isNull() || !parameter->hasLayerValue(PARI::CParameter::eDefaultLayer)) {
        return false;
    }
    current = attrCurrent(id);
    byDefault = parameter->getValue(PARI::CParameter::eDefaultLayer, false);
    return !current.isNull() && !byDefault.isNull() && !byDefault->isNull();
}

// The current boolean; false when the parameter has no scalar value.
bool attrFlag(std::uint16_t id, bool& flag)
{
    const PARI::VariantConstPtr value = attrCurrent(id);
    if (value.isNull() || !value->isScalar()) {
        return false;
    }
    flag = value->getBool();
    return true;
}

bool attrDiffers(const PARI::CVariant& current, const PARI::CVariant& byDefault)
{
    if (current.isString() && byDefault.isString()) {
        return current.getString() != byDefault.getString();
    }
    if (current.isScalar() && byDefault.isScalar()) {
        return current.getFloat() != byDefault.getFloat();
    }
    return false;
}

// The pressure is controlled while something takes change requests of it.
bool attrPressureControlled()
{
    return PARI::CMsgPARChangeParameter::getReceiverCount(Model::kPresserFootPressure) > 0;
}

bool attrRegulatorSewing()
{
    std::int32_t runMode = 0;
    std::int32_t subMode = 0;
    MACI::CMsgMACSystemModeChanged::getCurrentSystemMode(runMode, subMode);
    return subMode == Model::kSubModeRegulatorFreeHand || subMode == Model::kSubModeRegulatorSewing;
}

bool attrChanged(const AttrRow& row)
{
    if (row.check == AttrCheck::eUserSettings) {
        bool userSettings = false;
        bool combination = false;
        return attrFlag(Model::kHasUserSettings, userSettings) && attrFlag(Model::kModeIsCombination, combination) &&
               userSettings && !combination;
    }
    PARI::VariantConstPtr current;
    PARI::VariantConstPtr byDefault;
    if (!attrValues(row.id, current, byDefault)) {
        return false;
    }
    switch (row.check) {
    case AttrCheck::eNumber:
        return current->isScalar() && byDefault->isScalar() &&
               static_cast<std::int32_t>((current->getFloat() - byDefault->getFloat()) * 10000.0F) != 0;
    case AttrCheck::eText:
        return current->isString() && byDefault->isString() && current->getString() != byDefault->getString();
    case AttrCheck::eFlag:
        return current->isScalar() && byDefault->isScalar() && current->getBool() != byDefault->getBool();
    case AttrCheck::eDiffers:
        return attrDiffers(*current, *byDefault);
    case AttrCheck::ePressure:
        if (attrPressureControlled()) {
            return attrDiffers(*current, *byDefault);
        }
        return current->isScalar() && byDefault->isScalar() &&
               std::fabs(current->getFloat() - byDefault->getFloat()) > Model::kPressureTolerance;
    case AttrCheck::eSecuring:
        return !attrRegulatorSewing() && attrDiffers(*current, *byDefault);
    case AttrCheck::ePatternRepeat:
    case AttrCheck::eCombinationRepeat: {
        bool combination = false;
        if (!attrFlag(Model::kModeIsCombination, combination) ||
            combination != (row.check == AttrCheck::eCombinationRepeat)) {
            return false;
        }
        return attrDiffers(*current, *byDefault);
    }
    case AttrCheck::eUserSettings:
        break;
    }
    return false;
}

} // namespace

CUICSewModelAttributesChanged* CUICSewModelAttributesChanged::s_instance = nullptr;

CUICSewModelAttributesChanged* CUICSewModelAttributesChanged::getInstance()
{
    if (s_instance == nullptr) {
        s_instance = new CUICSewModelAttributesChanged();
    }
    return s_instance;
}

CUICSewModelAttributesChanged::CUICSewModelAttributesChanged()
    : m_footAlert(CUICSewModelRecommendedPresserFootAlert::getInstance())
{
    m_footAlert->addRef();
    for (std::uint16_t id : kAttrSubscribed) {
        registerParameter(id, true);
    }
}

CUICSewModelAttributesChanged::~CUICSewModelAttributesChanged()
{
    m_footAlert->release();
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

bool CUICSewModelAttributesChanged::isSelected()
{
    for (const AttrRow& row : kAttrChecks) {
        if (attrChanged(row)) {
            return true;
        }
    }
    return false;
}

void CUICSewModelAttributesChanged::onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* /*message*/)
{
    notifyObservers();
}

} // namespace UICSew
