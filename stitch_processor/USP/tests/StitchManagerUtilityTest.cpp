// The stitch manager's utility stitches over a storage device that answers on the calling thread:
// the eight typed stitches loaded by their pattern type and kept, a missing one reported at every
// load and looked for again by its getter, the failures of a load (no device, an error answer, no
// answer at all, no reader), the securing stitch of a function chain and the prepared connecting
// stitch.
#include "framework/testsupport/TraceCapture.h"
#include "parameters/PARI/CRwParamSet.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PCC/tests/PccTestSupport.h"
#include "persistence/SDDI/IDeviceMGR.h"
#include "persistence/SDDI/IDeviceNotificationCB.h"
#include "persistence/SDDI/ILogicDevice.h"
#include "persistence/SDDI/ILogicDeviceClientCB.h"
#include "stitch_processor/USP/commands/CCommandCreator.h"
#include "stitch_processor/USP/commands/CCommandList.h"
#include "stitch_processor/USP/tests/EditorTestSupport.h"
#include "stitch_processor/USP/processor/UspTrace.h"
#include "stitch_processor/USP/tests/StitchManagerTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace UtilIds = USP::ParamId;
using Manager = USP::CDov2003StitchManager;

// The pattern types behind the eight getters, in the order of the getter table in the first test.
// The type of the securing data is left out; the fixture adds it to the device on its own.
constexpr std::int32_t kAllTypes[] = {43, 48, 49, 50, 31, 39, 38, 44};

// A device named "Utility" over an in-memory catalogue whose entries carry the pattern type of
// their stitch; each request is answered within the call, as the manager's thread would, unless
// the test asks for an error answer or for none.
class FakeUtilityDevice : public SDDI::ILogicDevice {
public:
    // normal: within the call; later: from a thread of its own, as the manager's thread answers.
    enum class Answer { normal, later, error, none };

    FakeUtilityDevice() : m_root(pcctest::makeRoot("Utility")) {}
    ~FakeUtilityDevice() override
    {
        // A `later` answer may still be running here with a client pointer in hand. Joining lets
        // it finish, and destroying a std::thread that is still joinable would end the program.
        for (std::thread& thread : m_answering) {
            thread.join();
        }
    }

    // An entry of the type whose reader hands out a copy of the tree (a failing reader without).
    void add(std::int32_t type, const USP::ElementPtr& tree)
    {
        // The type is carried as a property of the entry, so a stitch can be looked up by type
        // without opening a reader. The name "T43" for type 43 matches the title that utilityTree
        // gives the stitch.
        PARI::CRwParamSet properties;
        properties.addParameter(pcctest::longProperty(UtilIds::SEW_PATTERN_TYPE, type));
        const PCC::CatalogEntryPtr entry = m_root->getFactory()->createEntry("T" + std::to_string(type), properties);
        // Kept by the address of the entry, which openCatalogEntryReader looks up again. A null
        // tree is stored as well: the entry then exists in the catalogue, but its reader fails.
        m_trees[entry.get()] = tree;
    }

    void registerObserver(SDDI::ILogicDeviceClientCB*) override {}
    void unregisterObserver(SDDI::ILogicDeviceClientCB*) override {}
    // This and the other requests that would alter the catalogue are refused within the call,
    // whatever the two Answer settings say. The client thus gets an answer at once.
    void changeCatalogEntry(const PCC::CatalogEntryPtr&, const SDDI::SharedParamSetPtr&, bool,
                            SDDI::ILogicDeviceClientCB* client) override
    {
        client->logicDeviceError();
    }
    void createCatalogEntry(const std::string&, const SDDI::SharedParamSetPtr&, const PCC::CatalogFolderPtr&,
                            SDDI::ILogicDeviceClientCB* client) override
    {
        client->logicDeviceError();
    }
    void createCatalogFolder(const std::string&, const PCC::CatalogFolderPtr&,
                             SDDI::ILogicDeviceClientCB* client) override
    {
        client->logicDeviceError();
    }
    void deleteCatalogEntry(const std::string&, const PCC::CatalogFolderPtr&,
                            SDDI::ILogicDeviceClientCB* client) override
    {
        client->logicDeviceError();
    }
    void deleteCatalogFolder(const std::string&, const PCC::CatalogFolderPtr&,
                             SDDI::ILogicDeviceClientCB* client) override
    {
        client->logicDeviceError();
    }
    float getFreeDiskSpace() override { return 0.0F; }
    const std::string& getName() const override { return m_name; }
    float getTotalDiskSpace() override { return 0.0F; }
    void makeUniqueEntryName(const PCC::CatalogFolderPtr&, SDDI::ILogicDeviceClientCB* client) override
    {
        client->logicDeviceError();
    }
    void openCatalog(SDDI::ILogicDeviceClientCB* client) override
    {
        // Counted before the answer is chosen, so a refused or unanswered request counts too. The
        // folder pointer is copied into the lambda so that an answering thread need not read the
        // member.
        ++catalogRequests;
        answer(catalogAnswer, client, [client, root = m_root] { client->logicDeviceReceiveFolder(root); });
    }
    // The parameter set is ignored: the client gets the same whole folder, and the request goes
    // into the same counter.
    void openCatalogPF(const PARI::IParameterSet&, SDDI::ILogicDeviceClientCB* client) override { openCatalog(client); }
    void openCatalogEntryReader(const PCC::CatalogEntryPtr& entry, SDDI::ILogicDeviceClientCB* client) override
    {
        // An entry unknown to this device is treated like one stored without a tree. In both cases
        // the client still receives a reader, and the failure shows only when the reader is asked
        // to read.
        const auto found = m_trees.find(entry.get());
        const USP::ElementPtr tree = found == m_trees.end() ? USP::ElementPtr() : found->second;
        // Made here: the tree's elements belong to the caller's thread; only the reader travels.
        const USPI::CatalogReaderPtr reader = tree.isNull() ? stmtest::failingReader() : stmtest::readerOf(tree, 9);
        answer(readerAnswer, client, [client, reader] { client->logicDeviceReceiveReader(reader); });
    }
    void openCatalogEntryWriter(const PCC::CatalogEntryPtr&, SDDI::ILogicDeviceClientCB* client) override
    {
        client->logicDeviceError();
    }

    // Both settings are read at the moment of a request, so a test has to set them before the load
    // it wants to influence. They are separate so that a load can pass the catalogue step and fail
    // at the reader step.
    Answer catalogAnswer = Answer::normal;
    Answer readerAnswer = Answer::normal;
    int catalogRequests = 0;

private:
    // The one place that decides how a request is answered. `normal` runs the callable here,
    // `later` runs a copy of it on a new thread, `error` calls the client's error method instead.
    // For `none` no branch matches and nothing is called, so the client has to end its wait by
    // itself.
    template <class Normal>
    void answer(Answer kind, SDDI::ILogicDeviceClientCB* client, Normal normal)
    {
        if (kind == Answer::normal) {
            normal();
        } else if (kind == Answer::later) {
            // The thread starts at once and may call the client before this method has returned.
            // It holds its own copy of the callable, because the parameter is gone after the
            // return.
            m_answering.emplace_back(normal);
        } else if (kind == Answer::error) {
            client->logicDeviceError();
        }
    }

    // One thread for each `later` answer. Finished threads stay here too, until the destructor
    // joins them; only the requesting thread changes the vector.
    std::vector<std::thread> m_answering;

    // A member because getName returns a reference to it.
    std::string m_name = "Utility";
    PCC::CatalogFolderPtr m_root;
    std::map<const PCC::CCatalogEntry*, USP::ElementPtr> m_trees;
};

// Hands out the one device by its name, within the call; null for any other name.
class FakeDeviceManager : public SDDI::IDeviceMGR {
public:
    // The device is borrowed: deleting this manager leaves it alone, so the device has to be alive
    // for every load that goes through the manager.
    explicit FakeDeviceManager(SDDI::ILogicDevice* device) : m_device(device) {}

    std::uint32_t getDefaultPriority() const override { return 0; }
    void getDeviceByName(const char* name, SDDI::IDeviceNotificationCB* callback) override
    {
        // The comparison is by content, as m_device->getName() is a std::string. The callback is
        // called for an unknown name as well, with null, so that the asking side learns the
        // outcome instead of waiting.
        callback->deviceNotificationReceiveDevice(m_device != nullptr && m_device->getName() == name ? m_device
                                                                                                     : nullptr);
    }
    void getKnownDevices(SDDI::IDeviceNotificationCB*) override {}
    void registerDevice(SDDI::ILogicDeviceProvider*) override {}
    void registerNotificationCB(SDDI::IDeviceNotificationCB*) override {}
    void unregisterDevice(SDDI::ILogicDeviceProvider*) override {}
    void unregisterNotificationCB(SDDI::IDeviceNotificationCB*) override {}

private:
    SDDI::ILogicDevice* m_device;
};

// A stitch titled after its type: one pattern of one segment of three actions with a repeat count
// of 2 (two commands a repeat when compiled), and a SEW_BREAK_AT_END unless `withBreak` is false.
USP::ElementPtr utilityTree(std::int32_t type, bool withBreak = true)
{
    // patternsTitled names the segment after the pattern, so type 38 gives the pattern "T38" with
    // the segment "T38S0". The function chain test looks for that segment title in the trace.
    const std::string title = "T" + std::to_string(type);
    const USP::ElementPtr tree = stmtest::patternsTitled({title});
    // The stored count of 2 compiles to 4 commands. It differs from the amount 1 that a function
    // chain uses by default, so an override to 1 is visible.
    usptest::setProperty(*usptest::elementAt(tree, 0, 0), UtilIds::SEW_SEGMENT_REPEAT_COUNT, std::int32_t{2});
    if (withBreak) {
        // What matters is that the property exists: a function chain changes a break that is there
        // and has to add one where it is missing. The value 0 is what an untouched stitch shows.
        usptest::setProperty(*usptest::elementAt(tree, 0), UtilIds::SEW_BREAK_AT_END, std::int32_t{0});
    }
    return tree;
}

std::string firstChildTitleOf(const USP::ElementPtr& element)
{
    // A missing stitch then fails the title comparison with a readable "null" instead of being
    // dereferenced. A stitch that is not null must have at least one pattern.
    if (element.isNull()) {
        return "null";
    }
    std::string title;
    element->getChild(0)->getTitle(title);
    return title;
}

std::int32_t utilityTempLong(const PARI::ParameterPtr& parameter)
{
    // Reads TEMP with fall-through, so a stored value shows as long as no temporary one covers it.
    // The answer -1 stands for a missing parameter or value and cannot be mixed up with the values
    // used here, none of which is negative.
    return parameter.isNull() || !PARI::CParameter::hasValue(parameter, 2, true)
               ? -1
               : parameter->getValue(2, true)->getLong();
}

void publishLong(std::uint16_t id, std::int32_t value)
{
    usptest::publishParameter(id, PARI::VariantPtr(new PARI::CVariant(value)));
}

std::size_t occurrences(const std::string& text, const std::string& what)
{
    std::size_t count = 0;
    // The search goes on one character behind the last hit, so overlapping hits count as well:
    // "aa" is found twice in "aaa".
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++count;
    }
    return count;
}

// The base class creates the stitch manager before the device manager is set, which is enough
// because the device is asked only when a test loads something. On the way out the device manager
// goes first, then the device with its threads, and the stitch manager last.
class UtilityStitches : public stmtest::StitchManagerFixture {
protected:
    UtilityStitches()
    {
        SDDI::IDeviceMGR::setInstance(new FakeDeviceManager(&device));
        // No exception manager here: a missing stitch is traced at Error with its text.
        for (std::int32_t type : kAllTypes) {
            device.add(type, utilityTree(type));
        }
        // Added apart from the eight, so that loadSecuringStitchData finds its stitch while the
        // getters' load can be shown not to fetch it.
        device.add(Manager::kSecuringData, utilityTree(Manager::kSecuringData));
    }
    ~UtilityStitches() override
    {
        SDDI::IDeviceMGR::deleteInstance();
        // The wait is static and outlives the test. Without this line the short wait of the
        // failure test would also apply to later tests, where a slow answer from another thread
        // could then be missed.
        Manager::setDeviceAnswerWait(10000);
    }

    // The compiled stitch is held by the command creator, not by the stitch manager, so this shows
    // what the last compilation left there, whichever method started it.
    static std::size_t securingCommands() { return USP::CCommandCreator::getSecuringData().size(); }

    FakeUtilityDevice device;
};

TEST_F(UtilityStitches, TheFirstGetterLoadsAllEightByTypeAndLaterGettersKeepThem)
{
    struct Case {
        const char* title;
        USP::ElementPtr (*get)(Manager&);
    };
    // The titles tell the types apart: a getter that returned the stitch of another type would
    // show the wrong number. The lambdas capture nothing and therefore convert to plain function
    // pointers.
    const Case cases[] = {
        {"T43", [](Manager& m) { return m.getTieUpStitchRegular(); }},
        {"T48", [](Manager& m) { return m.getTieUpStitchStepStitch(); }},
        {"T49", [](Manager& m) { return m.getTieUpStitchDecorativeStitch(); }},
        {"T50", [](Manager& m) { return m.getTieUpStitchButtonhole(); }},
        {"T31", [](Manager& m) { return m.getSecuringStitch(); }},
        {"T39", [](Manager& m) { return m.getSecuringStitchInLineStyle(); }},
        {"T38", [](Manager& m) { return m.getSecuringStitchOnPositionStyle(); }},
        {"T44", [](Manager& m) { return m.getConnectingStitch(); }},
    };
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(firstChildTitleOf(c.get(*manager)), c.title);
    }
    // One catalogue request for each type. The next test shows that a single getter already causes
    // all 8, so the other seven getters here add none.
    EXPECT_EQ(device.catalogRequests, 8) << "one load of the eight, none for the later getters";
    EXPECT_EQ(trace.text().find("not found"), std::string::npos) << trace.text();
    // The device does hold an entry of this type, so null means that the load of the eight leaves
    // it out, not that it could not be found.
    EXPECT_TRUE(manager->getSecuringData().isNull()) << "never filled";
}

TEST_F(UtilityStitches, AMissingStitchIsReportedAtEveryLoadAndItsGetterLoadsAllAgain)
{
    FakeUtilityDevice sparse;
    for (std::int32_t type : kAllTypes) {
        if (type != Manager::kTieUpStitchesButtonhole) {
            sparse.add(type, utilityTree(type));
        }
    }
    // The old device manager is deleted before the new one is set, as it was made with new by the
    // fixture. From here on each load goes to the local device.
    SDDI::IDeviceMGR::deleteInstance();
    SDDI::IDeviceMGR::setInstance(new FakeDeviceManager(&sparse));
    const std::string buttonhole =
        "Tie Up Stitch PARI::Csew_pattern_type::TIE_UP_STITCHES_BUTTONHOLE not found - basic securing will be used "
        "instead";
    // One capture spans the whole test, so the count of reports adds up: 1 after the first load
    // and 2 after the second.
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    EXPECT_TRUE(manager->getTieUpStitchButtonhole().isNull());
    EXPECT_EQ(sparse.catalogRequests, 8);
    EXPECT_EQ(occurrences(trace.text(), buttonhole), 1u);
    EXPECT_EQ(firstChildTitleOf(manager->getTieUpStitchRegular()), "T43") << "the others are kept";
    // Still 8: the failed buttonhole stitch does not make the getters of the stitches that were
    // found load again.
    EXPECT_EQ(sparse.catalogRequests, 8);
    EXPECT_TRUE(manager->getTieUpStitchButtonhole().isNull());
    // A getter that finds nothing kept starts the full load and not just its own type, hence 8 + 8
    // = 16 requests.
    EXPECT_EQ(sparse.catalogRequests, 16);
    EXPECT_EQ(occurrences(trace.text(), buttonhole), 2u);
}

TEST_F(UtilityStitches, AMissingConnectingStitchIsReportedOnlyWhenConnectingStitchesAreInUse)
{
    FakeUtilityDevice sparse;
    // Only type 43 is there, so the connecting stitch and the securing stitch are both missing in
    // each round, and the user's answer is the only difference between the rounds.
    sparse.add(Manager::kTieUpStitchesRegular, utilityTree(Manager::kTieUpStitchesRegular));
    SDDI::IDeviceMGR::deleteInstance();
    SDDI::IDeviceMGR::setInstance(new FakeDeviceManager(&sparse));
    const std::string connecting = "PARI::Csew_pattern_type::CONNECTING_STITCH not found";
    for (bool used : {false, true}) {
        SCOPED_TRACE(used);
        user.connectingStitches = used;
        // A new capture for each round, so that the reports of the first are not counted in the
        // second.
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        manager->loadSecuringAndTieUpStitches();
        EXPECT_EQ(occurrences(trace.text(), connecting), used ? 1u : 0u);
        // Reported in both rounds, which proves that the load ran even when the connecting stitch
        // is not mentioned. The text right behind SECURING keeps longer type names that begin the
        // same way from matching.
        EXPECT_EQ(occurrences(trace.text(), "PARI::Csew_pattern_type::SECURING not found"), 1u);
    }
}

// The answers come from another thread, as the storage-device manager's: the load waits for each.
TEST_F(UtilityStitches, AnswersFromAnotherThreadAreAwaited)
{
    // Both steps are delayed, since a load needs two answers one after the other: first the
    // catalogue folder, then the reader of the entry found in it.
    device.catalogAnswer = FakeUtilityDevice::Answer::later;
    device.readerAnswer = FakeUtilityDevice::Answer::later;
    for (std::int32_t type : kAllTypes) {
        SCOPED_TRACE(type);
        EXPECT_EQ(firstChildTitleOf(manager->loadUtilityStitch("Utility", type)), "T" + std::to_string(type));
    }
}

TEST_F(UtilityStitches, AFailedLoadReportsWhyAndNeverWaitsForEver)
{
    struct Case {
        const char* what;
        const char* deviceName;
        FakeUtilityDevice::Answer catalog;
        FakeUtilityDevice::Answer reader;
        bool withTree;
        const char* report;
        // True only for the two error answers. An answer that never comes gives the same report to
        // the user but leaves no failed operation in the trace.
        bool errorTraced;
    };
    using Answer = FakeUtilityDevice::Answer;
    // The report names the step that failed: the device, the catalogue root or the stitch itself.
    // A refused reader, a reader that never comes and a reader that cannot read all end in the
    // same "Securing Stitch not found".
    const Case cases[] = {
        {"unknown device", "Nowhere", Answer::normal, Answer::normal, true,
         "Loading Utility Stitch: Unknown Device - basic securing will be used instead", false},
        {"catalogue refused", "Utility", Answer::error, Answer::normal, true,
         "Loading Utility Stitch: No Catalog-Root - basic securing will be used instead", true},
        {"catalogue never answered", "Utility", Answer::none, Answer::normal, true,
         "Loading Utility Stitch: No Catalog-Root - basic securing will be used instead", false},
        {"reader refused", "Utility", Answer::normal, Answer::error, true,
         "Securing Stitch not found - basic securing will be used instead", true},
        {"reader never answered", "Utility", Answer::normal, Answer::none, true,
         "Securing Stitch not found - basic securing will be used instead", false},
        {"stitch unreadable", "Utility", Answer::normal, Answer::normal, false,
         "Securing Stitch not found - basic securing will be used instead", false},
    };
    // The bound of a wait for an answer that never comes, short for the test.
    Manager::setDeviceAnswerWait(50);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new device for each case, because its entries and its answer settings would otherwise
        // carry over into the next one.
        FakeUtilityDevice failing;
        failing.add(Manager::kSecuring, c.withTree ? utilityTree(Manager::kSecuring) : USP::ElementPtr());
        failing.catalogAnswer = c.catalog;
        failing.readerAnswer = c.reader;
        SDDI::IDeviceMGR::deleteInstance();
        SDDI::IDeviceMGR::setInstance(new FakeDeviceManager(&failing));
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        EXPECT_TRUE(manager->loadUtilityStitch(c.deviceName, Manager::kSecuring).isNull());
        EXPECT_EQ(occurrences(trace.text(), c.report), 1u) << trace.text();
        // Compares two truth values, so the error line is required where it is expected and
        // forbidden everywhere else.
        EXPECT_EQ(trace.text().find("USP/Error/Default> catalog operation failed") != std::string::npos, c.errorTraced)
            << trace.text();
    }
    // A type that no entry has is empty without a report.
    SDDI::IDeviceMGR::deleteInstance();
    // Back to the fixture's device, as the device of the last case ended with the loop. Its
    // catalogue is delivered normally but has no entry of type 77, so nothing has failed and
    // nothing is reported.
    SDDI::IDeviceMGR::setInstance(new FakeDeviceManager(&device));
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    EXPECT_TRUE(manager->loadUtilityStitch("Utility", 77).isNull());
    EXPECT_EQ(trace.text().find("basic securing"), std::string::npos) << trace.text();
}

TEST_F(UtilityStitches, TheSecuringDataAndTheSecuringStitchAreCompiledForTheProcessor)
{
    manager->loadSecuringStitchData();
    EXPECT_EQ(securingCommands(), 4u) << "type 37: two commands a repeat, two repeats";
    // Changes the kept stitch itself, from 2 to 3 repeats. The compilation below then gives 2 * 3
    // = 6 commands; a fresh load from the device would give 4 again.
    usptest::setProperty(*usptest::elementAt(manager->getSecuringStitch(), 0, 0), UtilIds::SEW_SEGMENT_REPEAT_COUNT,
                         std::int32_t{3});
    manager->loadSecuringStitch();
    EXPECT_EQ(securingCommands(), 6u) << "type 31 as kept";
}

TEST_F(UtilityStitches, AFunctionChainSecuresWithTheStyleAndAmountOfItsMode)
{
    struct Case {
        const char* what;
        std::vector<std::pair<std::uint16_t, std::int32_t>> delivered;
        std::int32_t styleType;
        std::int32_t repeats;
        std::int32_t breakAtEnd; // -1: left without a value
    };
    // No mode, mode 0 and mode 4 secure with type 38, mode 5 with type 39. Without an amount the
    // repeat count is 1. In modes 4 and 5 a temporary break of 0 gives 3 and one of 1 gives 2, as
    // if subtracted from 3, while 7 gives 0 and not a negative number. In mode 0 the break is 1
    // although the temporary one is 0.
    const Case cases[] = {
        {"no mode: on position, amount 1", {}, 38, 1, -1},
        {"mode 0 with a temporary break: fixed break 1",
         {{UtilIds::SEW_SECURING_STITCH_MODE, 0}, {UtilIds::SEW_TEMPORARY_BREAK_AT_END_AFTER_SECURING_STITCH, 0}},
         38,
         1,
         1},
        {"mode 4, on-position amount 3",
         {{UtilIds::SEW_SECURING_STITCH_MODE, 4}, {UtilIds::SEW_SECURING_STITCH_ON_POSITION_AMOUNT, 3}},
         38,
         3,
         -1},
        {"mode 5, temporary break 0: break 3",
         {{UtilIds::SEW_SECURING_STITCH_MODE, 5},
          {UtilIds::SEW_SECURING_STITCH_IN_LINE_AMOUNT, 2},
          {UtilIds::SEW_TEMPORARY_BREAK_AT_END_AFTER_SECURING_STITCH, 0}},
         39,
         2,
         3},
        {"mode 5, temporary break 1: break 2",
         {{UtilIds::SEW_SECURING_STITCH_MODE, 5}, {UtilIds::SEW_TEMPORARY_BREAK_AT_END_AFTER_SECURING_STITCH, 1}},
         39,
         1,
         2},
        {"mode 4, temporary break 7: break 0",
         {{UtilIds::SEW_SECURING_STITCH_MODE, 4}, {UtilIds::SEW_TEMPORARY_BREAK_AT_END_AFTER_SECURING_STITCH, 7}},
         38,
         1,
         0},
    };
    // The trace level is global and stays raised for all cases, so that the segment title checked
    // at the end of each can appear. It has to be reset after the loop, or later tests would trace
    // at this level too.
    USP::g_trace.setLevel(TCSI::kTraceInfo);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case in a clean state: the stitches as stored, no value delivered.
        for (std::int32_t type : {38, 39}) {
            // The override writes into the kept stitch, so without a new tree a case would start
            // with the repeat count and break of the one before.
            manager->setUtilityPattern(type, utilityTree(type));
        }
        for (std::uint16_t id :
             {UtilIds::SEW_SECURING_STITCH_MODE, UtilIds::SEW_SECURING_STITCH_ON_POSITION_AMOUNT,
              UtilIds::SEW_SECURING_STITCH_IN_LINE_AMOUNT, UtilIds::SEW_TEMPORARY_BREAK_AT_END_AFTER_SECURING_STITCH}) {
            // A published value stays in force until it is replaced. Without this step the
            // temporary break 0 of the second case would still be there in the third, which
            // expects the stored break.
            usptest::publishParameter(id, PARI::VariantPtr());
        }
        for (const auto& [id, value] : c.delivered) {
            publishLong(id, value);
        }
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        manager->overrideSecuringStitchDataForFunctionChain();
        // Fetched after the override through the ordinary getter, so the checks below see what was
        // written into the kept stitch.
        const USP::ElementPtr style =
            c.styleType == 38 ? manager->getSecuringStitchOnPositionStyle() : manager->getSecuringStitchInLineStyle();
        EXPECT_EQ(utilityTempLong(usptest::elementAt(style, 0, 0)->getProperty(UtilIds::SEW_SEGMENT_REPEAT_COUNT)),
                  c.repeats);
        const PARI::ParameterPtr breakAtEnd = usptest::elementAt(style, 0)->getProperty(UtilIds::SEW_BREAK_AT_END);
        if (c.breakAtEnd >= 0) {
            EXPECT_EQ(utilityTempLong(breakAtEnd), c.breakAtEnd);
        } else {
            // No temporary break was delivered, so the 0 that utilityTree stored must show through
            // unchanged.
            EXPECT_EQ(utilityTempLong(breakAtEnd), 0) << "the stored value";
        }
        // Each repeat of the segment gives two commands: an amount of 3 compiles to 6, the default
        // amount of 1 to 2.
        EXPECT_EQ(securingCommands(), static_cast<std::size_t>(2 * c.repeats)) << "compiled with the amount";
        EXPECT_NE(trace.text().find("pSegment->getTitle() = T" + std::to_string(c.styleType) + "S0"), std::string::npos)
            << trace.text();
    }
    USP::g_trace.resetLevel();
}

TEST_F(UtilityStitches, AFunctionChainStitchWithoutABreakGetsOneAndAModeWithoutStyleKeepsTheSecuringData)
{
    manager->setUtilityPattern(Manager::kSecuringOnPositionStyle, utilityTree(38, false));
    publishLong(UtilIds::SEW_SECURING_STITCH_MODE, 4);
    publishLong(UtilIds::SEW_TEMPORARY_BREAK_AT_END_AFTER_SECURING_STITCH, 2);
    manager->overrideSecuringStitchDataForFunctionChain();
    // The temporary break 2 becomes 1, by the same rule as in the table above. The stitch had no
    // such property before, so finding a value here shows that the override added it.
    EXPECT_EQ(
        utilityTempLong(
            usptest::elementAt(manager->getSecuringStitchOnPositionStyle(), 0)->getProperty(UtilIds::SEW_BREAK_AT_END)),
        1);
    // Taken after a successful override, so that the comparison at the end starts from a compiled
    // stitch.
    const std::size_t before = securingCommands();

    // Mode 2 has no securing style. The override only warns and leaves the compiled commands of
    // the previous call in place.
    publishLong(UtilIds::SEW_SECURING_STITCH_MODE, 2);
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    manager->overrideSecuringStitchDataForFunctionChain();
    EXPECT_NE(trace.text().find("USP/Warning/Master> Could not load securing stitch for function chain ---> regular "
                                "securing stitch will be used instead"),
              std::string::npos)
        << trace.text();
    EXPECT_EQ(securingCommands(), before);
}

TEST_F(UtilityStitches, ThePreparedConnectingStitchIsACopyOfItsPatternWithoutOffsets)
{
    // Unlike the getters of the eight stitches, this method does not start a load when nothing is
    // kept. The request counter below confirms it.
    EXPECT_TRUE(manager->getPreparedConnectingStitch().isNull()) << "nothing loaded, nothing loads it";
    EXPECT_EQ(device.catalogRequests, 0);

    const USP::ElementPtr stored = utilityTree(Manager::kConnectingStitch);
    const USP::ElementPtr pattern = usptest::elementAt(stored, 0);
    // The stored pattern gets two of the four offsets and a counter amount, so the copy has
    // something to lose. The other two offsets stay absent, which the copy has to cope with as
    // well.
    usptest::setProperty(*pattern, UtilIds::SEW_CHANGE_PATTERN_OFFSET_Y, std::int32_t{300});
    usptest::setProperty(*pattern, UtilIds::SEW_CHANGE_PATTERN_OFFSET_BALANCE_X, std::int32_t{2});
    usptest::setProperty(*usptest::elementAt(stored, 0, 0), UtilIds::SEW_MM_COUNTER_AMOUNT, 12.5f);
    manager->setUtilityPattern(Manager::kConnectingStitch, stored);

    const USP::ElementPtr copy = manager->getPreparedConnectingStitch();
    ASSERT_FALSE(copy.isNull());
    EXPECT_NE(copy.get(), pattern.get());
    // The copy is detached from the stored combination; a parent left over would tie it to a tree
    // it does not belong to.
    EXPECT_EQ(copy->getParent(), nullptr) << "ready to be inserted";
    for (std::uint16_t id :
         {UtilIds::SEW_CHANGE_PATTERN_OFFSET_X, UtilIds::SEW_CHANGE_PATTERN_OFFSET_Y,
          UtilIds::SEW_CHANGE_PATTERN_OFFSET_BALANCE_X, UtilIds::SEW_CHANGE_PATTERN_OFFSET_BALANCE_Y}) {
        EXPECT_FALSE(copy->hasProperty(id)) << id;
    }
    ASSERT_TRUE(copy->hasProperty(UtilIds::SEW_MAX_SPEED));
    // The largest value of a signed 32-bit integer. utilityTree sets no maximum speed, so the
    // property can only come from the preparation.
    EXPECT_EQ(copy->getProperty(UtilIds::SEW_MAX_SPEED)->getValue(0, false)->getLong(), 2147483647);
    const PARI::ParameterPtr amount = copy->getChild(0)->getProperty(UtilIds::SEW_MM_COUNTER_AMOUNT);
    ASSERT_FALSE(amount.isNull());
    // Read without fall-through, so the 0 has to be in the temporary value itself; the stored 12.5
    // cannot stand in for it.
    EXPECT_EQ(amount->getValue(2, false)->getFloat(), 0.0f);
    EXPECT_TRUE(pattern->hasProperty(UtilIds::SEW_CHANGE_PATTERN_OFFSET_Y)) << "the kept stitch is untouched";
    // Read with fall-through on purpose: a temporary 0 written into the kept stitch by mistake
    // would cover the 12.5 and be noticed.
    EXPECT_EQ(pattern->getChild(0)->getProperty(UtilIds::SEW_MM_COUNTER_AMOUNT)->getValue(2, true)->getFloat(), 12.5f);
}

} // namespace
