/*
 * Keeps a table from names to I/O points and hands the points out as plain pointers that it does
 * not own. A point is registered under a name not yet in use, found through getIOPoint and taken
 * out again by name; an entry marked legacy can still be fetched but is left out of the
 * enumeration. The older typed getters turn an index or a fixed name into the same lookup and
 * convert the result with the interface's fromIOPoint. The enumeration has one cursor and one name
 * buffer for the whole registry, so two walks at the same time would disturb each other.
 */
#include "io/IOPMgr/CIOPointMGR.h"

#include "io/IOPI/points/IAnalogInput.h"
#include "io/IOPI/points/IAnalogOutput.h"
#include "io/IOPI/points/IAsyncSerialInputOutput.h"
#include "io/IOPI/points/IDigitalInput.h"
#include "io/IOPI/points/IDigitalOutput.h"
#include "io/IOPI/points/IGraphicScreen.h"
#include "io/IOPI/points/IHardwareTimer.h"
#include "io/IOPI/points/IIicDevice.h"
#include "io/IOPI/points/IMachinePosition.h"
#include "io/IOPI/points/ISpeedMeasuring.h"
#include "io/IOPI/points/IStepper.h"
#include "io/IOPI/points/ITouch.h"
#include "io/IOPI/points/IUartDevice.h"
#include "io/IOPI/points/IWatchDog.h"
#include "messaging/TCSI/CTraceObservable.h"
#include "messaging/TCSI/assertionFailed.h"

#include <cstddef>
#include <iterator>

namespace IOPMgr {

// Defined outside the unnamed namespace, so it has external linkage and its name must stay unique
// within IOPMgr.
TCSI::CTraceObservable g_trace("IOPMgr");

namespace {

// The fixed names of the deprecated getters, in index order.
constexpr const char* kAnalogInputs[] = {
    "aiFootControl",      "aiSsuSlider",   "aiMainMotorSpeed",
    "aiMainMotorCurrent", "aiTemperature", "eAI_PresserFootPressureSensor",
    "aiTouchX",           "aiTouchY",
};
// The place in the table is what callers depend on: index 1 means "aoBobbinWinder". Inserting or
// reordering names would silently give them another point.
constexpr const char* kAnalogOutputs[] = {
    "eAO_MainMotorSpeed",
    "aoBobbinWinder",
    "eAO_BacklightBrightness",
    "eAO_DisplayContrast",
    "eAO_LengthMeasurementSystemChannelA",
    "eAO_LengthMeasurementSystemChannelB",
};
constexpr const char* kAsyncSerialPorts[] = {"eASIO_Monitor", "eASIO_EmbroideryModule"};
// These strings are lookup keys and must match the registered names letter for letter, so a
// spelling such as "eDI_StartStopBotton" can only change together with the registration.
constexpr const char* kDigitalInputs[] = {
    // clang-format off
    "eDI_AbsoluteMaschinePosition", "eDI_MaschinePositionABSignals", "eDI_SecurityCircuit",
    "eDI_PresserFootLowering", "eDI_FeedDogLowering", "eDI_FootControlSensorConnected",
    "eDI_UpperThreadObserver", "eDI_ManualIncrementEncoderStitchWidth",
    "eDI_ManualIncrementEncoderStitchLength", "eDI_StartStopBotton", "eDI_BobbinWinderSwitch",
    "eDI_KeyInput", "eDI_TouchPressed", "eDI_LengthMeasurementSystem", "eDI_PcCardDetect",
    "eDI_LengthMeasurementSignalAB", "eDI_NeedleThreaderSensor", "eDI_SCMotorStopCtrl",
    "eDI_SCFootControlActive", "eDI_SCKeySenseActive", "eDI_ZB3Detect", "eDI_MainDriveSpeed",
    "eDI_MainDriveDirection", "eDI_PowerDownDetection", "eDI_DriveSpeedTimeout",
    "eDI_LowerThreadObserverCounter", "eDI_LowerThreadObserverSignal", "eDI_KeyInput2",
    "eDI_PresserFootPositionEncoder", "eDI_PresserFoot10_5mm", "eDI_CalibrationPosTTS",
    "eDI_ThreadTakingSignal", "eDI_CalibrationPosCNS", "eDI_HookSwingPosition", "eDI_BobbinCaseSwivel",
    "eDI_UpperThreadObserverCounter", "eDI_UpperThreadObserverCounterMin",
    "eDI_UpperThreadObserverCounterMax", "eDI_PresserFootPositionCounter", "eDI_LowerSwivelSensor",
    // clang-format on
};
constexpr const char* kDigitalOutputs[] = {
    // clang-format off
    "eDO_FfyStepper", "eDO_NpxStepper", "eDO_TTAStepper", "eDO_FlipFlop", "eDO_Brake", "eDO_LcdOn",
    "eDO_TouchControls", "eDO_SewingLightOn", "eDO_BeeperOn", "eDO_SCFlipFlop", "eDO_SCMonoFlop",
    "eDO_NpxCurrent", "eDO_MainMachineDirection", "eDO_UpperThreadClamp", "eDO_TestPoint9",
    "eDO_TestPoint14", "eDO_TestPoint15", "eDO_NbcPower", "eDO_NbcDirection", "eDO_NbcCurrent",
    "eDO_LengthMeasurementFilter", "eDO_USBSlaveDetect", "eDO_RotaryHookSelect",
    "eDO_SecurityCircuitActivate", "eDO_UpperThreadObserverEncoderReset", "eDO_EFControlEnable",
    "eDO_EFControlREPosition", "eDO_EFControlFEPosition",
    // clang-format on
};
constexpr const char* kHardwareTimers[] = {"eHT_FfyStepper", "eHT_NpxStepper"};
constexpr const char* kSteppers[] = {"eST_FabricFeedY", "eST_NeedlePositionX", "eST_ThreadTension"};
constexpr const char* kUartDevices[] = {"eUART_Embroidery", "eUART_StitchRegulator", "eUART_Monitor", "eUART_HID"};

// Stops the build when a name is dropped or added by accident. Two names that changed places would
// not be noticed.
static_assert(std::size(kAnalogInputs) == 8 && std::size(kAnalogOutputs) == 6 && std::size(kDigitalInputs) == 40 &&
              std::size(kDigitalOutputs) == 28 && std::size(kSteppers) == 3 && std::size(kUartDevices) == 4);

// The name at the index; an index outside the table is a fatal error.
template <std::size_t N>
const char* nameAt(const char* const (&table)[N], int index)
{
    // N is deduced from the table passed in, so the limit follows its size: for kSteppers index 2
    // gives "eST_ThreadTension" and index 3 fails the assertion.
    TCSI_ASSERT(index >= 0 && static_cast<std::size_t>(index) < N);
    return table[index];
}

void traceLine(std::int32_t level, const char* first, const std::string& name, const char* last)
{
    g_trace.line(level, first, name, last);
}

} // namespace

// With the cursor at the end, asking for the next name before the first gives an empty string.
// m_entries must be declared before m_cursor in the class, since its end() is used here.
CIOPointMGR::CIOPointMGR() : m_cursor(m_entries.end()) {}

// Frees the entries only; the registered points stay with their owners.
CIOPointMGR::~CIOPointMGR() = default;

IOPI::IIOPoint* CIOPointMGR::getIOPoint(const std::string& name)
{
    auto found = m_entries.find(name);
    if (found == m_entries.end()) {
        traceLine(TCSI::kTraceWarning, "Unregistred IO-Point '", name, "' requested!");
        return nullptr;
    }
    if (found->second.legacy) {
        // A legacy point is still returned; the trace is only there to make its use visible.
        traceLine(TCSI::kTraceError, "Use of Legacy IO-Point '", name, "'");
    }
    return found->second.point;
}

bool CIOPointMGR::isRegistered(const std::string& name)
{
    // Unlike getIOPoint this leaves no trace, so it suits a caller that merely wants to know
    // whether a name exists.
    return m_entries.count(name) != 0;
}

void CIOPointMGR::registerIOPoint(const char* name, IOPI::IIOPoint* point, bool legacy)
{
    // try_emplace leaves an existing entry untouched, so a second registration of a name does not
    // replace the first point but fails the assertion below. The insertion stands outside the
    // assertion and so does not depend on how the macro treats its argument.
    const bool added = m_entries.try_emplace(name, Entry{legacy, point}).second;
    TCSI_ASSERT(added);
}

void CIOPointMGR::registerIOPoint(const char* name, IOPI::IIOPoint* point)
{
    registerIOPoint(name, point, false);
}

// Returns false for an unknown name and changes nothing. The point itself is not deleted.
bool CIOPointMGR::unregisterIOPoint(const char* name)
{
    auto found = m_entries.find(name);
    if (found == m_entries.end()) {
        return false;
    }
    // An enumeration under way goes on with the entry after the one removed.
    const bool atCursor = m_cursor == found;
    // The comparison with the cursor has to be made before this line, because erasing invalidates
    // both iterators when they point to the same entry. If the cursor stands on B and C follows,
    // removing B moves the cursor to C.
    auto next = m_entries.erase(found);
    if (atCursor) {
        m_cursor = next;
    }
    return true;
}

// Starts the walk again from the beginning, also for anyone in the middle of one. The result is
// empty if there is no entry, or only legacy ones.
const std::string& CIOPointMGR::getFirstIOPointName()
{
    m_cursor = m_entries.begin();
    return getNextIOPointName();
}

// An empty string marks the end, and further calls keep returning it. The reference is to a shared
// buffer that the next call overwrites, so a name needed for longer must be copied.
const std::string& CIOPointMGR::getNextIOPointName()
{
    while (m_cursor != m_entries.end() && m_cursor->second.legacy) {
        ++m_cursor;
    }
    if (m_cursor == m_entries.end()) {
        m_enumeratedName.clear();
        return m_enumeratedName;
    }
    // Copied rather than returned as a reference to the key, which would dangle once the entry is
    // unregistered.
    m_enumeratedName = m_cursor->first;
    // Moves on before returning, so the caller can unregister the name just received without
    // affecting the rest of the walk.
    ++m_cursor;
    return m_enumeratedName;
}

// traceFirst only decides the order of the trace lines: the deprecation comes before or after
// whatever getIOPoint reports. The point returned is the same, nullptr for a name that is not
// registered.
IOPI::IIOPoint* CIOPointMGR::getDeprecated(const char* method, const char* name, bool traceFirst)
{
    auto deprecation = [&] {
        if (g_trace.isEnabled(TCSI::kTraceError)) {
            g_trace.line(TCSI::kTraceError, "Deprecated Method ", method, ": ", name);
        }
    };
    if (traceFirst) {
        deprecation();
    }
    IOPI::IIOPoint* point = getIOPoint(name);
    if (!traceFirst) {
        deprecation();
    }
    return point;
}

IOPI::IAnalogInput* CIOPointMGR::getAnalogInput(int index)
{
    return IOPI::IAnalogInput::fromIOPoint(getDeprecated("getAnalogInput", nameAt(kAnalogInputs, index), true));
}

IOPI::IAnalogOutput* CIOPointMGR::getAnalogOutput(int index)
{
    return IOPI::IAnalogOutput::fromIOPoint(getDeprecated("getAnalogOutput", nameAt(kAnalogOutputs, index), true));
}

IOPI::IAsyncSerialInputOutput* CIOPointMGR::getAsyncSerialInputOutput(int index)
{
    // The one deprecated getter without the deprecation trace.
    return IOPI::IAsyncSerialInputOutput::fromIOPoint(getIOPoint(nameAt(kAsyncSerialPorts, index)));
}

IOPI::IDigitalInput* CIOPointMGR::getDigitalInput(int index)
{
    return IOPI::IDigitalInput::fromIOPoint(getDeprecated("getDigitalInput", nameAt(kDigitalInputs, index), true));
}

IOPI::IDigitalOutput* CIOPointMGR::getDigitalOutput(int index)
{
    return IOPI::IDigitalOutput::fromIOPoint(getDeprecated("getDigitalOutput", nameAt(kDigitalOutputs, index), true));
}

IOPI::IHardwareTimer* CIOPointMGR::getHardwareTimer(int index)
{
    return IOPI::IHardwareTimer::fromIOPoint(getDeprecated("getHardwareTimer", nameAt(kHardwareTimers, index), true));
}

IOPI::IStepper* CIOPointMGR::getStepper(int index)
{
    return IOPI::IStepper::fromIOPoint(getDeprecated("getStepper", nameAt(kSteppers, index), true));
}

IOPI::IUartDevice* CIOPointMGR::getUartDevice(int index)
{
    // Index 1, for example, looks up "eUART_StitchRegulator". An index outside the table fails in
    // nameAt, before anything is traced or looked up.
    return IOPI::IUartDevice::fromIOPoint(getDeprecated("getUartDevice", nameAt(kUartDevices, index), true));
}

IOPI::ITouch* CIOPointMGR::getTouch()
{
    return IOPI::ITouch::fromIOPoint(getDeprecated("getTouch", "IO_Touch", true));
}

IOPI::IGraphicScreen* CIOPointMGR::getGraphicScreen()
{
    return IOPI::IGraphicScreen::fromIOPoint(getDeprecated("getGraphicScreen", "IO_GraphicScreen", true));
}

IOPI::IIicDevice* CIOPointMGR::getIicDevice()
{
    // Here and in the three getters below the lookup comes first: if "IO_IicDevice" is not
    // registered, the warning about it precedes the deprecation line.
    return IOPI::IIicDevice::fromIOPoint(getDeprecated("getIicDevice", "IO_IicDevice", false));
}

IOPI::IMachinePosition* CIOPointMGR::getMachinePosition()
{
    return IOPI::IMachinePosition::fromIOPoint(getDeprecated("getMachinePosition", "IO_MachinePosition", false));
}

IOPI::ISpeedMeasuring* CIOPointMGR::getSpeedMeasuring()
{
    return IOPI::ISpeedMeasuring::fromIOPoint(getDeprecated("getSpeedMeasuring", "IO_SpeedMeasuring", false));
}

IOPI::IWatchDog* CIOPointMGR::getWatchDog()
{
    return IOPI::IWatchDog::fromIOPoint(getDeprecated("getWatchDog", "IO_WatchDog", false));
}

} // namespace IOPMgr
