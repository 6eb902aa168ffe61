#include "machine/ASL/CAslConfigurations.h"

#include "machine/ASL/CGetResolutionX.h"
#include "machine/ASL/CGetResolutionY.h"
#include "machine/ASL/CGetSensorData.h"
#include "machine/ASL/CSewWithZrl.h"
#include "machine/ASL/CTestZrlSensor.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/ISerContext.h"

#include <memory>

namespace ASL {

namespace {

// The nested attribute over the bound object. Without one it is declared as an attribute that
// holds no object and can make none: a write leaves it out, a read of a stored object that has it
// fails (see NOTE 1).
void addNested(SERI::ISerContext& context, const char* name, SERI::IComplexType* object)
{
    if (object == nullptr) {
        std::unique_ptr<SERI::IComplexType> none;
        SERI::CComplexAttribute attribute(name, &none, nullptr);
        context.addComplex(attribute);
        return;
    }
    SERI::CComplexAttribute attribute(name, object);
    context.addComplex(attribute);
}

} // namespace

void CAslConfigurations::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "ZRL_RESOLUTION_RETRY_MAX", m_resolutionRetryMax);
    if (m_resolutionXRequest != nullptr) {
        m_resolutionXRequest->setRetryMax(m_resolutionRetryMax);
    }
    if (m_resolutionYRequest != nullptr) {
        m_resolutionYRequest->setRetryMax(m_resolutionRetryMax);
    }
    SERI::addSimple(context, "ON_STREAM_ERROR_RETRY_COUNTER_MAX", m_streamErrorRetryCounterMax);
    SERI::addSimple(context, "ZRL_Stitch_Length_Min", m_stitchLengthMin);
    SERI::addSimple(context, "ZRL_Stitch_Length_Max", m_stitchLengthMax);
    SERI::addSimple(context, "ZRL_FOOT_STITCH_WITH", m_footStitchWidth);
    SERI::addSimple(context, "MsgCheckZrlFoot", m_msgCheckZrlFoot);
    SERI::addSimple(context, "MsgZrlFootUpdateFailed", m_msgZrlFootUpdateFailed);
    SERI::addSimple(context, "MsgRemoveFoot", m_msgRemoveFoot);
    addNested(context, "ZRLCalculationConfiguration", m_sensorData);
    addNested(context, "SEW_WITH_ZRL", m_sewWithZrl);
    addNested(context, "ZRLSensorTest", m_testZrlSensor);
}

} // namespace ASL

// NOTE 1: The main statechart binds all three nested objects before it loads the configuration.
// An object serialised without them (a test, a tool) must neither write a nameless element nor
// drop a stored part silently: the write leaves the part out, and a read that meets a stored part
// with nothing to read it into fails with the streamer's Error instead.
