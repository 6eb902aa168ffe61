#include "stitch_processor/USP/CPattern.h"

#include "framework/MMU/PooledClassDefinition.h"
#include "parameters/PARI/CRwParamSet.h"
#include "parameters/PARI/CVariant.h"
#include "serialisation/SERI/CSimpleAttribute.h"
#include "serialisation/SERI/IInputStreamer.h"
#include "serialisation/SERI/ISerContext.h"
#include "stitch_processor/USP/IErrorManager.h"
#include "stitch_processor/USP/UspParameterIds.h"
#include "stitch_processor/USP/UspTrace.h"

namespace USP {

MMU_DEFINE_PAGED_POOLED_CLASS(CPattern, __LINE__)

namespace {

constexpr std::int32_t kErrorNoSegment = 10;
constexpr std::int32_t kPatternTypeBalanceOffsets = 44;
constexpr std::int32_t kOffsetLimit = 1000000;

} // namespace

SERI::IInputStreamer& CPattern::readFrom(SERI::IInputStreamer& streamer)
{
    SERI::IComplexType::readFrom(streamer);
    acquireChildren();
    // A stored tree is outside input: a wrong level below the pattern fails the read instead of
    // reaching the level checks that stop the program.
    for (const AElement* child : m_children) {
        if (child->getType() != eSegment) {
            traceText(TCSI::kTraceError, "A stored pattern holds a child that is not a segment: ", child->getName());
            streamer.fail(SERI::kStreamFormatError, getName());
            return streamer;
        }
    }
    appendPatternOffsetProperties();
    return streamer;
}

void CPattern::serialize(SERI::ISerContext& context)
{
    SERI::CSimpleAttribute<std::string> title("Title", &m_title, true);
    context.addSimple(title);
    addPropertyAttribute(context);
    m_children.serialize(context);
}

void CPattern::appendPatternOffsetProperties()
{
    std::int32_t type = 0;
    if (!readCurrentLong(getProperty(ParamId::SEW_PATTERN_TYPE), type)) {
        return;
    }
    const bool balance = type == kPatternTypeBalanceOffsets;
    for (std::uint16_t id : {balance ? ParamId::SEW_CHANGE_PATTERN_OFFSET_BALANCE_X : ParamId::SEW_CHANGE_PATTERN_OFFSET_X,
                             balance ? ParamId::SEW_CHANGE_PATTERN_OFFSET_BALANCE_Y : ParamId::SEW_CHANGE_PATTERN_OFFSET_Y}) {
        if (getProperty(id).isNull()) {
            setProperty(PARI::ParameterPtr(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(std::int32_t{0})),
                                                                PARI::VariantPtr(new PARI::CVariant(-kOffsetLimit)),
                                                                PARI::VariantPtr(new PARI::CVariant(kOffsetLimit)))));
        }
    }
}

bool CPattern::hasShiftedBaseline() const
{
    const PARI::ParameterPtr shifted = getProperty(ParamId::SEW_PATTERN_ALPHABET_WITH_SHIFTED_BASELINE);
    if (!PARI::CParameter::hasValue(shifted, PARI::CParameter::eTemporaryLayer, true)) {
        return false;
    }
    const PARI::VariantConstPtr value = shifted->getValue(PARI::CParameter::eTemporaryLayer, true);
    return value->isScalar() && value->getBool();
}

double CPattern::getAscender()
{
    if (hasShiftedBaseline()) {
        return static_cast<double>(m_boundingBox.getRight()) - m_startPoint.x;
    }
    return static_cast<double>(m_boundingBox.getRight()) - m_boundingBox.getLeft();
}

double CPattern::getDescender()
{
    const PARI::ParameterPtr baseline = getProperty(ParamId::SEW_BASELINE_POSITION);
    if (PARI::CParameter::hasValue(baseline, PARI::CParameter::eTemporaryLayer, true)) {
        const PARI::VariantConstPtr value = baseline->getValue(PARI::CParameter::eTemporaryLayer, true);
        if (value->isScalar()) {
            return value->getDouble();
        }
    }
    if (hasShiftedBaseline()) {
        return static_cast<double>(m_startPoint.x) - m_boundingBox.getLeft();
    }
    return 0.0;
}

double CPattern::getBaselinePosition()
{
    USP_TRACE_AND_STOP("CPattern::getBaselinePosition()  do not use this....eliminate it!!");
}

void CPattern::getDesignRange(double& min, double& max)
{
    min = m_boundingBox.getLeft();
    max = m_boundingBox.getRight();
}

std::int32_t CPattern::getRepeatCount()
{
    return readRepeatCount(ParamId::SEW_PATTERN_REPEAT_COUNT);
}

std::int32_t CPattern::getRepeatCountRemainder()
{
    return readRepeatRemainder(ParamId::SEW_PATTERN_REPEAT_REMAINDER, ParamId::SEW_PATTERN_REPEAT_COUNT);
}

bool CPattern::hasUserSettings() const
{
    const PARI::CRwParamSet* properties = getProperties();
    if (properties != nullptr && properties->countWithLayer(PARI::CParameter::eUserLayer) > 0) {
        return true;
    }
    for (const AElement* segment : m_children) {
        if (segment->hasUserSettings()) {
            return true;
        }
    }
    return false;
}

bool CPattern::hasExtentReferences() const
{
    for (const AElement* segment : m_children) {
        if (segment == nullptr) {
            return false;
        }
        if (segment->hasExtentReferences()) {
            return true;
        }
    }
    return false;
}

ElementPtr CPattern::makeDeepCopy() const
{
    auto* copy = new CPattern(0.0f, 0.0f, m_title);
    copy->m_objectId = m_objectId;
    return completeCopy(copy);
}

bool CPattern::checkConsistency()
{
    if (getChildCount() >= 1) {
        return true;
    }
    if (IErrorManager* errors = getErrorManager()) {
        errors->onError(kErrorNoSegment, m_title.c_str());
    }
    return false;
}

bool CPattern::checkInitialization()
{
    return checkProcessed("Pattern");
}

bool CPattern::linkProperties()
{
    if (!checkConsistency()) {
        return false;
    }
    calculateScopeSets();
    return true;
}

void CPattern::unlinkProperties()
{
    clearScopeSets();
}

} // namespace USP
