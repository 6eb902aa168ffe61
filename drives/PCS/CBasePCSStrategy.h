#pragma once
// What the nine pressure-control strategies share: the life-cycle flags, the elapsed time between
// regulated measurements, the pacing of the periodic trace and the strategy's own spring and
// encoder configuration. A strategy is its own configuration object, loaded by its type name.
// Thread: the presser-foot pressure manager's. Owned through the counted handles of its family.
#include "drives/PCS/CBasePCSConfig.h"
#include "drives/PCS/CSharedGeneralConfig.h"
#include "framework/SYMI/CConfirmationToken.h"

#include <cstdint>
#include <string>

namespace PCS {

class CBasePCSStrategy : public CBasePCSConfig {
public:
    struct StatusFlags {
        bool created = false;
        bool configured = false;
        bool initialised = false;
    };

    const char* getName() const override { return "CBasePCSStrategy"; }
    // Sets Configured, clears Initialised and declares "SharedConfig"; the trace pacing restarts
    // with the period read. The families declare their own attributes after it.
    void serialize(SERI::ISerContext& context) override;

    // Sets Created, clears Initialised and forgets the last time stamp.
    virtual void create(const SYMI::CConfirmationTokenPtr& token);
    // Needs Created and Configured (the assertion handler otherwise); sets Initialised and
    // restarts the elapsed time and the trace pacing.
    virtual void initialise();
    // Loads the strategy by its type name through the persistence manager, then checks what was
    // read; false (with an Error trace for a value out of range) when either fails.
    virtual bool readConfiguration();
    // Checks the values just read; false (with an Error trace) leaves the strategy unconfigured.
    bool checkConfiguration();
    // "-" here; the variants answer "Floating", "Regulation" or "Constant".
    virtual std::string getStrategyName() const { return "-"; }
    // Writes the family's periodic trace.
    virtual void traceState() = 0;

    const StatusFlags& getStatusFlags() const { return m_status; }
    const CSharedGeneralConfig& getSharedConfig() const { return m_sharedConfig; }
    std::int32_t getElapsedUs() const { return m_elapsedUs; }

protected:
    CBasePCSStrategy() = default;

    // The family's check of the values read; writes its own Error trace.
    virtual bool hasUsableValues() { return true; }
    // The assertion handler unless Created, Configured and Initialised are all set.
    void requireInitialised() const;
    // One step of the trace pacing: true when a periodic trace is due.
    bool isTraceDue();
    // ElapsedUs becomes the microseconds since the previous stamp (0 for the first).
    void updateElapsedTime(std::int64_t timeStamp);
    // Declares the embedded configuration object as the complex attribute of that name.
    static void declareConfig(SERI::ISerContext& context, const char* name, CBasePCSConfig& config);
    // One Error line on "PCS" naming the strategy's type.
    void traceConfigurationError(const std::string& text) const;

private:
    StatusFlags m_status;
    std::int32_t m_elapsedUs = 0;
    std::int64_t m_lastTimeStamp = 0; // 0: none
    std::int32_t m_traceCount = 0;
    std::int32_t m_tracePeriod = 0;
    CSharedGeneralConfig m_sharedConfig;
};

} // namespace PCS
