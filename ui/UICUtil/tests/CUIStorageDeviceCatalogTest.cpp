// The storage-device catalog against a logic device that answers only when the test says so: the
// list with its placeholders, filters, sorting and selection, the operations and their failures,
// the change time-out in machine time, the loss of the device during each operation, and the
// device callbacks.
#include "ui/UICUtil/UICUtilEvents.h"
#include "ui/UICUtil/catalog/CUISDCallbacks.h"
#include "ui/UICUtil/catalog/CUIStorageDeviceCatalogModels.h"
#include "ui/UICUtil/tests/UicUtilCatalogSupport.h"

#include "framework/BTI/CByteArray.h"
#include "framework/MMU/CUntypedMemPool.h"
#include "framework/statecharts/FwManualTickTimerFactory.h"
#include "framework/statecharts/FwTickTimer.h"
#include "framework/testsupport/TraceCapture.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PCC/tests/PccTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using UICUtil::CUIStorageDeviceCatalog;
using Lines = std::vector<std::string>;

// The two forms differ only in the value: with false the parameter carries the thumbnail id but
// nothing set, which the tests use for a node that has the property and no picture. A node without
// the parameter is a third case, "c" in the fixture's tree.
PARI::ParameterPtr sdcThumbnail(bool withValue)
{
    PARI::ParameterPtr parameter(new PARI::CParameter(CUIStorageDeviceCatalog::kPropertyThumbnail));
    if (withValue) {
        auto bytes = std::make_unique<BTI::CByteArray>();
        // The three bytes are mere content; the tests look at whether a value is there, not at
        // what it holds. The array is not deleted here after being handed to attach with its
        // length.
        bytes->attach(new std::uint8_t[3]{1, 2, 3}, 3);
        parameter->setTempValue(PARI::VariantPtr(new PARI::CVariant(std::move(bytes))));
    }
    return parameter;
}

// A catalog over the fake device, which it received as the device asked for, with this tree:
// root "Fake" with the entries "b" (index 2, thumbnail), "a" (index 1, thumbnail without value),
// "c" (index 3) and the folder "sub" holding the entry "deep".
class SdcFakeCatalog : public uicutiltest::CatalogFixture {
protected:
    void SetUp() override
    {
        // The hand-driven tick factory goes in before the base fixture sets up, so that timers
        // made from then on follow the ticks that elapse() gives and not the real clock.
        ASSERT_TRUE(FwTickTimerFactoryHook::install(&ticks));
        CatalogFixture::SetUp();
        root = pcctest::makeRoot("Fake");
        auto& factory = pcctest::factoryOf(root);
        // The creation order b, a, c is the order of the unsorted list and differs from both the
        // alphabet and the node index, so a sort shows in the result. It also fixes the positions
        // in the vector: entries[0] is "b", entries[1] is "a" and entries[2] is "c".
        for (const auto& [name, index] : std::vector<std::pair<std::string, int>>{{"b", 2}, {"a", 1}, {"c", 3}}) {
            PCC::CatalogEntryPtr entry = factory.createEntry(name);
            entry->setProperty(pcctest::longProperty(CUIStorageDeviceCatalog::kPropertyNodeIndex, index));
            entries.push_back(entry);
        }
        // "c" gets no thumbnail property at all, so the filter tests can tell a missing property
        // from one without a value.
        entries[0]->setProperty(sdcThumbnail(true));
        entries[1]->setProperty(sdcThumbnail(false));
        // The folder has no node index. Created last, it is row 3 of the unsorted list, a number
        // several tests rely on.
        sub = factory.createFolder("sub");
        pcctest::factoryOf(sub).createEntry("deep");
    }
    void TearDown() override
    {
        // The base goes down first, while the fixture still holds its references to the tree; the
        // nodes are let go only afterwards.
        CatalogFixture::TearDown();
        entries.clear();
        sub = nullptr;
        root = nullptr;
    }
    // Up, open the device by name with the selection, hand the fake device over and answer the
    // catalog request with the root; the journals start empty.
    void openFake(const PARI::ParameterConstPtr& selection = PARI::ParameterConstPtr(), bool notify = false)
    {
        bringCatalogUp();
        ASSERT_TRUE(onUi([&] { catalog->openDevice("Fake", selection, notify); }));
        ASSERT_TRUE(settle());
        // No device manager takes part here: the test plays its role and passes the fake in after
        // the request for the device has been handled.
        catalog->receiveDevice(&device);
        ASSERT_TRUE(settle());
        // Taking the journal checks the order of the two calls and empties it as well, so a test
        // that follows sees only what it caused itself. The request for the catalog must have gone
        // out before the next line can answer it.
        ASSERT_EQ(device.journal.take(), (Lines{"register", "openCatalog"}));
        device.client()->logicDeviceReceiveFolder(root);
        ASSERT_EQ(state(), "idleCatalog");
        // The client's journal is not taken here. The tests about opening read its "shown null"
        // and "shown Fake" lines, while those that look at later answers take the journal first.
        exceptions.journal.take();
    }
    // Machine time in whole ticks, each handled on the UI thread.
    void elapse(std::uint32_t ms)
    {
        // The division drops a remainder: with a tick of 10 ms, 9990 gives 999 ticks, and a time
        // shorter than one tick gives none. Settling after each tick lets the UI thread handle a
        // time-out before the next tick comes.
        const std::uint32_t tickMs = ticks.getTickMs();
        // Guards the division below against a tick length of zero.
        ASSERT_GT(tickMs, 0u);
        for (std::uint32_t t = 0; t < ms / tickMs; ++t) {
            ticks.tick();
            ASSERT_TRUE(settle());
        }
    }
    PCC::CatalogEntryPtr entry(const std::string& name)
    {
        // Searches the fixture's own vector and not the catalog, so "a" is still found after the
        // catalog has taken it out of its list. "deep" and entries created later by a test are not
        // in the vector and give a null pointer.
        for (const PCC::CatalogEntryPtr& candidate : entries) {
            if (candidate->getNodeName() == name) return candidate;
        }
        return PCC::CatalogEntryPtr();
    }

    FwManualTickTimerFactory ticks;
    // The name is the same one that openFake() asks for and that the root folder bears, hence "in
    // Fake" in the journal lines.
    uicutiltest::CatalogFakeDevice device{"Fake"};
    PCC::CatalogFolderPtr root;
    PCC::CatalogFolderPtr sub;
    std::vector<PCC::CatalogEntryPtr> entries;
};

TEST(SdcEvents, EachEventHasItsOwnIdAndMatchesItInTheLow16Bits)
{
    // The order of this list is the order of the ids, from 13001 for the first to 13031 for the
    // last. An event put in between would shift the ids after it and fail the loop below.
    const std::vector<std::int32_t> ids = {UICUtil::evUICUtilInitialize::kId,
                                           UICUtil::evUICUtilDeinitialize::kId,
                                           UICUtil::evUICUtilTerminate::kId,
                                           UICUtil::evUICUtilSDAcquire::kId,
                                           UICUtil::evUICUtilSDReceiveDevice::kId,
                                           UICUtil::evUICUtilDevicePassivated::kId,
                                           UICUtil::evUICUtilDeviceActivated::kId,
                                           UICUtil::evUICUtilPCCReceiveFolder::kId,
                                           UICUtil::evUICUtilSDOpenCatalogEntryReader::kId,
                                           UICUtil::evUICUtilSDReceiveReader::kId,
                                           UICUtil::evUICUtilPCCOpenFolder::kId,
                                           UICUtil::evUICUtilMIEValueChanged::kId,
                                           UICUtil::evUICUtilPCCCatalogChanged::kId,
                                           UICUtil::evUICUtilSDCreateCatalogEntry::kId,
                                           UICUtil::evUICUtilSDError::kId,
                                           UICUtil::evUICUtilPCCReceiveEntry::kId,
                                           UICUtil::evUICUtilSDOpenCatalogEntryWriter::kId,
                                           UICUtil::evUICUtilSDReceiveWriter::kId,
                                           UICUtil::evUICUtilSDDeleteCatalogEntry::kId,
                                           UICUtil::evUICUtilSDSuccess::kId,
                                           UICUtil::evUICUtilSDChangeCatalogEntry::kId,
                                           UICUtil::evUICUtilSDReceiveEntryName::kId,
                                           UICUtil::evUICUtilSDMakeUniqueEntryName::kId,
                                           UICUtil::evUICUtilSDOverwriteCatalogEntry::kId,
                                           UICUtil::evUICUtilSDDeleteAllCatalogEntries::kId,
                                           UICUtil::evUICUtilFinished::kId,
                                           UICUtil::evUICUtilSDEmptyAllCatalogEntries::kId,
                                           UICUtil::evUICUtilTestSoundOn::kId,
                                           UICUtil::evUICUtilTestSoundOff::kId,
                                           UICUtil::evUICUtilMessageBoxShow::kId,
                                           UICUtil::evUICUtilSDDeleteAllCatalogEntriesRecursively::kId};
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(ids[i], 13001 + static_cast<std::int32_t>(i));
    }
    UICUtil::evUICUtilSDDeleteCatalogEntry deletion("Rose.exp");
    // 0x10000 + 13019 has a bit set above the low 16, and those low bits are the deletion's own
    // id, so it matches. The neighbouring id 13020 must not.
    EXPECT_TRUE(deletion.isTypeOf(0x10000 + 13019));
    EXPECT_FALSE(deletion.isTypeOf(13020));
    EXPECT_EQ(deletion.getName(), "Rose.exp");
}

// The pool's ring runs on the operating-system services of a running framework.
class SdcKnobEvents : public uicutiltest::ModelFixture {};

TEST_F(SdcKnobEvents, TheKnobsValueChangesAreCountedInTheirOwnPoolOfThirty)
{
    MMU::CUntypedMemPool& pool = UICUtil::evUICUtilMIEValueChanged::getPool();
    EXPECT_STREQ(pool.getName(), "evUICUtilMIEValueChanged");
    // The count is compared with its value at the start, since events made elsewhere may still be
    // alive in the same pool.
    const std::uint32_t before = pool.getUsedCount();
    std::vector<std::unique_ptr<UICUtil::evUICUtilMIEValueChanged>> alive;
    for (int i = 0; i < 10; ++i) {
        // The values run from -5 to 4, so the third event, alive[2], holds 2 - 5 = -3.
        alive.emplace_back(new UICUtil::evUICUtilMIEValueChanged(i - 5));
    }
    // The encoder makes no more while ten are alive: it reads this count.
    EXPECT_EQ(pool.getUsedCount(), before + 10);
    EXPECT_EQ(alive[2]->getValue(), -3);
    // Dropping the owning pointer deletes the event, and the count must fall at once from ten
    // above the start to nine.
    alive.pop_back();
    EXPECT_EQ(pool.getUsedCount(), before + 9);
}

TEST_F(SdcFakeCatalog, ThePlaceholdersHeadAndEndTheListAndCountAsEntries)
{
    openFake();
    // Created in the root after the opening, which is why "empty" is the last row when the root is
    // listed again below.
    const PCC::CatalogFolderPtr empty = pcctest::factoryOf(root).createFolder("empty");
    ASSERT_TRUE(onUi([&] { catalog->openFolder(empty); }));
    EXPECT_EQ(listed(), Lines{});
    ASSERT_TRUE(onUi([&] {
        // The maximum is the index of the last row, the count minus one: -1 for an empty list, and
        // 1 once the two placeholders are in.
        EXPECT_EQ(catalog->getMaximum(), -1.0F);
        EXPECT_FALSE(catalog->hasEntries());
        catalog->setListFlag(CUIStorageDeviceCatalog::kListEmptyFirst | CUIStorageDeviceCatalog::kListEmptyLast, true);
        EXPECT_EQ(catalog->getMaximum(), 1.0F);
        EXPECT_TRUE(catalog->hasEntries());
        ASSERT_EQ(catalog->getEntryCount(), 2);
        for (std::int32_t i = 0; i < 2; ++i) {
            EXPECT_EQ(catalog->getEntry(i)->getNodeName(), "Empty");
            EXPECT_TRUE(catalog->getEntry(i)->hasFlags(CUIStorageDeviceCatalog::kNodeFlagEmpty));
        }
        // An index on either side of the valid range 0 to 1 gives a null node.
        EXPECT_TRUE(catalog->getEntry(-1).isNull());
        EXPECT_TRUE(catalog->getEntry(2).isNull());
        // Only the head: a folder without entries still has one.
        catalog->setListFlag(CUIStorageDeviceCatalog::kListEmptyLast, false);
        // The head flag is still set, so the placeholder takes row 0 and moves the real nodes down
        // by one.
        catalog->openFolder(root);
    }));
    EXPECT_EQ(listed(), (Lines{"Empty", "b", "a", "c", "sub", "empty"}));
    ASSERT_TRUE(onUi([&] {
        catalog->setValue(1);
        EXPECT_EQ(catalog->getSelectedIndex(), 1);
        // The six rows have the indexes 0 to 5, so 6 is the first value beyond them. It clears the
        // selection and does not stop at the last row.
        catalog->setValue(6); // past the end
        EXPECT_EQ(catalog->getSelectedIndex(), -1);
    }));
}

TEST_F(SdcFakeCatalog, ListFiltersTheThumbnailByPresenceOfAValueAndTheClientMayHideFolders)
{
    openFake();
    // "b" fails this filter because its thumbnail has a value, "c" and "sub" because they have no
    // thumbnail at all.
    ASSERT_TRUE(onUi([&] { catalog->setFilterParameter(sdcThumbnail(false)); }));
    EXPECT_EQ(listed(), Lines{"a"}) << "only a node with the property and without a value";
    ASSERT_TRUE(onUi([&] { catalog->setFilterParameter(sdcThumbnail(true)); }));
    EXPECT_EQ(listed(), Lines{"b"});
    ASSERT_TRUE(onUi([&] {
        // The list shows only "b" at this moment, yet the count for thumbnails without value is 1,
        // from "a". The counting goes by the parameter passed in and not by the filter in force.
        EXPECT_EQ(catalog->countMatchingEntries(sdcThumbnail(false)), 1);
        catalog->setFilterParameter(PARI::ParameterConstPtr());
        client.refuseFolders = true;
        // The client's refusal is a plain flag that the catalog isn't told about, so the list has
        // to be built anew for it to count.
        catalog->rebuildList();
    }));
    EXPECT_EQ(listed(), (Lines{"b", "a", "c"}));
    ASSERT_TRUE(onUi([&] {
        catalog->openFolder(root); // the same folder: nothing changes
        const PCC::CatalogFolderPtr onlyFolders = pcctest::factoryOf(root).createFolder("onlyFolders");
        pcctest::factoryOf(onlyFolders).createFolder("inner");
        catalog->setCurrentFolder(onlyFolders);
        // The folder does hold "inner", but the client refuses folders. hasEntries() must go by
        // what may be listed, not by the children of the folder.
        EXPECT_EQ(catalog->getEntryCount(), 0);
        EXPECT_FALSE(catalog->hasEntries());
    }));
}

TEST_F(SdcFakeCatalog, GoingBackToTheParentSelectsTheRowOfTheFolderOneCameFrom)
{
    openFake();
    ASSERT_TRUE(onUi([&] {
        catalog->setCatalogCB(nullptr); // without client, a touched folder opens
        // Row 3 is "sub". Setting the value selects a row, and with no client to hand the node to,
        // the catalog goes into the folder.
        catalog->setValue(3);
    }));
    EXPECT_EQ(listed(), Lines{"deep"});
    // Entering a folder downwards selects nothing; a row is selected only on the way back up,
    // where "sub" is found again at row 3.
    EXPECT_EQ(selected(), -1);
    ASSERT_TRUE(onUi([&] {
        EXPECT_EQ(catalog->getParentFolder().get(), root.get());
        catalog->openFolder(catalog->getParentFolder());
    }));
    EXPECT_EQ(listed(), (Lines{"b", "a", "c", "sub"}));
    EXPECT_EQ(selected(), 3);
}

TEST_F(SdcFakeCatalog, AnUnchangedSortOrderKeepsTheSelectionAndANewOneSortsAndClearsIt)
{
    openFake();
    client.journal.take();
    ASSERT_TRUE(onUi([&] {
        catalog->setValue(2);
        // -1 stands for no sorting, which is already in force, so row 2 stays selected and the
        // client's journal gets no line from it.
        catalog->setSortOrder(-1, true);
        EXPECT_EQ(catalog->getSelectedIndex(), 2);
        catalog->setSortOrder(CUIStorageDeviceCatalog::kPropertyNodeIndex, false);
        EXPECT_EQ(catalog->getSelectedIndex(), -1);
    }));
    // Descending by node index gives 3, 2, 1, that is c, b, a. "sub" has no index and comes after
    // them.
    EXPECT_EQ(listed(), (Lines{"c", "b", "a", "sub"}));
    EXPECT_EQ(client.journal.take(), (Lines{"entry c", "shown Fake"}));
}

TEST_F(SdcFakeCatalog, TheNodeIndexSelectionCountsFromOneAndTellsTheClient)
{
    openFake(pcctest::longProperty(CUIStorageDeviceCatalog::kPropertyNodeIndex, 3), true);
    // Node index 3 counted from one is row 2 counted from zero, the entry "c". As notify was true,
    // the client is handed the entry after it has been told of the folder.
    EXPECT_EQ(selected(), 2);
    EXPECT_EQ(client.journal.take(), (Lines{"shown null", "shown Fake", "entry c"}));
}

TEST_F(SdcFakeCatalog, ASelectionByPropertyFindsTheNodeInASubFolderAndShowsThatFolder)
{
    openFake(pcctest::stringProperty(CUIStorageDeviceCatalog::kPropertyNodeName, "deep"), true);
    // The root holds no "deep", so the search goes on into "sub". The journal below has no "shown
    // Fake": the client is told of the folder with the match straight away, not of the root first.
    EXPECT_EQ(listed(), Lines{"deep"});
    EXPECT_EQ(selected(), 0);
    EXPECT_EQ(client.journal.take(), (Lines{"shown null", "shown sub", "entry deep"}));
}

TEST_F(SdcFakeCatalog, WithoutDeviceManagerEveryOpeningLetsTheHeldDeviceGo)
{
    // Without a manager no device name is kept, so even the shown device is asked for again.
    openFake();
    client.journal.take();
    ASSERT_TRUE(onUi([&] { catalog->openDevice("Fake", PARI::ParameterConstPtr(), false); }));
    EXPECT_EQ(state(), "acquireDevice");
    EXPECT_EQ(device.journal.take(), Lines{"unregister"});
}

TEST_F(SdcFakeCatalog, ARequestWhileAnotherRunsIsDroppedAndTheCreatedEntryIsSelectedAfterTheChange)
{
    openFake();
    client.journal.take();
    // Both requests are made in one go on the UI thread, so the deletion comes while the creation
    // still waits for its entry. It is dropped and not queued, and the device hears of the
    // creation alone.
    ASSERT_TRUE(onUi([&] {
        client.createCatalogEntry("new", SDDI::SharedParamSetPtr(new SDDI::CSharedParamSet));
        client.deleteCatalogEntry("a");
    }));
    EXPECT_EQ(state(), "waitForEntry");
    EXPECT_EQ(device.journal.take(), Lines{"create new in Fake"});
    EXPECT_EQ(listed(), (Lines{"b", "a", "c", "sub"})) << "the deletion never started";

    // The fake only notes the request. The test puts the entry into the tree itself and then
    // answers as the device would.
    PCC::CatalogEntryPtr created = pcctest::factoryOf(root).createEntry("new");
    device.client()->logicDeviceReceiveEntry(created);
    EXPECT_EQ(state(), "entryReceived");
    EXPECT_EQ(device.journal.take(), Lines{"writer new"});
    device.client()->logicDeviceReceiveWriter(SDDI::DeviceCatalogWriterPtr(new uicutiltest::CatalogFakeWriter));
    EXPECT_EQ(state(), "idleCatalog");
    // The writer has ended the operation, but the new row and its selection come only with this
    // notice of the change. Row 4 is the one after "sub".
    device.observer.load()->logicDeviceCatalogChanged(root);
    EXPECT_EQ(listed(), (Lines{"b", "a", "c", "sub", "new"}));
    EXPECT_EQ(selected(), 4);
    EXPECT_EQ(client.journal.take(), (Lines{"writer new", "shown Fake"})) << "selected without telling the client";
}

TEST_F(SdcFakeCatalog, AFollowedNodeIndexSelectsAfterACreationByThatPropertyNotByTheName)
{
    openFake();
    client.journal.take();
    ASSERT_TRUE(onUi([&] {
        EXPECT_EQ(catalog->getFollowedParameter(), CUIStorageDeviceCatalog::kPropertyNodeName);
        catalog->setFollowedParameter(CUIStorageDeviceCatalog::kPropertyNodeIndex);
        client.createCatalogEntry("new", SDDI::SharedParamSetPtr(new SDDI::CSharedParamSet));
    }));
    PCC::CatalogEntryPtr created = pcctest::factoryOf(root).createEntry("new");
    // The node index of "b": the first entry that has it is selected, whatever the new one's name.
    created->setProperty(pcctest::longProperty(CUIStorageDeviceCatalog::kPropertyNodeIndex, 2));
    device.client()->logicDeviceReceiveEntry(created);
    device.client()->logicDeviceReceiveWriter(SDDI::DeviceCatalogWriterPtr(new uicutiltest::CatalogFakeWriter));
    device.observer.load()->logicDeviceCatalogChanged(root);
    EXPECT_EQ(listed(), (Lines{"b", "a", "c", "sub", "new"}));
    EXPECT_EQ(selected(), 0);
}

TEST_F(SdcFakeCatalog, ReadersWritersOverwritesChangesDeletionsAndNamesReachTheClient)
{
    openFake();
    client.journal.take();
    uicutiltest::CatalogJournal& answers = client.journal;
    ASSERT_TRUE(onUi([&] { client.openCatalogEntryReader(entry("a")); }));
    ASSERT_TRUE(settle());
    // A request for a reader leaves the catalog idle while the device works, unlike the operations
    // below, which each have a state of their own.
    device.client()->logicDeviceReceiveReader(SDDI::DeviceCatalogReaderPtr(new uicutiltest::CatalogFakeReader));
    EXPECT_EQ(state(), "idleCatalog");

    ASSERT_TRUE(onUi([&] { client.overwriteCatalogEntry(entry("b"), SDDI::SharedParamSetPtr()); }));
    EXPECT_EQ(state(), "overwriteEntry");
    device.client()->logicDeviceReceiveEntry(entry("b"));
    // An overwrite takes two steps: the changed entry comes back first, and then the catalog asks
    // for its writer. Settling lets that second request go out before the fake answers it.
    ASSERT_TRUE(settle());
    device.client()->logicDeviceReceiveWriter(SDDI::DeviceCatalogWriterPtr(new uicutiltest::CatalogFakeWriter));
    EXPECT_EQ(state(), "idleCatalog");

    // The last argument decides about the old content: true reaches the device as "discard",
    // whereas the overwrite above was sent as "keep".
    ASSERT_TRUE(onUi([&] { client.changeCatalogEntry(entry("c"), SDDI::SharedParamSetPtr(), true); }));
    EXPECT_EQ(state(), "changeEntry");
    device.client()->logicDeviceReceiveEntry(entry("c"));
    EXPECT_EQ(state(), "idleCatalog");

    ASSERT_TRUE(onUi([&] { client.deleteCatalogEntry("a"); }));
    EXPECT_EQ(listed(), (Lines{"b", "c", "sub"})) << "taken out of the list before the device answers";
    device.client()->logicDeviceSuccess();
    EXPECT_EQ(state(), "idleCatalog");

    ASSERT_TRUE(onUi([&] { client.makeUniqueEntryName(); }));
    ASSERT_TRUE(settle());
    device.client()->logicDeviceReceiveEntryName("Fake4");
    EXPECT_EQ(state(), "idleCatalog");

    EXPECT_EQ(device.journal.take(), (Lines{"reader a", "change b keep", "writer b", "change c discard",
                                            "delete a in Fake", "unique in Fake"}));
    // The two "succeeded" lines belong to the change and the deletion. Reader, writer and unique
    // name are reported by handing over the result itself, without a further success.
    EXPECT_EQ(answers.take(), (Lines{"reader a", "writer b", "succeeded", "succeeded", "unique Fake4"}));
    EXPECT_EQ(exceptions.journal.take(), Lines{});
}

TEST_F(SdcFakeCatalog, ADeviceErrorAfterAReaderRequestFromIdleIsDropped)
{
    openFake();
    client.journal.take();
    ASSERT_TRUE(onUi([&] { client.openCatalogEntryReader(entry("a")); }));
    ASSERT_TRUE(settle());
    // No operation state is active for a reader, so the error finds nobody to report it: the
    // client hears neither "failed" nor a reader, and the exception manager stays silent.
    device.client()->logicDeviceError();
    EXPECT_EQ(state(), "idleCatalog");
    EXPECT_EQ(client.journal.take(), Lines{});
    EXPECT_EQ(exceptions.journal.take(), Lines{});
}

// Each operation that the device fails: the client, the trace and the exception manager hear of it
// with the operation's text, and the catalog is idle again.
TEST_F(SdcFakeCatalog, EveryFailedOperationIsReportedThreeWaysWithItsText)
{
    struct Case {
        const char* text;
        std::function<void()> start;
    };
    const SDDI::SharedParamSetPtr none;
    // The entries are looked up when a lambda runs on the UI thread, not when the table is built,
    // so the table may stand before the device is opened.
    const std::vector<Case> cases = {
        {CUIStorageDeviceCatalog::kOverwriteFailed, [&] { client.overwriteCatalogEntry(entry("a"), none); }},
        {CUIStorageDeviceCatalog::kUniqueNameFailed, [&] { client.makeUniqueEntryName(); }},
        {CUIStorageDeviceCatalog::kCreateFailed, [&] { client.createCatalogEntry("x", none); }},
        {CUIStorageDeviceCatalog::kChangeFailed, [&] { client.changeCatalogEntry(entry("a"), none, false); }},
        {CUIStorageDeviceCatalog::kDeleteFailed, [&] { client.deleteCatalogEntry("a"); }},
        {CUIStorageDeviceCatalog::kDeleteAllFailed, [&] { client.deleteAllCatalogEntries(); }},
        {CUIStorageDeviceCatalog::kEmptyAllFailed, [&] { client.emptyAllCatalogEntries(); }},
    };
    openFake();
    for (const Case& failing : cases) {
        SCOPED_TRACE(failing.text);
        client.journal.take();
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        ASSERT_TRUE(onUi(failing.start));
        // The operation must really be waiting for the device. An error that meets the idle
        // catalog is dropped, and the checks below would then look for a report that was never
        // made.
        ASSERT_NE(state(), "idleCatalog");
        catalog->deviceError();
        EXPECT_EQ(state(), "idleCatalog");
        const Lines heard = client.journal.take();
        // The lines are counted and not compared as a whole, because a change of the list may add
        // lines of its own to the journal.
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "failed"), 1);
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "succeeded"), 0);
        EXPECT_NE(trace.text().find(std::string("CUIStorageDeviceCatalog error: ") + failing.text), std::string::npos);
        EXPECT_EQ(exceptions.journal.take(), Lines{std::string("3/1/") + failing.text});
        // What the last one took out of the list comes back.
        ASSERT_TRUE(onUi([&] { catalog->rebuildList(); }));
    }
}

TEST_F(SdcFakeCatalog, AChangeWithoutAnswerFailsAfterTenSecondsAndLeavingTheStateStopsTheClock)
{
    openFake();
    client.journal.take();
    ASSERT_TRUE(onUi([&] { client.changeCatalogEntry(entry("a"), SDDI::SharedParamSetPtr(), false); }));
    ASSERT_EQ(state(), "changeEntry"); // the clock runs from here
    // Together with the 20 ms below this makes 10010 ms: still waiting just short of ten seconds,
    // failed just after them.
    elapse(9990);
    EXPECT_EQ(state(), "changeEntry");
    elapse(20); // the tick that was running when the clock started counts as a whole one
    EXPECT_EQ(state(), "idleCatalog");
    EXPECT_EQ(client.journal.take(), Lines{"failed"});

    // The device goes during a change and comes back; the next change gets its full ten seconds.
    ASSERT_TRUE(onUi([&] { client.changeCatalogEntry(entry("a"), SDDI::SharedParamSetPtr(), false); }));
    ASSERT_EQ(state(), "changeEntry");
    elapse(2000);
    catalog->devicePassivated();
    EXPECT_EQ(state(), "passivated");
    catalog->deviceActivated();
    ASSERT_TRUE(settle());
    // Activation makes the catalog ask for its folder again, and the test has to answer with the
    // root as at the first opening.
    device.client()->logicDeviceReceiveFolder(root);
    EXPECT_EQ(state(), "idleCatalog");
    elapse(3000);
    ASSERT_TRUE(onUi([&] { client.changeCatalogEntry(entry("a"), SDDI::SharedParamSetPtr(), false); }));
    ASSERT_EQ(state(), "changeEntry");
    // A clock left over from the first change would stand at 2000 + 3000 + 9000 = 14000 ms by now
    // and would have failed this change halfway. The new clock has run for 9000 ms only.
    elapse(9000);
    EXPECT_EQ(state(), "changeEntry") << "the first change's clock was stopped when the device went";
    EXPECT_EQ(client.journal.take(), (Lines{"shown null", "shown Fake"}));
}

// The device goes while each operation runs: its state is left through activated without a word to
// the client, the folder and selection go, and the device-state models hear of it.
TEST_F(SdcFakeCatalog, ThePassivatedDeviceLeavesEveryOperationWithoutTellingTheClient)
{
    struct Case {
        const char* state;
        std::function<void()> start;
    };
    const SDDI::SharedParamSetPtr none;
    const std::vector<Case> cases = {
        {"overwriteEntry", [&] { client.overwriteCatalogEntry(entry("a"), none); }},
        {"makeUniqueEntryName", [&] { client.makeUniqueEntryName(); }},
        {"waitForEntry", [&] { client.createCatalogEntry("x", none); }},
        {"changeEntry", [&] { client.changeCatalogEntry(entry("a"), none, false); }},
        {"deleteEntry", [&] { client.deleteCatalogEntry("a"); }},
        {"deleteAllEntries", [&] { client.deleteAllCatalogEntries(); }},
        {"emptyAllEntries", [&] { client.emptyAllCatalogEntries(); }},
    };
    openFake();
    uicutiltest::CountingObserver deviceState;
    ASSERT_TRUE(onUi([&] { catalog->getDeviceStateModel("Fake")->addObserver(&deviceState); }));
    for (const Case& running : cases) {
        SCOPED_TRACE(running.state);
        ASSERT_TRUE(onUi(running.start));
        ASSERT_EQ(state(), running.state);
        client.journal.take();
        const int before = deviceState.count;
        catalog->devicePassivated();
        EXPECT_EQ(state(), "passivated");
        // The loop accepts a journal that is empty or holds "shown null"; a "failed" or
        // "succeeded" for the abandoned operation would fail it.
        for (const std::string& heard : client.journal.take()) {
            EXPECT_EQ(heard, "shown null");
        }
        EXPECT_GT(deviceState.count, before);
        ASSERT_TRUE(onUi([&] {
            EXPECT_TRUE(catalog->getCurrentFolder().isNull());
            EXPECT_EQ(catalog->getSelectedIndex(), -1);
        }));
        // Late answers of the device go nowhere.
        catalog->deviceError();
        catalog->deviceSuccess();
        catalog->deviceActivated();
        ASSERT_TRUE(settle());
        // The root brings the catalog back to idle with a full list, which is the state the next
        // case starts from.
        device.client()->logicDeviceReceiveFolder(root);
        EXPECT_EQ(state(), "idleCatalog");
        EXPECT_EQ(client.journal.take(), Lines{"shown Fake"});
    }
    // The observer is a local of this test, so it must leave the model before it goes out of
    // scope.
    ASSERT_TRUE(onUi([&] { catalog->getDeviceStateModel("Fake")->removeObserver(&deviceState); }));
    EXPECT_EQ(exceptions.journal.take(), Lines{});
}

TEST_F(SdcFakeCatalog, DeleteAllTakesTheListOneNodeAtEachCatalogChangeAndSucceedsOnAnEmptyFolder)
{
    openFake();
    client.journal.take();
    ASSERT_TRUE(onUi([&] { client.deleteAllCatalogEntries(); }));
    EXPECT_EQ(state(), "deleteAllEntries");
    // The list holds four nodes, b, a, c and sub, and four notices bring the operation to its end.
    // The folder is deleted as one node; "deep" is not deleted by itself.
    for (int change = 0; change < 4; ++change) {
        device.observer.load()->logicDeviceCatalogChanged(root);
        ASSERT_TRUE(settle());
    }
    EXPECT_EQ(state(), "idleCatalog");
    EXPECT_EQ(device.journal.take(),
              (Lines{"delete b in Fake", "delete a in Fake", "delete c in Fake", "delete sub in Fake"}));
    EXPECT_EQ(client.journal.take(), (Lines{"succeeded", "shown Fake"}));

    const PCC::CatalogFolderPtr empty = pcctest::factoryOf(root).createFolder("empty");
    ASSERT_TRUE(onUi([&] {
        catalog->openFolder(empty);
        client.deleteAllCatalogEntries();
    }));
    // With nothing to delete there is no change to wait for, so the operation must succeed by
    // itself, without a request to the device.
    EXPECT_EQ(state(), "idleCatalog");
    EXPECT_EQ(device.journal.take(), Lines{});
    EXPECT_EQ(client.journal.take(), (Lines{"shown empty", "succeeded", "shown empty"}));
}

TEST_F(SdcFakeCatalog, EmptyAllDropsTheThumbnailOfOneEntryAtEachCatalogChange)
{
    // Now "b" and "c" have a picture to drop. "a" has the property without a value and must be
    // passed over, as the requests below show.
    entries[2]->setProperty(sdcThumbnail(true));
    openFake();
    client.journal.take();
    ASSERT_TRUE(onUi([&] { client.emptyAllCatalogEntries(); }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(device.journal.take(), Lines{"change b discard"});
    entries[0]->setProperty(sdcThumbnail(false)); // the device's work
    device.observer.load()->logicDeviceCatalogChanged(root);
    ASSERT_TRUE(settle());
    EXPECT_EQ(device.journal.take(), Lines{"change c discard"});
    entries[2]->setProperty(sdcThumbnail(false));
    // After this notice no entry has a thumbnail value left, and that ends the operation without a
    // further request.
    device.observer.load()->logicDeviceCatalogChanged(root);
    EXPECT_EQ(state(), "idleCatalog");
    EXPECT_EQ(device.journal.take(), Lines{});
    const Lines heard = client.journal.take();
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), "succeeded");
}

TEST_F(SdcFakeCatalog, DeleteAllRecursivelyDeletesEveryEntryOfTheTreeOneStepAtATime)
{
    openFake();
    client.journal.take();
    ASSERT_TRUE(onUi([&] { catalog->deleteAllCatalogEntriesRecursively(); }));
    EXPECT_EQ(state(), "idleCatalog");
    Lines deleted = device.journal.take();
    // Sorted because the order in which the tree is walked is not part of what is tested. "deep"
    // is deleted in its own folder "sub", and the folders themselves stay.
    std::sort(deleted.begin(), deleted.end());
    EXPECT_EQ(deleted, (Lines{"delete a in Fake", "delete b in Fake", "delete c in Fake", "delete deep in sub"}));
    EXPECT_EQ(client.journal.take(), (Lines{"succeeded", "shown Fake"}));
}

// The notices of the device manager, as its thread gives them to the catalog's adapter.
TEST_F(SdcFakeCatalog, OnlyTheHeldDeviceCountsForTheNoticesAndAnEmptyDeviceGoesNoFurther)
{
    uicutiltest::CatalogFakeDevice other("Other");
    openFake();
    UICUtil::CUISDNotificationCB notices(catalog);
    device.journal.take();
    notices.deviceNotificationOnActivated(&other);
    notices.deviceNotificationOnPassivated(&other);
    EXPECT_EQ(state(), "idleCatalog");
    EXPECT_EQ(device.journal.take(), Lines{});
    notices.deviceNotificationOnActivated(&device);
    EXPECT_EQ(state(), "idleCatalog");
    // There is no second "register": the catalog keeps the device it has and only asks for the
    // content again.
    EXPECT_EQ(device.journal.take(), Lines{"openCatalog"}) << "the catalog is read again in place";
    notices.deviceNotificationOnPassivated(&device);
    EXPECT_EQ(state(), "passivated");

    ASSERT_TRUE(onUi([&] { catalog->openDevice("Fake", PARI::ParameterConstPtr(), false); }));
    EXPECT_EQ(state(), "acquireDevice");
    notices.deviceNotificationReceiveDevice(nullptr);
    // A null device is no answer to the request; the catalog goes on waiting and still takes the
    // real device afterwards.
    EXPECT_EQ(state(), "acquireDevice");
    notices.deviceNotificationReceiveDevice(&device);
    // The catalog is idle although the test has not answered with a folder yet, so this state
    // alone does not mean that a list is shown.
    EXPECT_EQ(state(), "idleCatalog");
}

} // namespace
