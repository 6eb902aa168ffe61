#pragma once
// The thread manager: gives every thread owner a framework thread (the UI owners the one UI
// thread, every other owner a working thread made from its configuration entry or its own
// defaults), names every thread it knows and answers which framework thread runs on an
// operating-system thread. One instance; every table is under the manager's lock, which any
// thread may take.
#include "framework/statecharts/FwGuardedObject.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class FwThread;

namespace BTI {
class ITypedWriter;
}
namespace THMI {
class IThreadOwner;
class IWorkingThread;
} // namespace THMI

namespace THM {

class CConfigurationItem;
class CWorkingThread;

class CThreadMGR : public FwGuardedObject {
public:
    static constexpr const char* kConfigurationFileName = "ThreadOwnerData.xml";
    // Where the configuration file is looked for first; see SERI::CBufferedFileReader for the
    // places tried after it.
    static constexpr const char* kConfigurationFolder = "V:\\Config\\Machine\\THM";

    // Creates the manager and reads the configuration file (when the file-access service is
    // installed); the calling thread is named "Main". A second one is a fatal error.
    static void createInstance();
    // The manager; none is a fatal error.
    static CThreadMGR* instance();
    // The manager or null.
    static CThreadMGR* existingInstance();
    // Deletes the manager with its working threads and configuration; none is a fatal error.
    static void deleteInstance();

    void registerThreadOwner(THMI::IThreadOwner* owner);
    void unregisterThreadOwner(THMI::IThreadOwner* owner);
    // Names a thread the manager did not create and gives it the priority of the configuration
    // entry of that name (a default entry of priority 0 when there is none).
    void registerThread(FwThread* thread, const char* name);
    // Names the calling operating-system thread only.
    void nameCurrentThread(const char* name);
    // The owner's item; a default one from the owner's own values when the configuration has none.
    // The owner's values also stand in for the numbers of its entry that were out of range.
    const CConfigurationItem* getConfigurationItem(THMI::IThreadOwner* owner);
    const CConfigurationItem* findConfigurationItem(const std::string& name);
    FwThread* getThreadByOsId(std::uint32_t osThreadId);
    // The framework thread registered for the calling OS thread; null when there is no thread
    // manager, no such thread, or it is the framework's main thread.
    static FwThread* getCallingWorkerThread();
    // The working thread's name, else the name given to the thread, else "???".
    std::string getThreadName(std::uint32_t osThreadId);
    // The OS priority of the configuration item named like the thread; none is a fatal error.
    std::int32_t getThreadPriority(std::uint32_t osThreadId);
    // What the configuration lacks; true when there is something to report.
    bool getConfigurationReport(std::string& text);
    // The working threads whose OS priority, taken as an unsigned number, is at most the limit.
    std::vector<THMI::IWorkingThread*> getWorkingThreads(std::uint32_t priorityLimit);
    // (OS thread id, name) pairs of every working thread, then of every named thread.
    void writeThreadNames(BTI::ITypedWriter& writer);

    // Stores a configuration entry as if read from the configuration file; used by the reader.
    void addConfigurationItem(const std::string& name, std::unique_ptr<CConfigurationItem> item);
    bool isConfigurationLoaded() const { return m_configurationLoaded; }
    void setConfigurationLoaded(bool loaded) { m_configurationLoaded = loaded; }

private:
    CThreadMGR();
    ~CThreadMGR() override;
    // Fills the configuration table from the file; true when the file was found and parsed,
    // also when reading its entries stopped early (the entries read before stay). A damaged or
    // missing file of the factory data set is replaced by its factory copy and read again.
    // Numbers out of range are traced and replaced by defaults.
    bool readConfiguration();
    enum class ConfigurationFile { good, notFound, notParsed, stopped };
    // One reading of the file into the table.
    ConfigurationFile readConfigurationFile();
    CConfigurationItem* defaultItem(const std::string& name, std::uint32_t priority, std::uint32_t stackSize);
    // The entry of the name with the defaults given in place of its numbers that were out of
    // range; a default item of them when there is no entry.
    CConfigurationItem* itemWithDefaults(const std::string& name, std::uint32_t priority, std::uint32_t stackSize);
    // Traces the error; one met before the trace controller exists is written once it does, like
    // every early trace.
    void reportConfigurationError(const std::string& text);

    bool m_configurationLoaded = false;
    std::map<std::uint32_t, std::string> m_names;
    std::map<std::uint32_t, FwThread*> m_threads;
    std::map<std::string, std::unique_ptr<CConfigurationItem>> m_configuration;
    std::map<std::uint32_t, std::unique_ptr<CWorkingThread>> m_workingThreads;
};

// Wraps a long step of a thread; boost and restore leave the thread's priority as it is.
class CTHMThreadPriorityBooster {
public:
    // The thread must be registered with the thread manager (fatal error otherwise).
    explicit CTHMThreadPriorityBooster(FwThread* thread);
    void boost() {}
    void restore() {}
    std::int32_t getConfiguredPriority() const { return m_priority; }

private:
    std::int32_t m_priority = 0;
};

} // namespace THM
