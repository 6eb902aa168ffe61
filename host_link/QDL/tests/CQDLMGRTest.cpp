// The packet protocol in a booted system: the manager's thread runs the link on a scripted UART,
// the interpreter and the handlers; the test plays the application at the far end of the UART and
// drives the framework's time by hand. Pings and identification, the service requests (status
// flags, parameters, scripts), rejected protocols, and the application's own script.
#include "host_link/QDL/CQDLMGR.h"

#include "commands/CMDI/flow/CCmdComposite.h"
#include "commands/CMDI/flow/CCmdWait.h"
#include "commands/CMDI/flow/CCmdFromFile.h"
#include "commands/CMDI/core/CScriptLoadGuard.h"
#include "framework/testsupport/TraceCapture.h"
#include "host_link/QDL/CQDLInterpreter.h"
#include "host_link/QDL/CQDLUART.h"
#include "host_link/QDL/CQDL_CMP.h"
#include "host_link/QDL/CQDL_SP.h"
#include "host_link/QDL/CQDL_SP_ChangeParam.h"
#include "host_link/QDL/tests/QdlTestSupport.h"
#include "host_link/MGC/MgcText.h"
#include "host_link/QDL/CQDLController.h"
#include "host_link/SPDS/testsupport/CInProcessPort.h"
#include "host_link/testsupport/PcLinkCodec.h"
#include "machine/CCVI/CMsgCCVConditionItemStateChanged.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParamInfo.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "parameters/testsupport/ChangeRequests.h"
#include "persistence/PLA/CZIPFileHandler.h"
#include "persistence/PLA/tests/ZipBuilder.h"
#include "persistence/testsupport/MachineFilesRoot.h"
#include "ui/UICI/CMsgUICMessageBoxShow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

namespace {

using qdltest::bytesOf;
using qdltest::hexOf;

const std::string kQdlMgrPing = bytesOf({0xAA, 0x00, 0x00, 0x01, 0x00});

std::size_t qdlCount(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// A package of the peer as it goes on the wire: small header, the protocol, the payload.
std::string wire(int protocol, const std::string& payload)
{
    const auto length = static_cast<int>(payload.size());
    return bytesOf({0xAA, protocol, length / 128, length % 128}) + payload;
}

// An SP request of session 0x1234 on the wire.
std::string spRequest(int command, const std::string& data)
{
    return wire(1, bytesOf({0x24, 0x34, command}) + data);
}

// The reply of the machine on the wire to session 0x1234.
std::string spReply(int command, int status, const std::string& text = std::string(), bool read = false)
{
    std::string payload = bytesOf({0x24, 0x34, command | 0x40, status});
    if (read) payload += text + std::string(1, '\0');
    return wire(1, payload);
}

std::string idBytes(int id)
{
    return bytesOf({id / 128, id % 128});
}

std::string script(const std::string& elements)
{
    return "<?xml version=\"1.0\"?><root><CCmdComposite><Commands>" + elements + "</Commands></CCmdComposite></root>";
}

std::string waitElement(int ms)
{
    return "<Element TYPE=\"CCmdWait\"><TimeoutMs>" + std::to_string(ms) + " </TimeoutMs></Element>";
}

// The parameter store of the test: takes change requests of the ids it is told, notes them and,
// when it answers, announces the change.
class QdlParamStore : public partest::ChangeRequests,
                      public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender {
public:
    // The requests since the last call, "<id>=<requested value>".
    std::vector<std::string> takeLines()
    {
        return partest::ChangeRequests::takeLines([](const PARI::ParameterConstPtr& parameter) {
            std::string text;
            parameter->getValue(PARI::CParameter::eTemporaryLayer, true)->toString(text);
            return std::to_string(parameter->getId()) + "=" + text;
        });
    }
    void setAnswers(bool answers) { m_answers = answers; }

private:
    void onRequest(const PARI::ParameterConstPtr& parameter) override
    {
        if (m_answers) send(parameter);
    }

    std::atomic<bool> m_answers{true};
};

class QdlBoxes : public UICI::CMsgUICMessageBoxShow::CMsgUICMessageBoxShowReceiver {
public:
    void onMsgUICMessageBoxShow(UICI::CMsgUICMessageBoxShow* message) override
    {
        std::lock_guard lock(m_mutex);
        m_boxes.push_back(std::to_string(message->getBoxType()) + " " + message->getText());
    }
    std::vector<std::string> take()
    {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_boxes, {});
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_boxes;
};

class QdlManagerSystem : public qdltest::QdlSystem {
protected:
    void SetUp() override
    {
        files = std::make_unique<fsatest::MachineFilesRoot>("kvd-qdl");
        zips = std::make_unique<PLA::CZIPFileHandler>();
        CMDI::CCmdComposite::registerClass();
        CMDI::CCmdWait::registerClass();
        bootQdl([this] {
            manager = new QDL::CQDLMGR;
            manager->registerAtThreadManager();
            QDL::CQDLMGR::setInstance(manager);
        });
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(runOn(ownThread(), [this] {
            store = std::make_unique<QdlParamStore>();
            boxes = std::make_unique<QdlBoxes>();
        }));
        thread = manager->getThread();
        settle();
    }
    void beforeShutDown() override
    {
        EXPECT_TRUE(runOn(ownThread(), [this] {
            store.reset();
            boxes.reset();
        }));
    }
    void TearDown() override
    {
        qdltest::QdlSystem::TearDown();
        zips.reset();
        files.reset();
    }
    void settle() { qdltest::QdlSystem::settle(thread); }
    void tickMs(std::uint32_t ms) { qdltest::QdlSystem::tickMs(thread, ms); }
    // What the machine wrote to the peer since the last call, pings left out.
    std::vector<std::string> written()
    {
        settle();
        std::vector<std::string> writes;
        for (std::string& write : uart.takeWrites()) {
            if (write != kQdlMgrPing) writes.push_back(std::move(write));
        }
        return writes;
    }
    std::vector<std::string> ask(const std::string& bytes)
    {
        uart.feed(bytes);
        return written();
    }
    // The peer answers the first ping with its own: the machine identifies itself.
    void connect()
    {
        tickMs(QDL::CQDLUART::kWaitMs);
        ASSERT_EQ(uart.takeWrites(), std::vector<std::string>{kQdlMgrPing});
        ASSERT_EQ(hexOf(ask(kQdlMgrPing).at(0)),
                  hexOf(bytesOf({0xAA, 0x00, 0x00, 0x09, 0x08}) + "TOLVANE" + bytesOf({0})));
    }
    std::vector<std::string> apps()
    {
        settle();
        std::vector<std::string> names;
        EXPECT_TRUE(runOn(thread, [&] { names = manager->getInterpreter()->getApps(); }));
        return names;
    }
    void announce(int id, PARI::CVariant* value)
    {
        ASSERT_TRUE(runOn(ownThread(), [&] {
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(
                PARI::ParameterConstPtr(new PARI::CParameter(static_cast<std::uint16_t>(id), PARI::VariantPtr(value))));
        }));
        settle();
    }
    void subscribe(int id)
    {
        ASSERT_TRUE(runOn(ownThread(), [&] { store->registerParameter(static_cast<std::uint16_t>(id), true); }));
    }

    std::unique_ptr<fsatest::MachineFilesRoot> files;
    std::unique_ptr<PLA::CZIPFileHandler> zips;
    QDL::CQDLMGR* manager = nullptr;
    FwThread* thread = nullptr;
    std::unique_ptr<QdlParamStore> store;
    std::unique_ptr<QdlBoxes> boxes;
};

TEST_F(QdlManagerSystem, ThePeersPingIsAnsweredWithTheIdentificationAndOtherCmpTypesAreNot)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    connect();
    // Type 0 with a code is a ping as well.
    EXPECT_EQ(ask(wire(0, bytesOf({0x05}))).size(), 1u);
    // The peer's identification (0x08 to 0x0F) needs nothing; type 2 is unknown.
    EXPECT_TRUE(ask(wire(0, bytesOf({0x08}) + "PEER" + bytesOf({0}))).empty());
    EXPECT_TRUE(ask(wire(0, bytesOf({0x0F}))).empty());
    EXPECT_TRUE(ask(wire(0, bytesOf({0x10}))).empty());
    EXPECT_EQ(qdlCount(capture.text(), "CMP Protocol: unknown type: 2"), 1u) << capture.text();
    // A protocol the machine does not serve is rejected to its source.
    EXPECT_EQ(ask(wire(5, bytesOf({0x01}))), std::vector<std::string>{bytesOf({0xAA, 0x00, 0x00, 0x01, 0x12})});
    EXPECT_EQ(qdlCount(capture.text(), "Unknown ProtocolID: 5 received"), 1u);

    // A request on its way to the peer is not the machine's: it goes out on the wire unanswered.
    ASSERT_TRUE(runOn(ownThread(), [] {
        QDLI::CMsgQDLPackage::CMsgQDLPackageSender().send(MMU::CRcPtr<QDLI::CQDLPackage>(
            new QDLI::CQDLPackage(QDLI::CQDLPackage::makeBytes(1, 1, bytesOf({0x24, 0x34, 0x00, 0x00, 0x00})))));
    }));
    EXPECT_EQ(written(), std::vector<std::string>{spRequest(0, idBytes(0))});
}

TEST_F(QdlManagerSystem, StatusFlagsAreReadAsDecimalText)
{
    connect();
    ASSERT_TRUE(runOn(ownThread(), [] {
        CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender().send(CCVI::eNeedleZPositionTop,
                                                                                              true, false);
    }));
    announce(55, new PARI::CVariant(true));
    const std::vector<std::string> replies = ask(spRequest(0, idBytes(0)));
    ASSERT_EQ(replies.size(), 1u);
    const std::string& reply = replies[0];
    ASSERT_GE(reply.size(), 10u);
    EXPECT_EQ(hexOf(reply.substr(0, 8)),
              hexOf(bytesOf({0xAA, 0x01, 0x00, static_cast<int>(reply.size() - 4), 0x24, 0x34, 0x40, 0x00})));
    EXPECT_EQ(reply.back(), '\0');
    const int flags = std::stoi(reply.substr(8, reply.size() - 9));
    EXPECT_EQ(flags & 1, 1) << "Needle";
    EXPECT_EQ(flags & 128, 128) << "FeedDog";
    EXPECT_EQ(flags & 2, 0) << "Foot without a known value";
}

TEST_F(QdlManagerSystem, ParametersAreReadAsTheirTextWithoutTheQuotesOfAString)
{
    connect();
    announce(588, new PARI::CVariant(std::string("abc")));
    announce(587, new PARI::CVariant(std::int32_t{42}));
    struct Case {
        int id;
        std::string text;
    };
    const Case cases[] = {{588, "abc"}, {587, "42 "}, {449, ""}, {700, ""}, {16383, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(ask(spRequest(0, idBytes(c.id))), std::vector<std::string>{spReply(0, 0, c.text, true)});
    }
}

TEST_F(QdlManagerSystem, WritesWaitForTheStoreAndFailOnBadValuesUnknownIdsAndSilence)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    connect();
    subscribe(587);
    subscribe(588);
    subscribe(104);
    subscribe(136);
    struct Case {
        const char* what;
        int id;
        std::string value;
        int status;
        std::vector<std::string> requests;
    };
    const Case cases[] = {
        {"a number with trailing text", 587, "12x" + bytesOf({0}), 0, {"587=12 "}},
        {"text before the number", 587, "x12" + bytesOf({0}), 1, {}},
        {"a string", 588, "new text" + bytesOf({0}), 0, {"588=\"new text\""}},
        {"a value without its zero byte ends at the payload's end", 588, "abc", 0, {"588=\"abc\""}},
        {"a float", 104, "1.5" + bytesOf({0}), 0, {"104=1.500000e+000 "}},
        // What the parameter value gate refuses.
        {"NaN for a float", 104, "nan" + bytesOf({0}), 1, {}},
        {"an infinite float", 104, "-inf" + bytesOf({0}), 1, {}},
        {"an empty value", 587, "", 1, {}},
        {"id 0", 0, "1" + bytesOf({0}), 1, {}},
        {"an id beyond the dictionary", 700, "1" + bytesOf({0}), 1, {}},
        {"nobody takes changes of the id", 586, "1" + bytesOf({0}), 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ask(spRequest(1, idBytes(c.id) + c.value)), std::vector<std::string>{spReply(1, c.status)});
        ASSERT_TRUE(runOn(ownThread(), [] {}));
        EXPECT_EQ(store->takeLines(), c.requests);
    }

    // A bool equal to the known value is done at once, without a request.
    announce(136, new PARI::CVariant(false));
    EXPECT_EQ(ask(spRequest(1, idBytes(136) + "0" + bytesOf({0}))), std::vector<std::string>{spReply(1, 0)});
    EXPECT_TRUE(store->takeLines().empty());

    // A store that does not answer: the second write of the id gets no reply, the first fails after 5 s.
    store->setAnswers(false);
    EXPECT_TRUE(ask(spRequest(1, idBytes(587) + "7" + bytesOf({0}))).empty());
    EXPECT_TRUE(ask(spRequest(1, idBytes(587) + "8" + bytesOf({0}))).empty());
    EXPECT_EQ(qdlCount(capture.text(), "SP:writeParameter: EBY_CRYSTAL_STONE_DIAMETER already pending"), 1u);
    tickMs(QDL::CQDL_SP_ChangeParam::kTimeoutMs - 10);
    EXPECT_TRUE(written().empty());
    tickMs(10);
    EXPECT_EQ(written(), std::vector<std::string>{spReply(1, 1)});
    EXPECT_EQ(qdlCount(capture.text(), "SP:writeParameter: failed with timeout"), 1u);
    // The id is free again.
    store->setAnswers(true);
    store->takeLines();
    EXPECT_EQ(ask(spRequest(1, idBytes(587) + "9" + bytesOf({0}))), std::vector<std::string>{spReply(1, 0)});
}

TEST_F(QdlManagerSystem, ABurstOfWritesAndScriptsIsBoundedAndTheMachineAnswersOn)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    files->put("V/test.xml", script(waitElement(300)));
    connect();
    ASSERT_TRUE(runOn(ownThread(), [] {}));
    boxes->take();
    // 40 writes that the store never confirms, in one burst: 16 wait, the others fail at once.
    store->setAnswers(false);
    std::string burst;
    int writes = 0;
    for (int id = 1; id <= 615 && writes < 40; ++id) {
        const std::int32_t type = PARI::CParamInfo::getType(static_cast<std::int16_t>(id));
        if (type != PARI::CVariant::eLong && type != PARI::CVariant::eFloat && type != PARI::CVariant::eString) {
            continue;
        }
        subscribe(id);
        burst += spRequest(1, idBytes(id) + "1" + bytesOf({0}));
        ++writes;
    }
    ASSERT_EQ(writes, 40);
    // The link takes the burst's packages over some ticks; the SP replies that come meanwhile. The
    // peer answers the machine's pings (which it answers with its identification), so that the
    // link stays up through the writes' wait.
    const auto repliesWithin = [this](std::uint32_t ms) {
        std::vector<std::string> replies;
        for (std::uint32_t waited = 0; waited < ms; waited += 10) {
            tickMs(10);
            settle();
            for (std::string& write : uart.takeWrites()) {
                if (write == kQdlMgrPing) {
                    uart.feed(kQdlMgrPing);
                } else if (write.compare(0, 2, bytesOf({0xAA, 1})) == 0) {
                    replies.push_back(std::move(write));
                }
            }
        }
        return replies;
    };
    uart.feed(burst);
    EXPECT_EQ(repliesWithin(1000), std::vector<std::string>(24, spReply(1, 1)));
    EXPECT_EQ(qdlCount(capture.text(), "writes wait already, refused"), 24u);
    std::size_t waiting = 0;
    ASSERT_TRUE(runOn(thread, [&] { waiting = QDL::CQDL_SP::getPendingWriteCount(); }));
    EXPECT_EQ(waiting, 16u);
    EXPECT_EQ(repliesWithin(QDL::CQDL_SP_ChangeParam::kTimeoutMs), std::vector<std::string>(16, spReply(1, 1)));

    // Six scripts: four run, two fail at once; then a script runs again.
    std::string scripts;
    for (int i = 0; i < 6; ++i) {
        scripts += spRequest(2, "test" + bytesOf({0}));
    }
    uart.feed(scripts);
    const std::vector<std::string> replies = repliesWithin(1000);
    EXPECT_EQ(std::count(replies.begin(), replies.end(), spReply(2, 1)), 2);
    EXPECT_EQ(std::count(replies.begin(), replies.end(), spReply(2, 0)), 4);
    EXPECT_EQ(qdlCount(capture.text(), "scripts run already, refused"), 2u);
    EXPECT_EQ(QDL::CQDL_SP::getRunningScriptCount(), 0);
    uart.feed(spRequest(2, "test" + bytesOf({0})));
    EXPECT_EQ(repliesWithin(1000), std::vector<std::string>{spReply(2, 0)});
}

TEST_F(QdlManagerSystem, ScriptsRunByNameAndAnswerWhenTheyEnd)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    files->put("V/test.xml", script(waitElement(300)));
    files->put("V/quick.xml", script(""));
    std::ofstream(files->outsidePath()) << script("");
    connect();
    ASSERT_TRUE(runOn(ownThread(), [] {}));
    boxes->take(); // the application's archive is missing here
    EXPECT_TRUE(ask(spRequest(2, "test" + bytesOf({0}))).empty()) << "the reply waits for the script's end";
    tickMs(300);
    EXPECT_EQ(written(), std::vector<std::string>{spReply(2, 0)});
    // The name may end with the payload.
    EXPECT_EQ(ask(spRequest(2, "quick.xml")), std::vector<std::string>{spReply(2, 0)});

    // Missing, and outside the machine root: one message box each and status 1.
    const std::string outside = "../" + files->outsidePath().filename().string();
    EXPECT_EQ(ask(spRequest(2, "missing" + bytesOf({0}))), std::vector<std::string>{spReply(2, 1)});
    EXPECT_EQ(ask(spRequest(2, outside + bytesOf({0}))), std::vector<std::string>{spReply(2, 1)});
    ASSERT_TRUE(runOn(ownThread(), [] {}));
    EXPECT_EQ(boxes->take(), (std::vector<std::string>{"1 Failed to load script: missing.xml",
                                                       "1 Failed to load script: " + outside}));
}

TEST(QdlScriptPaths, NamesBecomeFilesOrMembersOfAnApplicationsArchive)
{
    struct Case {
        const char* name;
        const char* path;
    };
    const Case cases[] = {
        {"qm:test", "qmscripts.zip|test.xml"},
        {"test.xml", "test.xml"},
        {"a.xmlb", "a.xmlb"},
        {"test", "test.xml"},
        {"qm:sub/x.xml", "qmscripts.zip|sub/x.xml"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QDL::CQDL_SP::scriptPath(c.name), c.path) << c.name;
    }
}

TEST_F(QdlManagerSystem, TheApplicationsScriptRunsWhileItIsConnectedAndStopsAfterItsRun)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    files->put("V/qmscripts.zip", platest::makeZip({{"enter.xml", script(waitElement(1000))}}));
    connect();
    EXPECT_EQ(apps(), std::vector<std::string>{"qm"});
    EXPECT_EQ(qdlCount(capture.text(), "Application: qm started"), 1u);
    // The run repeats while the peer talks.
    for (int i = 0; i < 3; ++i) {
        tickMs(500);
        uart.feed(kQdlMgrPing);
    }
    EXPECT_EQ(apps(), std::vector<std::string>{"qm"});
    // A second connect of the application changes nothing.
    ASSERT_TRUE(runOn(ownThread(),
                      [] { QDLI::CMsgQDLAppConnected::CMsgQDLAppConnectedSender().send(std::string("qm"), true); }));
    EXPECT_EQ(apps(), std::vector<std::string>{"qm"});
    EXPECT_EQ(qdlCount(capture.text(), "Application: qm started"), 1u);
    // Silence: the link falls back, the run is aborted and the script goes once it ends.
    tickMs(QDL::CQDLUART::kIdleMs);
    EXPECT_TRUE(apps().empty());
    settle();
    EXPECT_EQ(qdlCount(capture.text(), "Application: qm terminated"), 1u) << capture.text();
    // A disconnect of an application without a script does nothing.
    ASSERT_TRUE(runOn(ownThread(),
                      [] { QDLI::CMsgQDLAppConnected::CMsgQDLAppConnectedSender().send(std::string("qm"), false); }));
    EXPECT_TRUE(apps().empty());
    ASSERT_TRUE(runOn(ownThread(), [] {}));
    EXPECT_EQ(boxes->take(), std::vector<std::string>{}) << capture.text();
}

TEST_F(QdlManagerSystem, AnApplicationScriptThatEndsAsItStartsIsNotRunAgainAndAgain)
{
    // A run over the script loader's bounds fails inside its own start; starting the next one
    // there would go on on the same stack without end.
    CMDI::CCmdFromFile::registerClass();
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    std::string loads;
    for (std::uint32_t i = 0; i <= CMDI::CScriptLoadGuard::kLimits.fileLoads; ++i) {
        loads += "<Element TYPE=\"CCmdFromFile\"><FileName>leaf.xml</FileName></Element>";
    }
    files->put("V/leaf.xml", script(""));
    files->put("V/qmscripts.zip", platest::makeZip({{"enter.xml", script(loads)}}));
    connect();
    settle();
    EXPECT_EQ(apps(), std::vector<std::string>{"qm"});
    EXPECT_EQ(qdlCount(capture.text(), "Application: qm started"), 1u);
    EXPECT_EQ(qdlCount(capture.text(), "ended as it started"), 1u) << capture.text();
}

TEST_F(QdlManagerSystem, AnApplicationWithoutItsArchiveGetsOneMessageBoxUntilItComesAgain)
{
    connect();
    tickMs(2000);
    ASSERT_TRUE(runOn(ownThread(), [] {}));
    EXPECT_EQ(boxes->take(), std::vector<std::string>{"1 Failed to load script: qmscripts.zip|enter.xml"});
    EXPECT_EQ(apps(), std::vector<std::string>{"qm"});
    // The message read from XML reaches the interpreter as the link's does.
    ASSERT_TRUE(runOn(ownThread(), [] {
        MSGI::IMessage* message = QDLI::CMsgQDLAppConnected::createMessage(false);
        ASSERT_TRUE(MGC::readAttributes(*message, "<App>\"qm\"</App><Connected>0</Connected>", "test"));
        QDLI::CMsgQDLAppConnected::CMsgQDLAppConnectedSender().send(message);
    }));
    EXPECT_TRUE(apps().empty());
}

} // namespace

namespace {

// A system whose first run mode is ProductionTest: the link is never started, so the peer's
// bytes are never read and nothing is written to it.
TEST(QdlProductionTest, EnteredBeforeTheFirstStartKeepsTheLinkStopped)
{
    FwManualTickTimerFactory ticks;
    ASSERT_TRUE(MSGI::CMyTimerFactory::install(&ticks));
    IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR);
    qdltest::ScriptedUart uart;
    IOPI::IIOPointMGR::getInstance()->registerIOPoint("uartPS2", &uart);
    symtest::Log log;
    symtest::WinThreadHolder holder;
    ASSERT_TRUE(FWK::init(0, nullptr, 10, 100, true));
    THMI::IWinThread::setInstance(&holder);
    THM::CThreadMGR::createInstance();
    SYM::CSystemMGR::createInstance();
    auto* manager = new QDL::CQDLMGR;
    manager->registerAtThreadManager();
    QDL::CQDLMGR::setInstance(manager);
    auto* master = new symtest::TestManager("Master", log);
    master->modeMaster = true;
    master->requestOnReady = false;
    master->registerAtThreadManager();
    SYM::CSystemMGR::instance()->registerSubSystem(master);
    FWK::start(true);
    std::thread waiter([] { SYM::CSystemMGR::runUntilTerminated(); });
    ASSERT_TRUE(kvdtest::waitUntil([&] { return log.contains("Master.ready"); }));
    SYM::CSystemMGR::instance()->receiveEvChangeRunMode(SYMI::eProductionTest, 0, master);
    ASSERT_TRUE(kvdtest::waitUntil([&] { return log.contains("Master.changed 4/0"); }));
    MSGI::IMsgChannel::releaseHeldMessages();

    fwtest::ThreadRunners runners;
    FwThread* thread = manager->getThread();
    for (int i = 0; i < 300; ++i) {
        ticks.tick();
        ASSERT_TRUE(runners.runOn(thread, [] {}));
    }
    std::string state;
    ASSERT_TRUE(runners.runOn(thread, [&] { state = manager->getLink()->getStateName(); }));
    EXPECT_EQ(state, "stopped");
    EXPECT_TRUE(uart.takeWrites().empty()) << "no ping";
    EXPECT_EQ(uart.waitingRead(), 0u) << "receiving never started";

    std::atomic<bool> stopping{false};
    std::thread ticker([&] {
        while (!stopping.load()) {
            ticks.tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    SYM::CSystemMGR::instance()->terminate();
    waiter.join();
    THM::CThreadMGR::deleteInstance();
    THMI::IWinThread::terminateInstance();
    FWK::end();
    stopping.store(true);
    ticker.join();
    runners.clear();
    TCSI::setTraceController(nullptr);
    IOPI::IIOPointMGR::deleteInstance();
}

} // namespace

namespace {

std::string qdlCommand(std::initializer_list<std::int32_t> fields)
{
    return pclink::encodeSignedValues(fields);
}

// The parameter controller on a port of the test (the system attaches none): it subscribes and
// reports "4 <id> <value>", cancels, requests changes and refuses unknown commands and ids.
TEST_F(QdlManagerSystem, TheControllerServesAPortWhenOneIsAttached)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    std::unique_ptr<SPDS::CInProcessPort> port;
    ASSERT_TRUE(runOn(thread, [&] {
        port = std::make_unique<SPDS::CInProcessPort>(1, manager->getController());
        manager->getController()->setPort(port.get());
    }));
    const auto sentTexts = [&] {
        settle();
        std::vector<std::string> texts;
        for (const std::string& message : port->takeSentMessages()) {
            texts.push_back(pclink::decodeString(message).value_or("<not a string>"));
        }
        return texts;
    };
    subscribe(475);
    announce(475, new PARI::CVariant(std::int32_t{42}));
    announce(588, new PARI::CVariant(std::string("abc")));
    port->pushReceived(qdlCommand({1, 475}));
    port->pushReceived(qdlCommand({1, 588}));
    EXPECT_EQ(sentTexts(), (std::vector<std::string>{"4 475 42", "4 588 abc"}));
    announce(475, new PARI::CVariant(std::int32_t{43}));
    EXPECT_EQ(sentTexts(), std::vector<std::string>{"4 475 43"});
    port->pushReceived(qdlCommand({2, 475}));
    settle();
    announce(475, new PARI::CVariant(std::int32_t{44}));
    EXPECT_TRUE(sentTexts().empty());

    port->pushReceived(qdlCommand({3, 475, 7}));
    settle();
    ASSERT_TRUE(runOn(ownThread(), [] {}));
    EXPECT_EQ(store->takeLines(), std::vector<std::string>{"475=7 "});

    // Unknown commands and ids beyond the dictionary are refused with an Error, nothing else.
    port->pushReceived(qdlCommand({4, 475}));
    port->pushReceived(qdlCommand({1, 9999}));
    port->pushReceived(qdlCommand({2, -1}));
    port->pushReceived(qdlCommand({3, 700, 1}));
    EXPECT_TRUE(sentTexts().empty());
    const std::string text = capture.text();
    EXPECT_EQ(qdlCount(text, "unknown command 4"), 1u) << text;
    EXPECT_EQ(qdlCount(text, "parameter id out of range: "), 3u) << text;
    EXPECT_TRUE(store->takeLines().empty());

    // A failed connection ends every subscription.
    port->pushReceived(qdlCommand({1, 588}));
    EXPECT_EQ(sentTexts(), std::vector<std::string>{"4 588 abc"});
    port->failConnection();
    settle();
    announce(588, new PARI::CVariant(std::string("def")));
    EXPECT_TRUE(sentTexts().empty());
    ASSERT_TRUE(runOn(thread, [&] {
        manager->getController()->setPort(nullptr);
        port.reset();
    }));
}

} // namespace
