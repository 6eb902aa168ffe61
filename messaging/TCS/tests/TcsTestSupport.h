#pragma once
// Support for the trace-control tests: a fresh machine root with the file access, the framework
// on a manual tick with the thread manager, the trace controller on the thread of the owner
// "TCS" with two in-process ports standing for the PC monitor, and a decoder of the binary
// messages and trace records that the controller sends.
#include "framework/statecharts/FwManualTickTimerFactory.h"
#include "host_link/SPDS/testsupport/CInProcessPort.h"
#include "messaging/MSB/tests/BusTestSupport.h"
#include "messaging/MSGI/CMyTimerFactory.h"
#include "messaging/TCS/CLogController.h"
#include "messaging/TCS/CMonitorCB.h"
#include "messaging/TCS/CTraceCB.h"
#include "messaging/TCS/CTraceController.h"
#include "messaging/TCS/CTraceLevelControl.h"
#include "messaging/TCS/MonitorProtocol.h"
#include "messaging/TCSI/CLogEntry.h"
#include "messaging/TCSI/CObservablesAdmin.h"
#include "messaging/TCSI/ITraceController.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/FSAWin32/CFileAccessFactory.h"
#include "platform/MachineRoot.h"
#include "serialisation/SERI/CBinaryBufferReader.h"
#include "serialisation/SERI/CBinaryBufferWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace tcstest {

// A temporary machine root with the host's file access on it; both go with the object, which
// also sets the machine root back to none.
class MachineRoot {
public:
    MachineRoot()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kvd-tcs-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            m_path = pattern;
        }
        platform::setMachineRoot(m_path.string());
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory);
    }
    ~MachineRoot()
    {
        FSAI::IAbstractFactory::deleteInstance();
        platform::setMachineRoot("");
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    MachineRoot(const MachineRoot&) = delete;
    MachineRoot& operator=(const MachineRoot&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    // The host path of a file in the working folder.
    std::filesystem::path workFile(const char* name) const { return m_path / platform::kWorkFolder / name; }
    std::string read(const char* name) const
    {
        std::ifstream file(workFile(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path m_path;
};

// True when the text is a time stamp of a record ("<seconds>.<milliseconds, three digits> ")
// followed by the rest.
// The entries of the log's own observable "TCS" in their order: warnings and errors of the other
// packages are logged too (a start without the machine root's configuration files warns).
inline std::vector<TCSI::CLogEntry> tcsEntriesOf(const std::vector<TCSI::CLogEntry>& entries)
{
    std::vector<TCSI::CLogEntry> own;
    std::copy_if(entries.begin(), entries.end(), std::back_inserter(own),
                 [](const TCSI::CLogEntry& entry) { return entry.getObservableName() == "TCS"; });
    return own;
}

inline bool isStamped(const std::string& text, const std::string& rest)
{
    const std::size_t dot = text.find('.');
    if (dot == 0 || dot == std::string::npos || text.size() != dot + 5 + rest.size()) {
        return false;
    }
    auto digits = [&](std::size_t from, std::size_t count) {
        return text.substr(from, count).find_first_not_of("0123456789") == std::string::npos;
    };
    return digits(0, dot) && digits(dot + 1, 3) && text[dot + 4] == ' ' &&
           text.compare(dot + 5, rest.size(), rest) == 0;
}

// One value of a decoded message or record: its tag (or, in a plain message, the kind) and text.
struct Value {
    char tag;
    std::string text;
};

// A binary trace record as the trace port carries it.
struct Record {
    std::uint32_t id = 0;
    unsigned level = 0;
    unsigned category = 0;
    std::uint32_t threadId = 0;
    std::vector<Value> values; // the time stamp first, without the end tag
    bool ended = false;

    // The values after the time stamp, joined.
    std::string text() const
    {
        std::string joined;
        for (std::size_t i = 1; i < values.size(); ++i) {
            joined += values[i].text;
        }
        return joined;
    }
};

// A record kept from before the trace controller existed, written when the monitor connected.
inline bool isStartupRecord(const Record& record)
{
    return record.text().rfind("start-up: ", 0) == 0;
}

inline Record decodeRecord(const std::string& bytes)
{
    Record record;
    SERI::CBinaryBufferReader reader(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    unsigned char level = 0;
    unsigned char category = 0;
    reader.readULong(record.id).readUChar(level).readUChar(category).readULong(record.threadId);
    record.level = level;
    record.category = category;
    while (reader.isOk() && reader.getCurrentPos() < static_cast<std::int32_t>(bytes.size())) {
        char tag = 0;
        reader.readChar(tag);
        Value value{tag, {}};
        switch (tag) {
        case 4:
            reader.readString(value.text);
            break;
        case 7: {
            std::int32_t number = 0;
            reader.readLong(number);
            value.text = std::to_string(number);
            break;
        }
        case 9: {
            std::uint32_t number = 0;
            reader.readULong(number);
            value.text = std::to_string(number);
            break;
        }
        case 11:
            record.ended = true;
            return record;
        default:
            value.text = "?";
            break;
        }
        record.values.push_back(value);
    }
    return record;
}

// Reads a monitor message as the values the test names: 'u' u32, 'l' i32, 's' string.
class MessageReader {
public:
    explicit MessageReader(const std::string& bytes)
        : m_bytes(bytes), m_reader(m_bytes.data(), static_cast<std::int32_t>(m_bytes.size()))
    {
    }
    std::uint32_t u32()
    {
        std::uint32_t value = 0;
        m_reader.readULong(value);
        return value;
    }
    std::string str()
    {
        std::string value;
        m_reader.readString(value);
        return value;
    }
    std::uint16_t u16()
    {
        std::uint16_t value = 0;
        m_reader.readUShort(value);
        return value;
    }
    std::int32_t i32()
    {
        std::int32_t value = 0;
        m_reader.readLong(value);
        return value;
    }
    bool atEnd() const { return m_reader.getCurrentPos() == static_cast<std::int32_t>(m_bytes.size()); }

private:
    std::string m_bytes;
    SERI::CBinaryBufferReader m_reader;
};

// A command of the monitor: its code and arguments as u32 values.
inline std::string command(std::initializer_list<std::uint32_t> values)
{
    std::string bytes;
    SERI::CBinaryBufferWriter writer(bytes);
    for (std::uint32_t value : values) {
        writer.writeULong(value);
    }
    writer.flush();
    return bytes;
}

// The framework on a manual tick, the thread manager, the observables administrator, a fresh
// machine root and the trace controller on the owner "TCS"'s thread with its two in-process
// ports. The controller is started as the manager starts it and installed as the trace
// controller; it is deleted after the framework has ended, as the start-up does.
class ControllerFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MSGI::CMyTimerFactory::install(&s_ticks));
        ASSERT_TRUE(FWK::init(0, nullptr, 10, 100, true));
        FWK::start(true);
        THMI::IWinThread::setInstance(&holder);
        THM::CThreadMGR::createInstance();
        TCSI::CObservablesAdmin::createInstance();
        THM::CThreadMGR::instance()->registerThreadOwner(&owner);
        thread = owner.getThread();
    }
    void TearDown() override
    {
        TCSI::setTraceController(nullptr);
        THM::CThreadMGR::instance()->unregisterThreadOwner(&owner);
        THM::CThreadMGR::deleteInstance();
        THMI::IWinThread::terminateInstance();
        FWK::end();
        controller.reset(); // closes the ports: there is no serial-protocol manager
        TCSI::CObservablesAdmin::destroyInstance();
        // The monitor's commands and the tests set the levels of observables that live as long
        // as the process: the next test finds them as the program's start does.
        TCS::CTraceLevelControl().resetAllLevels();
    }

    // Builds, installs and starts the controller with the start levels.
    void startController(std::vector<TCS::TraceLevelSetting> startLevels = {},
                         std::int32_t monitorWaitMs = TCS::kMonitorWaitMs)
    {
        controller = std::make_unique<TCS::CTraceController>(thread, std::move(startLevels), monitorWaitMs);
        traceCB.setController(controller.get());
        monitorCB.setController(controller.get());
        tracePort = new SPDS::CInProcessPort(TCS::kTracePortNumber, &traceCB);
        monitorPort = new SPDS::CInProcessPort(TCS::kMonitorPortNumber, &monitorCB);
        controller->setPorts(tracePort, monitorPort);
        TCSI::setTraceController(controller.get());
        ASSERT_TRUE(controller->startBehavior());
        settle();
    }
    // Everything queued on the controller's thread before now has been handled.
    void settle()
    {
        ASSERT_TRUE(bustest::runOn(thread, [] {}));
    }
    void onThread(std::function<void()> function) { ASSERT_TRUE(bustest::runOn(thread, std::move(function))); }
    void advanceMs(std::uint32_t ms)
    {
        for (std::uint32_t i = 0; i < ms / 10; ++i) {
            s_ticks.tick();
            settle();
        }
    }
    // The monitor sends a command and the controller has handled it.
    void monitorSends(std::initializer_list<std::uint32_t> values)
    {
        monitorPort->pushReceived(command(values));
        settle();
    }
    // The monitor connects. The records kept from before the controller existed (the thread
    // manager's note that it has no configuration file, for one) come to the trace port with the
    // connection; they are taken away, so that the test sees what follows.
    void connect()
    {
        monitorSends({TCS::kCommandResetLevels});
        ASSERT_EQ(controller->getState(), TCS::CTraceController::State::Connected);
        tracePort->takeSentMessages();
    }

    static inline FwManualTickTimerFactory s_ticks;
    MachineRoot root;
    bustest::WinThreadHolder holder;
    bustest::Owner owner{"TCS", 30};
    FwThread* thread = nullptr;
    TCS::CTraceCB traceCB;
    TCS::CMonitorCB monitorCB;
    std::unique_ptr<TCS::CTraceController> controller;
    SPDS::CInProcessPort* tracePort = nullptr;
    SPDS::CInProcessPort* monitorPort = nullptr;
};

} // namespace tcstest
