#pragma once
// For the segment linking tests: a combination of one pattern whose segments the test gives,
// with the machine's links on the combination (machine range X -4.5..4.5, the sewable range as
// a state output, the length-control mode, the snapshot mode), a recording notifier, an error
// log and the process-wide restart flag reset. A test sets properties, then links.
#include "messaging/MSGI/IMsgReceiverList.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "stitch_processor/USP/operands/CControlLink.h"
#include "stitch_processor/USP/elements/CSegment.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"
#include "stitch_processor/USP/tests/ErrorReportLog.h"
#include "stitch_processor/USP/tests/UspTestSupport.h"
#include "stitch_processor/testsupport/ElementTreeBuilder.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace usptest {

inline PARI::ParameterPtr rangedFloat(std::uint16_t id, float value, float minimum, float maximum)
{
    return PARI::ParameterPtr(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(value)),
                                                   PARI::VariantPtr(new PARI::CVariant(minimum)),
                                                   PARI::VariantPtr(new PARI::CVariant(maximum))));
}

inline PARI::ParameterPtr rangedLong(std::uint16_t id, std::int32_t value, std::int32_t minimum, std::int32_t maximum)
{
    return PARI::ParameterPtr(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(value)),
                                                   PARI::VariantPtr(new PARI::CVariant(minimum)),
                                                   PARI::VariantPtr(new PARI::CVariant(maximum))));
}

// The parameter's TEMP value with fall-through as double (NaN without one).
inline double currentOf(const PARI::ParameterConstPtr& parameter)
{
    if (!PARI::CParameter::hasValue(parameter, PARI::CParameter::eTemporaryLayer, true)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return parameter->getValue(PARI::CParameter::eTemporaryLayer, true)->getDouble();
}

inline double linkValue(const USP::OperandPtr& link)
{
    return link.isNull() ? std::numeric_limits<double>::quiet_NaN() : currentOf(link->getParameter());
}

// How many observers a control link has.
inline std::size_t observersOf(const USP::OperandPtr& link)
{
    return static_cast<const USP::CControlLink&>(*link).getObserverCount();
}

inline double operandValue(const USP::OperandPtr& operand)
{
    double value = std::numeric_limits<double>::quiet_NaN();
    if (!operand.isNull()) {
        operand->getValue(&value);
    }
    return value;
}

// Makes the value the last delivered SEW_SCALE_MEASURE_Y of the process.
inline void deliverScaleMeasureY(float value)
{
    PARI::CMsgPARParameterChanged message(rangedFloat(USP::ParamId::SEW_SCALE_MEASURE_Y, value, 0.0f, 1000.0f));
    MSGI::IMsgReceiverList nobody;
    message.deliver(nobody, 0);
}

class SegmentLinkTree {
public:
    // The segments of the one pattern, as action X and Y lists.
    explicit SegmentLinkTree(const std::vector<SegmentLists>& segments)
        : combination(makeTree({PatternLists{segments, "P"}}, "C"))
    {
        USP::CSegment::resetStitchCountRestartForTest();
        pattern = combination->getChild(0).get();
        machineRangeX = rangedFloat(USP::ParamId::SEW_MACHINE_RANGE_X, 0.0f, -4.5f, 4.5f);
        sewable = rangedFloat(USP::ParamId::SEW_RANGE_SEWABLE, 0.0f, -2.75f, 2.75f);
        mode = rangedLong(USP::ParamId::SEW_LENGTH_CONTROL_MODE, 0, 0, 10);
        snapshot = makeParameter(USP::ParamId::SEW_SNAPSHOT_MODE, false);
        combination->addControlInput(USP::ParamId::SEW_MACHINE_RANGE_X, link(machineRangeX));
        combination->addControlInput(USP::ParamId::SEW_LENGTH_CONTROL_MODE, link(mode));
        combination->addStateOutput(USP::ParamId::SEW_RANGE_SEWABLE, link(sewable));
        combination->addStateOutput(USP::ParamId::SEW_SNAPSHOT_MODE, link(snapshot));
        combination->setParameterNotifier(&notifier);
    }

    static USP::OperandPtr link(const PARI::ParameterPtr& parameter)
    {
        return USP::OperandPtr(new USP::CControlLink(parameter));
    }

    USP::CSegment& segment(std::int32_t index) const { return static_cast<USP::CSegment&>(*pattern->getChild(index)); }

    // The pattern's extents (which the scaling reads), then the segment's links.
    bool link(std::int32_t index) const
    {
        pattern->setMaxStepX(-1.0f);
        pattern->calculateExtents();
        return segment(index).linkProperties();
    }

    // Sets the control input's TEMP value and notifies its observers.
    template <class Value>
    static void change(const USP::OperandPtr& link, Value value)
    {
        link->getParameter()->setTempValue(value);
        link->notify();
    }

    ErrorReportLog errors;
    CRecordingNotifier notifier;
    USP::ElementPtr combination;
    USP::AElement* pattern = nullptr;
    PARI::ParameterPtr machineRangeX;
    PARI::ParameterPtr sewable;
    PARI::ParameterPtr mode;
    PARI::ParameterPtr snapshot;
};

// A segment of width 9 (X steps 0, 4.5, -9, 4.5) and Y steps 0, 1, 1, 1 (end point Y 3).
inline SegmentLists wideSegment()
{
    return SegmentLists{{0.0f, 4.5f, -9.0f, 4.5f}, {0.0f, 1.0f, 1.0f, 1.0f}};
}

} // namespace usptest
