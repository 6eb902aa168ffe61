#pragma once
// The statechart that owns the emulated hardware: on evPFEStartup it loads the expression
// network from the namespace file that the class catalog names, registers the IIC device and lets
// the waiting start-up go on; once the first operating item has announced itself it starts the
// 10 ms tick (CMsgPFETick), which rests while nothing needs it (CTickDemand). A namespace that cannot be loaded is traced as an Error and the
// emulator runs without points. States: ROOT > running > {idle (default), initialized}.
// Thread: the emulator manager's (statechart, receiver, ticker, network); startup and shutdown
// are called on the start-up thread and wait for it. Made by the emulator manager; it deletes
// itself on its thread at shutdown.
#include "emulator/PFE/CMsgPFETick.h"
#include "emulator/PFEI/CMsgPFEItemInitialized.h"
#include "framework/statecharts/FwReactive.h"
#include "framework/statecharts/FwStateMachine.h"
#include "messaging/MSGI/CMsgTimer.h"

#include <cstdint>
#include <memory>
#include <string>

class FwOsEventFlag;

namespace PFE {

class CExpressionNamespace;
class CSimIIcDevice;
class CPlatformEmulator_ROOT;
class CPlatformEmulator_running;
class CPlatformEmulator_idle;
class CPlatformEmulator_initialized;

class CPlatformEmulator : public FwReactive {
public:
    // The class whose import file name names the namespace file.
    static constexpr const char* kNamespaceClassName = "ExpressionNamespace";

    // Where the namespace of an import file name lies: "A\B" gives folder "V:\A" and file
    // "B1.xml"; a name without backslash, "A", gives "V:\A" and "A1.xml".
    struct NamespaceFile {
        std::string folder;
        std::string fileName;
    };
    static NamespaceFile splitImportFileName(const std::string& importFileName);

    // Builds the states on the thread; the behaviour starts with startBehavior.
    explicit CPlatformEmulator(FwThread* thread);
    ~CPlatformEmulator() override;

    // Sends evPFEStartup to the emulator and waits without limit until its thread has loaded the
    // network. Not on the emulator's thread.
    void startup();
    // Sends evPFEDoInitialize (empty token); the first announcement of an item calls it.
    virtual void doInitialize();
    // Deletes, on the emulator's thread, the ticker, the item receiver, the network (which
    // unregisters its points), the IIC device (unregistered) and then the emulator itself, and
    // waits until it has. Not on the emulator's thread; the emulator is gone when it returns.
    void shutdown();

    // The network; null before startup and when it could not be loaded.
    CExpressionNamespace* getNamespace() const { return m_namespace.get(); }
    bool isTicking() const { return m_ticker != nullptr; }

    std::int32_t onRunning(std::int32_t eventId);
    std::int32_t onIdle(std::int32_t eventId);
    void enterInitialized();
    void exitInitialized();

    // Takes the first item announcement that reaches it: leaves the channel and starts the tick.
    class CMsgReceiver : public PFEI::CMsgPFEItemInitialized::CMsgPFEItemInitializedReceiver {
    public:
        explicit CMsgReceiver(CPlatformEmulator* emulator) : m_emulator(emulator) {}
        void onMsgPFEItemInitialized(PFEI::CMsgPFEItemInitialized* message) override;

    private:
        CPlatformEmulator* m_emulator;
    };

    // A cyclic message timer of 1 ms, raised to one framework tick (10 ms); each expiry sends
    // one CMsgPFETick. An expiry that comes while the last one still waits is dropped. The timer
    // rests while no receiver needs the tick, and starts again on the first request (see
    // CTickDemand).
    class CTicker : public MSGI::CMsgTimer::CMsgTimerReceiver, public CMsgPFETick::CMsgPFETickSender {
    public:
        static constexpr std::uint32_t kPeriodMs = 1;
        // Every this many ticks one Info line.
        static constexpr std::uint32_t kTracedTicks = 100;

        CTicker();
        ~CTicker() override;
        CTicker(const CTicker&) = delete;
        CTicker& operator=(const CTicker&) = delete;
        void onTimeout(MSGI::CMsgTimer* message) override;

    private:
        static void start(void* ticker);
        static void stop(void* ticker);

        std::uint32_t m_ticks = 0;
        bool m_hasRested = false;
    };

private:
    // The reaction to evPFEStartup.
    void initializePlatform();
    // Loads and prepares the namespace; the namespace stays null when that fails.
    void loadNamespace();
    // The network of the file, prepared; null when it does not load.
    static std::unique_ptr<CExpressionNamespace> readNamespace(const NamespaceFile& file);
    void shutdownPlatform();

    FwOsEventFlag* m_startupFlag = nullptr;
    // The waiting shutdown's flag, signalled by the destructor; owned by shutdown.
    FwOsEventFlag* m_endedFlag = nullptr;
    std::unique_ptr<CExpressionNamespace> m_namespace;
    std::unique_ptr<CMsgReceiver> m_receiver;
    std::unique_ptr<CSimIIcDevice> m_iicDevice;
    std::unique_ptr<CTicker> m_ticker;
    std::unique_ptr<CPlatformEmulator_ROOT> m_root;
    std::unique_ptr<CPlatformEmulator_running> m_running;
    std::unique_ptr<CPlatformEmulator_idle> m_idle;
    std::unique_ptr<CPlatformEmulator_initialized> m_initialized;
};

} // namespace PFE
