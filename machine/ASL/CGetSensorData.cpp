#include "machine/ASL/CGetSensorData.h"

#include "serialisation/SERI/AddSimple.h"

namespace ASL {

void CGetSensorData::serialize(SERI::ISerContext& context)
{
    Calculation& c = m_calculation;
    SERI::addSimple(context, "cZRL_BOOST_START_OFFSET_BASE_MODE1", c.boostStartOffsetBaseMode1);
    SERI::addSimple(context, "cZRL_BOOST_START_OFFSET_BASE_MODE2", c.boostStartOffsetBaseMode2);
    SERI::addSimple(context, "cZRL_BOOST_START_OFFSET_DYN", c.boostStartOffsetDyn);
    SERI::addSimple(context, "cZRL_BOOST_OFFSET_REDUCTION", c.boostOffsetReduction);
    SERI::addSimple(context, "cZRL_FILTER_DEFAULTLEN_MODE1", c.filterDefaultLenMode1);
    SERI::addSimple(context, "cZRL_FILTER_DEFAULTLEN_MODE2", c.filterDefaultLenMode2);
    SERI::addSimple(context, "cZRL_BOOST_START_STOP_DETECT", c.boostStartStopDetect);
    SERI::addSimple(context, "cBASE_RESOLUTION", c.baseResolution);
    SERI::addSimple(context, "cMACHINE_DELAY_TIME_QUAD", c.machineDelayTimeQuad);
    SERI::addSimple(context, "cSPEED_SWITCH_TO_SHOTMODE", c.speedSwitchToShotMode);
    SERI::addSimple(context, "cSPEED_SWITCH_TO_CONTMODE", c.speedSwitchToContMode);
    SERI::addSimple(context, "cSHOTMODE_CUT_IN_TIME", c.shotModeCutInTime);
    SERI::addSimple(context, "cZRL_SSU_SWITCH_OFF_SPEED", c.ssuSwitchOffSpeed);
    SERI::addSimple(context, "cZRL_MAX_SPEED_MAIN_DRIVE", c.maxSpeedMainDrive);
    SERI::addSimple(context, "cZRL_MIN_SPEED_MAIN_DRIVE", c.minSpeedMainDrive);
    SERI::addSimple(context, "cZRL_MOVED_TOO_FAST_BEEPER", c.movedTooFastBeeper);
    SERI::addSimple(context, "cZRL_SPEED_CHANGE_HYSTERESIS", c.speedChangeHysteresis);
    SERI::addSimple(context, "cZRL_SEWING_TIMEOUT", c.sewingTimeout);
    SERI::addSimple(context, "DecelerationBreakOn", c.decelerationBreakOn);
    SERI::addSimple(context, "TelegrammValid", c.telegramValid);
}

} // namespace ASL
