#include "stitch_processor/USP/CDov2003Processor.h"

#include "messaging/TCSI/assertionFailed.h"
#include "stitch_processor/USP/CSwcUSPErrorHandler.h"
#include "stitch_processor/USP/CUspManager.h"
#include "stitch_processor/USP/IProcessor.h"

namespace USP {

namespace {

CDov2003Processor* g_adaptor = nullptr;

constexpr const char* kNoCombination = "no combination loaded....";

} // namespace

CDov2003Processor* CDov2003Processor::getInstance()
{
    if (g_adaptor == nullptr) {
        g_adaptor = new CDov2003Processor;
    }
    return g_adaptor;
}

CDov2003Processor* CDov2003Processor::existingInstance()
{
    return g_adaptor;
}

CDov2003Processor::CDov2003Processor() : m_processor(CUspManager::instance()->getProcessor())
{
    TCSI_ASSERT(m_processor != nullptr);
    m_errorHandler = std::make_unique<CSwcUSPErrorHandler>();
}

CDov2003Processor::~CDov2003Processor()
{
    if (g_adaptor == this) {
        g_adaptor = nullptr;
    }
}

void CDov2003Processor::destroyInstance()
{
    delete g_adaptor;
}

bool CDov2003Processor::addControlInputObserver(Observer* observer)
{
    m_processor->addControlInputObserver(observer);
    return true;
}

bool CDov2003Processor::addStateOutputObserver(Observer* observer)
{
    m_processor->addStateOutputObserver(observer);
    return true;
}

bool CDov2003Processor::removeControlInputObserver(Observer* observer)
{
    m_processor->removeControlInputObserver(observer);
    return true;
}

bool CDov2003Processor::removeStateOutputObserver(Observer* observer)
{
    m_processor->removeStateOutputObserver(observer);
    return true;
}

void CDov2003Processor::getControlInput(PARI::ParameterConstPtr& out, std::int32_t parameterId)
{
    m_processor->getControlInput(out, parameterId);
}

void CDov2003Processor::getControlInput(PARI::ParameterConstPtr& out, std::int32_t parameterId, std::int32_t pattern,
                                        std::int32_t segment, std::int32_t action)
{
    m_processor->getControlInput(out, parameterId, pattern, segment, action);
}

// The operations below that read the combination's element tree find no combination: the
// processor holds none yet.
void CDov2003Processor::describePosition(std::string&, std::int32_t, std::int32_t, std::int32_t) {}

void CDov2003Processor::getMaxSpeed(std::int32_t&, std::int32_t&, std::int32_t) {}

bool CDov2003Processor::getCombinationTitle(std::string& title)
{
    title = kNoCombination;
    return false;
}

void CDov2003Processor::getCurrentPatternTitle(std::string&) {}

void CDov2003Processor::getCurrentPosition(std::int32_t& pattern, std::int32_t& segment, std::int32_t& action)
{
    pattern = -1;
    segment = -1;
    action = -1;
}

void CDov2003Processor::getCurrentScaledExtendY(double& extentY)
{
    m_processor->getCurrentScaledExtendY(extentY);
}

void CDov2003Processor::getCurrentSegmentTitle(std::string&) {}

bool CDov2003Processor::findSequenceStart(std::int32_t&)
{
    return false;
}

bool CDov2003Processor::findSequenceEnd(std::int32_t&)
{
    return false;
}

void CDov2003Processor::getMachineControlInput(PARI::ParameterConstPtr& out, std::int32_t parameterId)
{
    m_processor->getMachineControlInput(out, parameterId);
}

bool CDov2003Processor::setMaxDifferenceCoords(float&, float&, float&, std::int32_t, std::int32_t, std::int32_t,
                                               std::int32_t, float&, float&, float&, float&, float&)
{
    return false;
}

void CDov2003Processor::getElementCounts(std::int32_t& patterns, std::int32_t& segments, std::int32_t& actions)
{
    patterns = -1;
    segments = -1;
    actions = -1;
}

bool CDov2003Processor::getCommonPresserFootRecommendation(std::string&)
{
    return true;
}

PARI::ParameterConstPtr CDov2003Processor::getPropertyAt(std::int32_t, std::int32_t, std::int32_t, std::int32_t)
{
    return PARI::ParameterConstPtr();
}

bool CDov2003Processor::reservedQuery(std::int32_t& first, std::int32_t& second, std::int32_t& third)
{
    return m_processor->reservedQuery(first, second, third);
}

void CDov2003Processor::getStateOutput(PARI::ParameterConstPtr& out, std::int32_t parameterId)
{
    m_processor->getStateOutput(out, parameterId);
}

void CDov2003Processor::getStateOutput(PARI::ParameterConstPtr& out, std::int32_t parameterId, std::int32_t pattern,
                                       std::int32_t segment, std::int32_t action)
{
    m_processor->getStateOutput(out, parameterId, pattern, segment, action);
}

bool CDov2003Processor::getLastPatternIndex(std::int32_t& last)
{
    last = m_processor->getLastPatternIndex();
    return true;
}

bool CDov2003Processor::getVisualStitchSnapshot(std::int32_t pattern, std::int32_t segment,
                                                MSBI::CSewCombinationStitches* stitches,
                                                const PARI::ParameterConstPtr& ranges, bool* inRange,
                                                std::int32_t third, std::int32_t fourth)
{
    return m_processor->getVisualStitchSnapshot(pattern, segment, stitches, ranges, inRange, third, fourth);
}

bool CDov2003Processor::hasPatternFunctionSwitch(std::int32_t)
{
    return false;
}

bool CDov2003Processor::isRotated(bool)
{
    return false;
}

bool CDov2003Processor::isAtFirstStitch()
{
    return false;
}

void CDov2003Processor::getSequenceJumpTarget(std::int32_t& pattern, std::int32_t& segment, std::int32_t& action)
{
    m_processor->getSequenceJumpTarget(pattern, segment, action);
}

bool CDov2003Processor::isProcessed()
{
    return m_processor->isProcessed();
}

bool CDov2003Processor::isSidewayMotionRequired()
{
    return m_processor->isSidewayMotionRequired();
}

bool CDov2003Processor::isSkipOrRotationRequired()
{
    return m_processor->isSkipOrRotationRequired();
}

bool CDov2003Processor::process(bool force)
{
    return m_processor->process(force);
}

void CDov2003Processor::reset()
{
    m_processor->reset();
}

bool CDov2003Processor::rewind(std::int32_t pattern, std::int32_t segment, std::int32_t action)
{
    return m_processor->isProcessed() && m_processor->rewind(pattern, segment, action);
}

bool CDov2003Processor::setControlLinkRange(const PARI::ParameterConstPtr& parameter, bool notify, bool update,
                                            bool force)
{
    return m_processor->setControlLinkRange(parameter, notify, update, force);
}

bool CDov2003Processor::setControlLinkRange(const PARI::ParameterConstPtr& parameter, std::int32_t pattern,
                                            std::int32_t segment, std::int32_t action, bool notify, bool update,
                                            bool force)
{
    return m_processor->setControlLinkRange(parameter, pattern, segment, action, notify, update, force);
}

bool CDov2003Processor::setControlLinkValue(const PARI::ParameterConstPtr& parameter, bool notify, bool update,
                                            bool force, std::int32_t layer)
{
    return m_processor->setControlLinkValue(parameter, notify, update, force, layer);
}

bool CDov2003Processor::setControlLinkValue(const PARI::ParameterConstPtr& parameter, std::int32_t pattern,
                                            std::int32_t segment, std::int32_t action, bool notify, bool update,
                                            bool force, std::int32_t layer)
{
    return m_processor->setControlLinkValue(parameter, pattern, segment, action, notify, update, force, layer);
}

void CDov2003Processor::setPatternBreakEnabled(bool enabled)
{
    m_processor->setPatternBreakEnabled(enabled);
}

void CDov2003Processor::reinitialize(bool observeTemporaryBreaks)
{
    m_processor->reinitialize(observeTemporaryBreaks);
}

void CDov2003Processor::applyLengthControlAt(std::int32_t, std::int32_t) {}

} // namespace USP
