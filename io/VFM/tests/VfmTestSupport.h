#pragma once
// For the tests of the virtual-function dispatch: key-code maps written as the stored form and
// read by the machine's reader, callbacks and observers that log what they are told, and a
// framework with a handler on a thread of its own and a sender of key messages on another.
#include "io/KICI/CMsgKICKeyStateChanged.h"
#include "io/VFM/CKeyCodeHandler.h"
#include "io/VFM/CKeyCodeMap.h"
#include "io/VFM/IStateObserver.h"
#include "io/VFM/IVirtualFunctionCB.h"

#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CXMLENV2ObjStreamer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vfmtest {

// One entry of a map, as the stored form holds it.
struct Row {
    std::uint16_t function;
    bool onPressed;
    std::vector<std::uint16_t> keys;
    std::uint16_t priority = 0;
    std::vector<std::uint16_t> excludes = {};
};

inline std::string listXml(const std::vector<std::uint16_t>& values)
{
    std::string text;
    for (std::uint16_t value : values) text += "<e>" + std::to_string(value) + " </e>";
    return text;
}

inline std::string entryXml(const Row& row)
{
    return "<Element v=\"KeyCodeMapEntry\"><Priority>" + std::to_string(row.priority) +
           " </Priority><ActivationOnPressed>" + (row.onPressed ? "1" : "0") + " </ActivationOnPressed><KeyCode>" +
           listXml(row.keys) + "</KeyCode><VirtualFunctionCode>" + std::to_string(row.function) +
           " </VirtualFunctionCode><XOR_Functions>" + listXml(row.excludes) + "</XOR_Functions></Element>";
}

// The stored map's document around the elements given.
inline std::string mapXml(const std::string& elements)
{
    return "<root><VFM::CKeyCodeMap ID=\"1\"><Entries>" + elements + "</Entries></VFM::CKeyCodeMap></root>";
}

inline std::string mapXml(const std::vector<Row>& rows)
{
    std::string elements;
    for (const Row& row : rows) elements += entryXml(row);
    return mapXml(elements);
}

// Reads the document into the map as the import of a stored object does; false when the reader
// fails.
inline bool readMap(VFM::CKeyCodeMap& map, const std::string& text)
{
    SERI::CStringBufferReader reader(text.data(), static_cast<std::int32_t>(text.size()));
    SERI::CXMLENV2ObjStreamer streamer(&reader, nullptr);
    streamer.streamComplexType(map);
    return streamer.getStatus() == SERI::kStreamGood;
}

inline VFM::CKeyCodeMap::Loader loaderOf(std::string text)
{
    return [text = std::move(text)](VFM::CKeyCodeMap& map) { return readMap(map, text); };
}

// A client's callback: logs "<name>" each time it is told.
class LoggingCallback : public VFM::IVirtualFunctionCB {
public:
    LoggingCallback(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}
    void onVirtualFunction() override { m_log.push_back(m_name); }
    int getDelegatorIndex() override { return m_index; }
    void setDelegatorIndex(int index) override { m_index = index; }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
    int m_index = 0;
};

// Logs "enter <code>" and "exit <code>".
class LoggingObserver : public VFM::IStateObserver {
public:
    explicit LoggingObserver(std::vector<std::string>& log) : m_log(log) {}
    void onStateEntered(int code) override { m_log.push_back("enter " + std::to_string(code)); }
    void onStateExited(int code) override { m_log.push_back("exit " + std::to_string(code)); }

private:
    std::vector<std::string>& m_log;
};

// The framework with a started handler on a thread of its own, a sender of key messages on
// another, and the key-code map of the rows the test gives. The log is written on the handler's
// thread and read by the test after a flush of that thread.
class HandlerTest : public cmditest::Framework {
protected:
    void SetUp() override
    {
        cmditest::Framework::SetUp();
        handlerThread = makeThread();
        senderThread = makeThread();
    }
    void TearDown() override
    {
        EXPECT_TRUE(runOn(handlerThread, [this] {
            handlers.clear();
            callbacks.clear();
        }));
        VFM::CKeyCodeMap::deleteInstance();
        cmditest::Framework::TearDown();
    }

    void useMap(const std::vector<Row>& rows) { VFM::CKeyCodeMap::createInstance(loaderOf(mapXml(rows))); }

    VFM::CKeyCodeHandler& makeHandler()
    {
        EXPECT_TRUE(runOn(handlerThread, [this] {
            handlers.push_back(std::make_unique<VFM::CKeyCodeHandler>(handlerThread));
            EXPECT_TRUE(handlers.back()->startBehavior());
        }));
        return *handlers.back();
    }
    VFM::IVirtualFunctionCB* makeCallback(const std::string& name)
    {
        callbacks.push_back(std::make_unique<LoggingCallback>(name, log));
        return callbacks.back().get();
    }
    void registerCallback(VFM::CKeyCodeHandler& handler, int function, VFM::IVirtualFunctionCB* callback)
    {
        ASSERT_TRUE(runOn(handlerThread, [&] { handler.registerVirtualFunctionCB(function, callback); }));
    }
    void unregisterCallback(VFM::CKeyCodeHandler& handler, VFM::IVirtualFunctionCB* callback)
    {
        ASSERT_TRUE(runOn(handlerThread, [&] { handler.unregisterVirtualFunctionCB(callback); }));
    }
    // Sends the key message and lets the handler take it.
    void key(std::int32_t code, bool pressed)
    {
        ASSERT_TRUE(runOn(senderThread,
                          [=] { KICI::CMsgKICKeyStateChanged::CMsgKICKeyStateChangedSender().send(code, pressed); }));
        ASSERT_TRUE(drain(handlerThread));
    }
    void press(std::int32_t code) { key(code, true); }
    void release(std::int32_t code) { key(code, false); }
    // The log so far, emptied.
    std::vector<std::string> takeLog()
    {
        std::vector<std::string> taken;
        EXPECT_TRUE(runOn(handlerThread, [&] { taken.swap(log); }));
        return taken;
    }

    FwThread* handlerThread = nullptr;
    FwThread* senderThread = nullptr;
    std::vector<std::string> log;
    std::vector<std::unique_ptr<VFM::CKeyCodeHandler>> handlers;
    std::vector<std::unique_ptr<LoggingCallback>> callbacks;
};

using Log = std::vector<std::string>;

} // namespace vfmtest
