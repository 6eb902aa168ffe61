// The command proxy on an in-process port 4: each received frame becomes its command (or none,
// and the next frame is still read), "GetMachineMode" reads past every item of its body with a
// Warning and drops a frame whose item breaks the format, and records, replies and replies with
// an object leave as one frame each.
#include "host_link/ADX/CCommandProxy.h"

#include "framework/SYM/tests/BootedSystem.h"
#include "framework/testsupport/TraceCapture.h"
#include "host_link/ADX/CADXInputStream.h"
#include "host_link/ADX/CCmdBase.h"
#include "host_link/ADX/CCmdGetMachineMode.h"
#include "host_link/ADX/CCmdHostAcknowledge.h"
#include "host_link/ADX/CMachineState.h"
#include "host_link/ADX/IDataReceivedCB.h"
#include "host_link/ADX/tests/AdxTestFrames.h"
#include "host_link/SPDS/testsupport/CInProcessPort.h"
#include "host_link/SPDS/testsupport/LoggingLink.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace proxy_test {

using adxtest::frame;
using adxtest::item;
using adxtest::le32;
using adxtest::message;

class DataReceivedCounter : public ADX::IDataReceivedCB {
public:
    void onDataReceived() override { ++count; }
    std::atomic<int> count{0};
};

// A command whose reply carries an object of the given bytes.
class ObjectCommand : public ADX::CCmdBase {
public:
    explicit ObjectCommand(std::string object) : m_object(std::move(object)) {}
    bool execute() override { return true; }
    const char* getName() const override { return "Object"; }
    std::string& getReply() override { return reply(); }
    bool isAsynchronous() const override { return false; }
    bool hasObject() const override { return true; }
    void writeObject(MMU::CGenericRcPtr<BTI::ITypedWriter> writer) override
    {
        writer->writeBlock(m_object.data(), static_cast<std::int32_t>(m_object.size()));
    }

private:
    std::string m_object;
};

// A booted system with the in-process link as the serial-protocol manager, and a proxy on its
// port 4.
class CommandProxyTest : public symtest::BootedSystem {
protected:
    void SetUp() override
    {
        boot([this] { m_link = spdtest::installLoggingLink(log); });
        ASSERT_FALSE(HasFatalFailure());
        m_proxy = std::make_unique<ADX::CCommandProxy>(&m_received, nullptr);
        m_port = m_link->findPort(ADX::CADXInputStream::kPortType);
        ASSERT_NE(m_port, nullptr);
    }
    void TearDown() override
    {
        m_proxy.reset();
        shutDown();
    }

    spdtest::LoggingLink* m_link = nullptr;
    DataReceivedCounter m_received;
    std::unique_ptr<ADX::CCommandProxy> m_proxy;
    SPDS::CInProcessPort* m_port = nullptr;
};

TEST_F(CommandProxyTest, MakesTheCommandOfEachFrameAndNoneForWhatNamesNoCommand)
{
    EXPECT_EQ(m_proxy->fetchCommand(), nullptr) << "no frame waits";

    m_port->pushReceived(frame(message("Status", {{"Result", "true"}})));
    m_port->pushReceived(frame(message("status", {{"Result", "true"}})));
    m_port->pushReceived(std::string("\x01\x02\xAA", 3) + frame(message("Status", {{"Result", "false"}})));

    std::unique_ptr<ADX::CCmdBase> first = m_proxy->fetchCommand();
    auto* status = dynamic_cast<ADX::CCmdHostAcknowledge*>(first.get());
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->isAcknowledged());
    EXPECT_EQ(first->getMessageSize(), message("Status", {{"Result", "true"}}).size());

    EXPECT_EQ(m_proxy->fetchCommand(), nullptr) << "names are compared case-sensitively";

    std::unique_ptr<ADX::CCmdBase> third = m_proxy->fetchCommand();
    status = dynamic_cast<ADX::CCmdHostAcknowledge*>(third.get());
    ASSERT_NE(status, nullptr) << "bytes ahead of the signature are skipped";
    EXPECT_FALSE(status->isAcknowledged());
    EXPECT_EQ(m_proxy->fetchCommand(), nullptr);
}

TEST_F(CommandProxyTest, SendsEachRecordAndReplyAsOneFrame)
{
    m_proxy->sendRecord(ADX::CMachineState(ADX::CMachineState::kStarted));
    const std::string status = message("Status", {{"Result", "true"}, {"Message", le32(0)}});
    m_proxy->sendString(status);
    ObjectCommand command("object bytes");
    const std::string header = message("LoadFile", {{"Size", le32(12)}});
    m_proxy->sendObject(static_cast<std::uint32_t>(header.size() + 12), header, command);

    const std::vector<std::string> sent = m_port->takeSentMessages();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0], frame(message("MachineState", {{"State", "Started"}})));
    EXPECT_EQ(sent[1], frame(status));
    EXPECT_EQ(sent[2], frame(header + "object bytes"));
}

TEST_F(CommandProxyTest, EachArmingLetTheNextReceivedFrameBeTold)
{
    m_port->pushReceived(frame(message("Status")));
    m_port->pushReceived(frame(message("Status")));
    EXPECT_EQ(m_received.count, 1) << "armed from the start, then only once";
    m_proxy->armReceiveNotification();
    m_port->pushReceived(frame(message("Status")));
    EXPECT_EQ(m_received.count, 2);
}

TEST_F(CommandProxyTest, GetMachineModeReadsPastEveryItemOfItsBodyWithAWarning)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    m_port->pushReceived(frame(message("GetMachineMode", {{"Mode", "Sewing"}, {"Id", le32(75)}, {"", ""}})));
    m_port->pushReceived(frame(message("Status", {{"Result", "false"}})));

    std::unique_ptr<ADX::CCmdBase> command = m_proxy->fetchCommand();
    ASSERT_NE(dynamic_cast<ADX::CCmdGetMachineMode*>(command.get()), nullptr);
    const std::string trace = capture.text();
    EXPECT_NE(trace.find("Unknown tag in GetMachineMode message: Mode"), std::string::npos) << trace;
    EXPECT_NE(trace.find("Unknown tag in GetMachineMode message: Id"), std::string::npos) << trace;
    EXPECT_EQ(m_proxy->getStream().getCurrentPos(), static_cast<std::int32_t>(command->getMessageSize()))
        << "the whole body is read";

    std::unique_ptr<ADX::CCmdBase> next = m_proxy->fetchCommand();
    auto* status = dynamic_cast<ADX::CCmdHostAcknowledge*>(next.get());
    ASSERT_NE(status, nullptr);
    EXPECT_FALSE(status->isAcknowledged());
}

TEST_F(CommandProxyTest, AnItemBeyondTheBodyOfGetMachineModeDropsTheFrame)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    // The item claims more value bytes than the body holds.
    const std::string body = le32(3) + "Tag" + le32(1000) + "abc";
    m_port->pushReceived(frame(le32(14) + "GetMachineMode" + le32(static_cast<std::uint32_t>(body.size())) + body));
    m_port->pushReceived(frame(message("GetMachineMode")));

    EXPECT_EQ(m_proxy->fetchCommand(), nullptr);
    EXPECT_NE(capture.text().find("GetMachineMode"), std::string::npos) << capture.text();
    EXPECT_NE(m_proxy->fetchCommand(), nullptr) << "the next frame is read from its own signature";
}

} // namespace proxy_test
