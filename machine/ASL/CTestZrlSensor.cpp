#include "machine/ASL/CTestZrlSensor.h"

#include "serialisation/SERI/AddSimple.h"

namespace ASL {

void CTestZrlSensor::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "ZRL_GETXYDATA_TIME", m_xyDataTime);
    SERI::addSimple(context, "ZRL_ANGLE", m_angle);
}

} // namespace ASL
