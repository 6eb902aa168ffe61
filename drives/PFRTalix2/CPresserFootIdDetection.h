#pragma once
// Recognises the attached presser foot: reads a four-step optical code through the input
// "diLmsAbSignal" and the two selection outputs, maps the code to a presser-foot id through the
// table "Sensor2Id" and announces the id as "KVD_PRESSER_FOOT_OPTIC_RECOGNIZED". The length-sensor
// foot (code 256, found by a moving signal while the pattern needs it) and the stitch-regulator
// foot (code 257) are recognised apart. Paused while the main drive runs.
// Thread: the recognition manager's (timer, receivers and every event). Owned by that manager.
#include "drives/UMSI/CMsgUMSDriveState.h"
#include "framework/SYMI/CConfirmationToken.h"
#include "framework/statecharts/FwEvent.h"
#include "framework/statecharts/FwReactive.h"
#include "messaging/MSGI/CMsgTimer.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace IOPI {
class IDigitalInput;
class IDigitalOutput;
}

namespace PFRTalix2 {

class CSensor2Id;
class CPresserFootIdDetection_ROOT;
class CPresserFootIdDetection_Detection;
class CPresserFootIdDetection_LMS;
class CPresserFootIdDetection_runLMS;
template <class Owner>
class CPresserFootIdDetectionLeaf;

// The local events, made on the stack and handled inside the handler that raises them.
template <std::int32_t Id>
class CPresserFootIdDetectionEvent : public FwEvent {
public:
    static constexpr std::int32_t kId = Id;
    CPresserFootIdDetectionEvent() : FwEvent(Id) {}
};
using toTimer_CPresserFootIdDetection_Event = CPresserFootIdDetectionEvent<32000>;
using toStartMainDrive_CPresserFootIdDetection_Event = CPresserFootIdDetectionEvent<32001>;
using toStopMainDrive_CPresserFootIdDetection_Event = CPresserFootIdDetectionEvent<32002>;
using toEnterZRL_CPresserFootIdDetection_Event = CPresserFootIdDetectionEvent<32003>;
using toLeaveZRL_CPresserFootIdDetection_Event = CPresserFootIdDetectionEvent<32004>;
using toEnterLMS_CPresserFootIdDetection_Event = CPresserFootIdDetectionEvent<32005>;
using toLeaveLMS_CPresserFootIdDetection_Event = CPresserFootIdDetectionEvent<32006>;
using toEnterLMSDetection_CPresserFootIdDetection_Event = CPresserFootIdDetectionEvent<32007>;
using toLeaveLMSDetection_CPresserFootIdDetection_Event = CPresserFootIdDetectionEvent<32008>;
using toLeaveIsLMS_CPresserFootIdDetection_Event = CPresserFootIdDetectionEvent<32009>;

class CPresserFootIdDetection : public FwReactive,
                                public MSGI::CMsgTimer::CMsgTimerReceiver,
                                public UMSI::CMsgUMSDriveState::CMsgUMSDriveStateReceiver,
                                public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
                                public SERI::IComplexType,
                                public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender,
                                public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender,
                                public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver {
public:
    static constexpr const char* kClassName = "PFRTalix2_CPresserFootIdDetection";
    static constexpr const char* kSignalPoint = "diLmsAbSignal";
    static constexpr const char* kCdSelectPoint = "doLmsCdSignalSelect";
    static constexpr const char* kLed2SelectPoint = "doLmsLed2Select";
    // The catalogue name of the length-sensor foot in "KVD_PRESSER_FOOT_RECOMMENDATION".
    static constexpr const char* kLengthSensorFoot = "3A";
    static constexpr std::int32_t kLengthSensorFootCode = 256;
    static constexpr std::int32_t kStitchRegulatorFootCode = 257;
    static constexpr std::uint16_t kZrlInstalledParameter = 248;    // ZRL_PRESSER_FOOT_INSTALLED
    static constexpr std::uint16_t kLmsRequiredParameter = 372;     // KVD_LMS_REQUIRED
    static constexpr std::uint16_t kRecommendationParameter = 217;  // KVD_PRESSER_FOOT_RECOMMENDATION
    static constexpr std::uint16_t kOpticRecognizedParameter = 355; // KVD_PRESSER_FOOT_OPTIC_RECOGNIZED
    static constexpr std::uint16_t kRecognizedParameter = 369;      // KVD_PRESSER_FOOT_RECOGNIZED

    explicit CPresserFootIdDetection(FwThread* thread);
    ~CPresserFootIdDetection() override;

    // Loads the configuration through the persistence manager; false when it cannot.
    bool readConfiguration();
    // Finds the points, subscribes to the parameters and starts the clock; false without an
    // IO-point manager or the input (the outputs may be missing).
    bool resolveRelations();
    // Opens the points, switches the outputs off and starts the statechart; a failure goes
    // through the token.
    void initialize(const SYMI::CConfirmationTokenPtr& token);

    void onTimeout(MSGI::CMsgTimer* message) override;
    void onMsgUMSDriveState(UMSI::CMsgUMSDriveState* message) override;
    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override;
    void onMsgPARChangeParameter(PARI::CMsgPARChangeParameter* message) override;

    const char* getName() const override { return kClassName; }
    void serialize(SERI::ISerContext& context) override;
    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }
    std::int32_t getVersion() const override { return 1; }

    std::int32_t getTimeoutMs() const { return m_timeoutMs; }
    std::size_t getSensor2IdCount() const { return m_sensor2Id.size(); }
    // The id of the last row of "Sensor2Id" for the code; none without a row.
    std::optional<std::int32_t> findId(std::int32_t code) const;
    std::int32_t getCurrentCode() const { return m_currentCode; }
    // The name of the active leaf ("get00", "polling", ...), for tests and traces.
    const char* getActiveStateName() const;

private:
    template <class Owner>
    friend class CPresserFootIdDetectionLeaf;
    friend class CPresserFootIdDetection_Detection;
    friend class CPresserFootIdDetection_LMS;
    friend class CPresserFootIdDetection_runLMS;

    template <class Event>
    void raise();
    void clearTable();
    std::int32_t readInput();
    bool hasOutputs() const { return m_cdSelect != nullptr && m_led2Select != nullptr; }
    void select(bool cd, bool led2);
    void outputsOff();
    void announce(std::int32_t code);

    std::int32_t onDetection(std::int32_t eventId);
    std::int32_t onLms(std::int32_t eventId);
    std::int32_t onRunLms(std::int32_t eventId);
    std::int32_t onInit(std::int32_t eventId);
    std::int32_t onGet00(std::int32_t eventId);
    std::int32_t onGet01(std::int32_t eventId);
    std::int32_t onGet10(std::int32_t eventId);
    std::int32_t onGet11(std::int32_t eventId);
    std::int32_t onRunning(std::int32_t eventId);
    std::int32_t onStartLms(std::int32_t eventId);
    std::int32_t onPolling(std::int32_t eventId);
    std::int32_t onIsLms(std::int32_t eventId);
    std::int32_t onZrl(std::int32_t eventId);
    void enterGet00();
    void enterGet01();
    void enterGet10();
    void enterGet11();
    void enterPolling();
    void enterIsLms();
    void exitIsLms();
    void enterZrl();

    std::int32_t m_timeoutMs = 100;
    std::vector<CSensor2Id*> m_sensor2Id;
    std::int32_t m_currentCode = -1;
    std::int32_t m_lastInput = -1;
    std::int32_t m_code = 0;
    std::uint16_t m_objectId = 1;
    IOPI::IDigitalInput* m_signal = nullptr;
    IOPI::IDigitalOutput* m_cdSelect = nullptr;
    IOPI::IDigitalOutput* m_led2Select = nullptr;

    using Leaf = CPresserFootIdDetectionLeaf<CPresserFootIdDetection>;
    std::unique_ptr<CPresserFootIdDetection_ROOT> m_root;
    std::unique_ptr<CPresserFootIdDetection_Detection> m_detection;
    std::unique_ptr<Leaf> m_init, m_get00, m_get01, m_get10, m_get11, m_running;
    std::unique_ptr<CPresserFootIdDetection_LMS> m_lms;
    std::unique_ptr<Leaf> m_startLms;
    std::unique_ptr<CPresserFootIdDetection_runLMS> m_runLms;
    std::unique_ptr<Leaf> m_polling, m_isLms, m_zrl;
};

} // namespace PFRTalix2
