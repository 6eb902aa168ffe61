// Public parameter sets on real threads: a set lives on a component's thread, change requests
// and the settings messages reach it there, changed messages leave it for a receiver on another
// thread, and its loads and stores go to a storage handler that keeps the packers' stored forms
// in memory. Also where a fresh machine's set comes from: its factory "ParameterSet".
#include "parameters/PARI/CPublicParamSetPacker.h"

#include "framework/testsupport/TraceCapture.h"
#include "messaging/MSGI/IMsgChannel.h"
#include "messaging/MSGI/tests/MsgiTestSupport.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARClearParameterLayer.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CMsgPARResetParameterToFactory.h"
#include "parameters/PARI/CMsgPARSaveParameterSettings.h"
#include "parameters/PARI/CParamSetPacker.h"
#include "parameters/PARI/CRwParamSet.h"
#include "parameters/PARI/tests/PariTestSupport.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/FSAWin32/CFileAccessFactory.h"
#include "persistence/PLA/CClassCatalog.h"
#include "persistence/PLA/CFlashFileArchive.h"
#include "persistence/PLA/CPersistenceMGR.h"
#include "persistence/PLA/CStorageHandler.h"
#include "persistence/PLA/PLATrace.h"
#include "persistence/PLA/testsupport/FactoryRoot.h"
#include "persistence/PLA/testsupport/ReferencedStreams.h"
#include "persistence/PLA/testsupport/RefusingStorage.h"
#include "platform/MachineRoot.h"
#include "persistence/PLAI/CAccessSynch.h"
#include "persistence/PLAI/IReceiveDataCB.h"
#include "platform/testsupport/BuildPaths.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

using PARI::CParameter;
using PARI::CParamSetPacker;
using PARI::CPublicParamSetPacker;
using PARI::CRwParamSet;
using PARI::ParameterConstPtr;
using PARI::ParameterPtr;
using PARI::VariantPtr;

using paritest::kMaxSpeed; // long, 0x0B
using paritest::kTieUp;    // long, 0x0B
using paritest::ranged;

// The hexadecimal numbers are flag bits that decide which resets and clearings reach a parameter.
// 0x0F contains 0x04 while 0x0B (8 + 2 + 1) does not, and 0x00 contains none, so the tests can
// pick one parameter and spare the others.
constexpr std::uint16_t kBeepVolume = 241; // long, 0x0F
constexpr std::uint16_t kActual = 157;     // long, 0x00

// Keeps the stored form of each packer by name, as the binary streamers write it with the
// referenced set after the reference; answers at once on the caller's thread.
class MemoryStorage : public platest::RefusingStorage {
public:
    bool hasClass(const char*) override { return true; }
    // The object's own name is the key, so it has to be named before it is loaded. Without a
    // record under that name the answer is false, and so it is when the bytes do not read back
    // cleanly. The bytes are copied under the lock and parsed outside it, so parsing holds up no
    // other thread.
    bool loadObject(SERI::IComplexType& object) override
    {
        std::string bytes;
        {
            std::lock_guard lock(m_mutex);
            auto found = m_stored.find(object.getName());
            if (found == m_stored.end()) {
                return false;
            }
            bytes = found->second;
        }
        return platest::readWithReferences(bytes, object) == SERI::kStreamGood;
    }
    // The third argument is dropped: every store goes through the two-argument form, so the
    // counting and the answer are in one place.
    void storeObject(SERI::IComplexType& object, PLAI::IReceiveDataCB* callback, const char*) override
    {
        storeObject(object, callback);
    }
    // The object is written out before the lock is taken and the callback is called after it is
    // released, so a callback may use this storage again without blocking on the non-recursive
    // mutex. The callback is called without a check and must not be null.
    void storeObject(SERI::IComplexType& object, PLAI::IReceiveDataCB* callback) override
    {
        const std::string bytes = platest::writeWithReferences(object);
        {
            std::lock_guard lock(m_mutex);
            m_stored[object.getName()] = bytes;
            // Every store counts, even one that replaces a record with the same bytes, so a
            // needless store shows up in the tests.
            ++m_stores;
        }
        callback->receiveStatus(PLAI::IReceiveDataCB::kStatusSuccess);
    }
    // An exchange is a plain store here; nothing is read back into the object.
    void xchangeObject(SERI::IComplexType& object, PLAI::IReceiveDataCB* callback, const char*) override
    {
        storeObject(object, callback);
    }

    // The counter is raised on the thread that stores and read from the test's thread, so reading
    // it needs the lock too.
    int stores() const
    {
        std::lock_guard lock(m_mutex);
        return m_stores;
    }
    // The stored packer of the name read into a new packer, which the test then owns.
    std::unique_ptr<CParamSetPacker> stored(const char* name)
    {
        // The packer is filled from the stored bytes and shares nothing with the live set, so it
        // shows what a later start would find. A missing record fails the test, but a packer is
        // returned all the same.
        auto packer = std::make_unique<CParamSetPacker>(name);
        EXPECT_TRUE(loadObject(*packer)) << name;
        return packer;
    }

private:
    mutable std::mutex m_mutex;
    std::map<std::string, std::string> m_stored;
    int m_stores = 0;
};

// The changed messages that reached a receiver on its own thread: "id=value" in order.
class ChangedLog : public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override
    {
        // The value is read from the TEMP layer with fall-through to the layers below, so a
        // parameter without a TEMP value is logged with the value in force: the tie-up loaded with
        // 3 gives "394=3".
        const ParameterConstPtr parameter = message->getParameter();
        {
            std::lock_guard lock(m_mutex);
            m_entries.push_back(std::to_string(parameter->getId()) + "=" +
                                std::to_string(parameter->getValue(CParameter::eTemporaryLayer, true)->getLong()));
        }
        m_changed.notify_all();
    }
    std::vector<std::string> entries() const
    {
        std::lock_guard lock(m_mutex);
        return m_entries;
    }
    // True as soon as at least that many entries are there, false when the time bound passes.
    // Surplus messages do not make it fail, so a test that has to exclude them calls settle() and
    // compares the entries.
    bool waitForCount(std::size_t count)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, kvdtest::kWaitBound, [&] { return m_entries.size() >= count; });
    }
    // The count for waitForCount starts again from zero. Messages still on their way would land in
    // the new count, so the earlier ones have to be waited for first.
    void clear()
    {
        std::lock_guard lock(m_mutex);
        m_entries.clear();
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_entries;
};

// Refuses the change requests of one id, vetoes stores when told to, and records what it heard.
class Hooks : public CPublicParamSetPacker::CPublicParamSetPackerCB {
public:
    // A null pointer as the answer refuses the request; handing back the requested parameter lets
    // it pass unchanged.
    ParameterConstPtr filterChange(const ParameterConstPtr& requested) override
    {
        return requested->getId() == refusedId ? ParameterConstPtr() : requested;
    }
    // False keeps the layer value of that one parameter, which is then not announced either; the
    // others are cleared as asked.
    bool approveLayerClear(const ParameterConstPtr& parameter, std::int32_t) override
    {
        return parameter->getId() != keptId;
    }
    void onParameterChanged(const ParameterConstPtr& parameter) override { heard.push_back(parameter->getId()); }
    bool maySave() override { return allowSave; }

    // None of the parameters in these tests has this id, so by default nothing is refused and
    // nothing is kept.
    std::uint16_t refusedId = 0xFFFF;
    std::uint16_t keptId = 0xFFFF;
    bool allowSave = true;
    std::vector<std::uint16_t> heard; // on the component's thread only
};

// The public set "UMS" on the component's thread, loaded from the storage where a packer of four
// parameters lies (max speed 0..100); the changed messages go to a receiver on its own thread.
class PublicParamSet : public msgitest::Framework {
protected:
    // The order carries the fixture: the record has to be stored before the set loads it, and the
    // receiver has to be registered before the load, because the load announces what it finds.
    void SetUp() override
    {
        msgitest::Framework::SetUp();
        sender = makeThread("PARSEND", msgitest::kNormal);
        component = makeThread("PARCOMP", msgitest::kNormal);
        receiverThread = makeThread("PARRECV", msgitest::kNormal);
        ASSERT_TRUE(runOn(sender, [] { MSGI::IMsgChannel::releaseHeldMessages(); }));
        persistence.setStorageHandler(&storage);

        // The parameters go in as 1, 394, 241, 157, deliberately not by id, so the ascending order
        // of the announcements below does not simply repeat the order of insertion.
        CParamSetPacker packer("UMS");
        CRwParamSet& set = packer.getParameterSet();
        set.insertParameter(ranged(kMaxSpeed, 50, 0, 100));
        set.insertParameter(ranged(kTieUp, 3, 0, 9));
        set.insertParameter(ranged(kBeepVolume, 5, 0, 10));
        set.insertParameter(ranged(kActual, 0, 0, 1000));
        // The storage answers before storeObject returns, so this callback needs no waiting.
        PLAI::CAccessSynch stored;
        storage.storeObject(packer, &stored);

        log = makeOn<ChangedLog>(receiverThread);
        // The log registers on its own thread, because that is where its messages are to be
        // delivered.
        ASSERT_TRUE(runOn(receiverThread, [this] { log->registerAllParameters(true); }));
        publicSet = makeOn<CPublicParamSetPacker>(component, std::string("UMS"));
        // The set needs its persistence manager before load() can reach the storage. The hooks are
        // attached before the load as well, yet the load does not call onParameterChanged: the
        // first test finds only its own change in hooks.heard.
        onComponent([this] {
            publicSet->setPersistenceMGR(&persistence);
            publicSet->addCallback(&hooks);
            publicSet->load();
        });
        // The announcements cross to another thread, so they are waited for before they are
        // compared.
        ASSERT_TRUE(log->waitForCount(4));
        EXPECT_EQ(log->entries(), (std::vector<std::string>{"1=50", "157=0", "241=5", "394=3"}))
            << "the loaded set announced in ascending id order";
        // From here on the tests see only their own effects: the log is empty, and the store made
        // above is subtracted through baseStores.
        log->clear();
        baseStores = storage.stores();
    }
    void TearDown() override
    {
        // The public set goes first because it was given pointers to the hooks and the persistence
        // manager and sends to the log. Both objects live on framework threads, so they go before
        // the framework is taken down.
        publicSet.reset();
        log.reset();
        msgitest::Framework::TearDown();
    }

    // The call returns after the function has run, so a function may capture locals by reference.
    // A failed assertion leaves only this helper, not the test that called it.
    void onComponent(std::function<void()> function) { ASSERT_TRUE(runOn(component, std::move(function))); }
    void onSender(std::function<void()> function) { ASSERT_TRUE(runOn(sender, std::move(function))); }
    // Everything queued on the component's thread, then on the receiver's, has been handled.
    void settle()
    {
        // The component comes first because handling its queue may send messages to the receiver.
        // The other way round, the receiver could be found idle before such a message reached it.
        onComponent([] {});
        ASSERT_TRUE(runOn(receiverThread, [] {}));
    }
    void request(std::uint16_t id, std::int32_t value)
    {
        // The request is sent from a third thread, so it reaches the set through the component's
        // message queue and not as a direct call.
        onSender([id, value] { PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender().send(id, value); });
    }
    // Reads one layer without fall-through. The answer -1 means that the layer holds no value of
    // its own, which is unambiguous because the ranges of the fixture's parameters all start at 0.
    std::int32_t layerValue(std::uint16_t id, std::int32_t layer)
    {
        std::int32_t value = -1;
        onComponent([&] {
            const PARI::VariantConstPtr held = publicSet->getParameter(id)->getValue(layer, false);
            value = held.isNull() ? -1 : held->getLong();
        });
        return value;
    }
    int stores() const { return storage.stores() - baseStores; }

    FwThread* sender = nullptr;
    FwThread* component = nullptr;
    FwThread* receiverThread = nullptr;
    MemoryStorage storage;
    PLA::CPersistenceMGR persistence;
    Hooks hooks;
    msgitest::OnThreadPtr<ChangedLog> log;
    msgitest::OnThreadPtr<CPublicParamSetPacker> publicSet;
    int baseStores = 0;
};

TEST_F(PublicParamSet, ARequestIsHeldToTheRangeAndAnnouncedWithTheValueTaken)
{
    // The range ends at 100, so 150 is cut to 100 and taken, not refused; the message carries the
    // cut value and not the requested one.
    request(kMaxSpeed, 150);
    ASSERT_TRUE(log->waitForCount(1));
    settle();
    EXPECT_EQ(log->entries(), (std::vector<std::string>{"1=100"}));
    EXPECT_EQ(layerValue(kMaxSpeed, CParameter::eTemporaryLayer), 100);
    // hooks.heard has no lock, so it is read on the thread that writes it.
    onComponent([this] { EXPECT_EQ(hooks.heard, (std::vector<std::uint16_t>{kMaxSpeed})); });
    EXPECT_EQ(stores(), 0) << "no auto-save";

    // The same value again is announced again.
    request(kMaxSpeed, 100);
    ASSERT_TRUE(log->waitForCount(2));
}

TEST_F(PublicParamSet, ARefusedRequestOrOneTheRunTimeRangeDropsSendsNothing)
{
    onComponent([this] { hooks.refusedId = kTieUp; });
    request(kTieUp, 7);
    // A refused request leaves no message to wait for. Only draining both queues shows that
    // nothing was sent.
    settle();
    EXPECT_EQ(layerValue(kTieUp, CParameter::eTemporaryLayer), -1);

    onComponent([this] {
        const ParameterPtr speed = publicSet->getParameterSet().getParameter(kMaxSpeed);
        // With TEMP at 40 and a run-time maximum of 60, a request for 80 lies within the fixed
        // range 0..100 but above the run-time one. It is dropped and 40 stays, whereas a value
        // beyond the fixed range is cut; 55 fits both and is taken. Values set directly on the
        // parameter are not announced.
        speed->setTempValue(std::int32_t{40});
        speed->setDynamicMaxValue(paritest::longValue(60));
    });
    request(kMaxSpeed, 80);
    settle();
    EXPECT_EQ(log->entries(), std::vector<std::string>{});
    EXPECT_EQ(layerValue(kMaxSpeed, CParameter::eTemporaryLayer), 40);

    request(kMaxSpeed, 55);
    ASSERT_TRUE(log->waitForCount(1));
    EXPECT_EQ(log->entries(), (std::vector<std::string>{"1=55"}));
}

TEST_F(PublicParamSet, SaveMovesTempIntoUserAndStoresOnlyWhenSomethingChanged)
{
    // The load itself does not count as a change, so this save has nothing to write.
    onSender([] { PARI::CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsSender().send(); });
    settle();
    EXPECT_EQ(stores(), 0) << "nothing changed since the load";

    request(kTieUp, 7);
    ASSERT_TRUE(log->waitForCount(1));
    onSender([] { PARI::CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsSender().send(); });
    settle();
    EXPECT_EQ(stores(), 1);
    // The save has moved the 7 from TEMP down to USER. The value in force is the same as before,
    // and no message follows.
    EXPECT_EQ(layerValue(kTieUp, CParameter::eUserLayer), 7);
    EXPECT_EQ(layerValue(kTieUp, CParameter::eTemporaryLayer), -1);
    EXPECT_EQ(log->entries().size(), 1u) << "a save announces nothing";
    // The stored record is checked besides the live set: it has to hold the value in USER and no
    // TEMP value.
    const auto stored = storage.stored("UMS");
    EXPECT_EQ(stored->getParameter(kTieUp)->getValue(CParameter::eUserLayer, false)->getLong(), 7);
    EXPECT_FALSE(stored->getParameter(kTieUp)->hasLayerValue(CParameter::eTemporaryLayer));

    onComponent([this] { publicSet->save(); });
    EXPECT_EQ(stores(), 1) << "saved already";
}

TEST_F(PublicParamSet, AResetActsOnItsScopeOnlyAndStoresBeforeItAnnounces)
{
    request(kTieUp, 7);
    request(kBeepVolume, 9);
    request(kActual, 12);
    ASSERT_TRUE(log->waitForCount(3));
    log->clear();

    // None of the four parameters has the bit 0x10 (0x0B, 0x0F and 0x00 all lack it), so the reset
    // reaches nothing and neither stores nor announces.
    onSender([] { PARI::CMsgPARResetParameterToFactory::CMsgPARResetParameterToFactorySender().send(0x10); });
    settle();
    EXPECT_EQ(stores(), 0);
    EXPECT_EQ(log->entries(), std::vector<std::string>{});

    // Flag 0x04: the beep volume (0x0F) only.
    onSender([] { PARI::CMsgPARResetParameterToFactory::CMsgPARResetParameterToFactorySender().send(0x04); });
    ASSERT_TRUE(log->waitForCount(1));
    settle();
    // The beep volume falls from the requested 9 back to the 5 it was loaded with.
    EXPECT_EQ(log->entries(), (std::vector<std::string>{"241=5"}));
    EXPECT_EQ(stores(), 1);
    // The store made by the reset leaves the tie-up's 7 in TEMP, unlike a save, which would have
    // moved it to USER.
    EXPECT_EQ(layerValue(kTieUp, CParameter::eTemporaryLayer), 7);
}

TEST_F(PublicParamSet, ACallbackThatForbidsSavingPreventsEveryStore)
{
    onComponent([this] { hooks.allowSave = false; });
    request(kTieUp, 7);
    ASSERT_TRUE(log->waitForCount(1));
    onSender([] { PARI::CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsSender().send(); });
    onSender([] { PARI::CMsgPARResetParameterToFactory::CMsgPARResetParameterToFactorySender().send(0x0F); });
    // The second message comes from the reset: with saving forbidden it is still carried out and
    // announced, only the store is left out.
    ASSERT_TRUE(log->waitForCount(2));
    onComponent([this] {
        // Auto-save and a fresh TEMP value give save() something to write, so the count of 0 below
        // is owed to the veto alone.
        publicSet->setAutoSave(true);
        publicSet->getParameterSet().getParameter(kTieUp)->setTempValue(std::int32_t{4});
        publicSet->save();
    });
    settle();
    EXPECT_EQ(stores(), 0);
}

TEST_F(PublicParamSet, ClearingALayerAnnouncesWhatWasAskedAndAnotherLayerIsRefused)
{
    request(kTieUp, 7);
    request(kMaxSpeed, 70);
    ASSERT_TRUE(log->waitForCount(2));
    log->clear();
    {
        // The refusals are written on the component's thread, so the capture opens before the
        // messages are sent and settle() runs before its text is read.
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        onSender([] { PARI::CMsgPARClearParameterLayer::CMsgPARClearParameterLayerSender().send(0); });
        onSender([] { PARI::CMsgPARClearParameterLayer::CMsgPARClearParameterLayerSender().send(5); });
        settle();
        EXPECT_NE(capture.text().find("the layer 0 cannot be cleared"), std::string::npos) << capture.text();
        EXPECT_NE(capture.text().find("the layer 5 cannot be cleared"), std::string::npos) << capture.text();
    }
    EXPECT_EQ(log->entries(), std::vector<std::string>{});

    // Layer 2 is TEMP. Both parameters hold a TEMP value, but the hook keeps the speed at 70, so
    // only the tie-up is cleared; it falls from 7 to 3 and is announced alone.
    onComponent([this] { hooks.keptId = kMaxSpeed; });
    onSender([] { PARI::CMsgPARClearParameterLayer::CMsgPARClearParameterLayerSender().send(2); });
    ASSERT_TRUE(log->waitForCount(1));
    settle();
    EXPECT_EQ(log->entries(), (std::vector<std::string>{"394=3"}));
    EXPECT_EQ(layerValue(kMaxSpeed, CParameter::eTemporaryLayer), 70) << "its callback kept it";
}

// A parameter without flag 0x02 keeps its USER value through the clearing, and is announced
// all the same: everything the request reached is announced, changed or not.
TEST_F(PublicParamSet, ClearingUserAnnouncesAlsoTheParametersWhoseUserValueStays)
{
    onComponent([this] {
        CRwParamSet& set = publicSet->getParameterSet();
        // Both get a USER value. The clearing of layer 1 needs the bit 0x02, which 0x00 lacks and
        // 0x0B has: the first keeps its 20, the second loses its 6 and falls back to 3. The speed
        // and the beep volume hold no USER value and are not announced.
        set.getParameter(kActual)->setUserValue(paritest::longValue(20)); // flags 0x00
        set.getParameter(kTieUp)->setUserValue(paritest::longValue(6));
    });
    onSender([] { PARI::CMsgPARClearParameterLayer::CMsgPARClearParameterLayerSender().send(1); });
    ASSERT_TRUE(log->waitForCount(2));
    settle();
    EXPECT_EQ(log->entries(), (std::vector<std::string>{"157=20", "394=3"}));
    EXPECT_EQ(layerValue(kActual, CParameter::eUserLayer), 20);
    EXPECT_EQ(layerValue(kTieUp, CParameter::eUserLayer), -1);
    onComponent([this] { EXPECT_EQ(hooks.heard, (std::vector<std::uint16_t>{kActual, kTieUp})); });
}

// A text that the stored form cannot write (only the machine's own code can put one there: the
// parameter value gate holds texts from outside far shorter) keeps the set from being stored at
// all: the record stored before stays with every value, one Error line says so however often the
// set is saved, and the set is stored whole again once the text fits.
TEST_F(PublicParamSet, ASetHoldingATextTheStoredFormCannotWriteKeepsTheRecordStoredBefore)
{
    constexpr std::uint16_t kWelcome = 259; // KVD_WELCOME_TEXT, string, flags 0x0F: stored
    onComponent([this] {
        publicSet->getParameterSet().insertParameter(
            ParameterPtr(new CParameter(kWelcome, VariantPtr(new PARI::CVariant(std::string("Hello"))))));
    });
    request(kTieUp, 7);
    ASSERT_TRUE(log->waitForCount(1));
    // The memory storage has finished by the time save() returns, so the count can be read at once
    // without settle(). This record, with the tie-up at 7, is the one that has to survive.
    onComponent([this] { publicSet->save(); });
    ASSERT_EQ(stores(), 1);

    {
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        onComponent([this] {
            CRwParamSet& set = publicSet->getParameterSet();
            // 70000 characters exceed the 65535 bytes the stored form can write. The tie-up
            // changes before each of the two saves, to 8 and then to 9, so each save has a new
            // change and is held back by the text alone.
            set.getParameter(kWelcome)->setTempValue(VariantPtr(new PARI::CVariant(std::string(70000, 'x'))));
            set.getParameter(kTieUp)->setTempValue(std::int32_t{8});
            publicSet->save();
            set.getParameter(kTieUp)->setTempValue(std::int32_t{9});
            publicSet->save();
        });
        EXPECT_EQ(stores(), 1) << "neither save stored the set";
        const std::vector<std::string> lines = capture.lines();
        // Two saves were refused, but only the first wrote a line. The assertion also guards the
        // access to lines[0].
        ASSERT_EQ(lines.size(), 1u) << capture.text();
        EXPECT_EQ(lines[0], "PARI/Error/Default> CPublicParamSetPacker: KVD_WELCOME_TEXT (259) holds a text longer "
                            "than the 65535 bytes that the stored form writes; the set UMS is not stored and keeps "
                            "what was stored before");
    }
    const auto before = storage.stored("UMS");
    // The record still holds 7: neither 8 nor 9 slipped into it while the text was too long.
    EXPECT_EQ(before->getParameter(kTieUp)->getValue(CParameter::eUserLayer, false)->getLong(), 7);

    onComponent([this] {
        CRwParamSet& set = publicSet->getParameterSet();
        // With a text that fits, one save writes everything held back so far, the tie-up's 9
        // included.
        set.getParameter(kWelcome)->setTempValue(VariantPtr(new PARI::CVariant(std::string("Welcome"))));
        publicSet->save();
    });
    EXPECT_EQ(stores(), 2);
    const auto after = storage.stored("UMS");
    EXPECT_EQ(after->getParameter(kTieUp)->getValue(CParameter::eUserLayer, false)->getLong(), 9);
    EXPECT_EQ(after->getParameter(kWelcome)->getValue(CParameter::eUserLayer, false)->getString(), "Welcome");
}

TEST_F(PublicParamSet, AutoSaveStoresAfterEveryAnnouncedChange)
{
    onComponent([this] { publicSet->setAutoSave(true); });
    request(kTieUp, 7);
    request(kTieUp, 8);
    ASSERT_TRUE(log->waitForCount(2));
    settle();
    // Two requests give two stores without any call of save(), and the value ends in USER as after
    // an ordinary save.
    EXPECT_EQ(stores(), 2);
    EXPECT_EQ(layerValue(kTieUp, CParameter::eUserLayer), 8);
}

TEST_F(PublicParamSet, ASetBuiltFromASetServesAtOnceAndIsNeverStored)
{
    // The loaded set goes first, otherwise it would answer the requests for the tie-up as well and
    // the log would mix both sets.
    publicSet.reset();
    log->clear();
    CRwParamSet values;
    values.insertParameter(ranged(kTieUp, 3, 0, 9));
    // The set announces its value on construction, without a load.
    msgitest::OnThreadPtr<CPublicParamSetPacker> copy = makeOn<CPublicParamSetPacker>(component, values);
    ASSERT_TRUE(log->waitForCount(1));
    // The set gets a working persistence manager, so the missing store below is not for want of a
    // storage. save() still moves the 8 from TEMP to USER.
    onComponent([&] { copy->setPersistenceMGR(&persistence); });
    request(kTieUp, 8);
    ASSERT_TRUE(log->waitForCount(2));
    onComponent([&] { copy->save(); });
    EXPECT_EQ(log->entries(), (std::vector<std::string>{"394=3", "394=8"}));
    EXPECT_FALSE(values.getParameter(kTieUp)->hasLayerValue(CParameter::eUserLayer)) << "the public set has a copy";
    onComponent([&] { EXPECT_EQ(copy->getParameter(kTieUp)->getValue(CParameter::eUserLayer, false)->getLong(), 8); });
    EXPECT_EQ(stores(), 0);
    copy.reset();
}

// ---- A fresh machine ----------------------------------------------------------------------

// A machine root with the factory class catalog and the factory "ParameterSet" objects of "UMS"
// (class id 40) and "UIISettings" (56), under a real storage handler on a persistence thread of its own.
class FactoryParameterSets : public msgitest::Framework {
protected:
    void SetUp() override
    {
        msgitest::Framework::SetUp();
        machine.create("kvd-parset-XXXXXX", {"V/Import/ParameterSet40.xml", "V/Import/ParameterSet56.xml"});
        // A fatal failure inside create() leaves only that function, so it is checked here to stop
        // the set-up as well.
        ASSERT_FALSE(HasFatalFailure());
        root = machine.root;

        persistenceThread = makeThread("PARPERS", msgitest::kNormal);
        component = makeThread("PARCOMP", msgitest::kNormal);
        ASSERT_TRUE(runOn(component, [] { MSGI::IMsgChannel::releaseHeldMessages(); }));
        restart();
    }
    void TearDown() override
    {
        // The handler goes before the directory it works on and before the framework with its
        // threads.
        dropHandler();
        machine.remove();
        msgitest::Framework::TearDown();
    }
    // A new storage handler on what is stored, as at a new start of the machine.
    void restart()
    {
        // The old handler is gone before the new one starts, so two never work on the same files;
        // on the first call there is none. The persistence manager holds a plain pointer and is
        // given the new handler each time, so the tests drop their sets before they restart.
        dropHandler();
        handler = std::make_unique<PLA::CStorageHandler>(persistenceThread);
        ASSERT_TRUE(handler->startBehavior());
        persistence.setStorageHandler(handler.get());
    }
    void dropHandler()
    {
        if (handler != nullptr) {
            // The empty task lets everything the handler still has queued on its thread run before
            // the handler is destroyed.
            EXPECT_TRUE(runOn(persistenceThread, [] {}));
            handler.reset();
        }
    }
    // A public set of the name, loaded on the component's thread; its TEMP values with
    // fall-through as "id=value", and the set itself for further steps.
    std::string load(const char* name, msgitest::OnThreadPtr<CPublicParamSetPacker>& publicSet)
    {
        publicSet = makeOn<CPublicParamSetPacker>(component, std::string(name));
        std::string text;
        EXPECT_TRUE(runOn(component, [&] {
            publicSet->setPersistenceMGR(&persistence);
            // The values are read in the same task right after load(), so the set has to be
            // complete when load() returns.
            publicSet->load();
            const CRwParamSet& set = publicSet->getParameterSet();
            CRwParamSet::Iterator at;
            set.begin(at);
            while (set.hasNext(at)) {
                const ParameterPtr parameter = set.getNext(at);
                // A space follows every entry, the last one too, so the expected texts in the
                // tests end with a space.
                text += std::to_string(parameter->getId()) + "=" + std::to_string(paritest::tempLong(*parameter)) + " ";
            }
        }));
        return text;
    }

    platest::FactoryRoot machine;
    std::filesystem::path root;
    FwThread* persistenceThread = nullptr;
    FwThread* component = nullptr;
    std::unique_ptr<PLA::CStorageHandler> handler;
    PLA::CPersistenceMGR persistence;
};

TEST_F(FactoryParameterSets, ASetFoundNowhereStartsFromItsFactoryDefinitionsAndKeepsWhatIsSaved)
{
    msgitest::OnThreadPtr<CPublicParamSetPacker> ums;
    EXPECT_EQ(load("UMS", ums), "1=1000 2=800 49=1100 148=0 149=0 150=0 307=1000 308=800 ");
    EXPECT_FALSE(std::filesystem::exists(root / "V/Import/ParameterSet40.xml")) << "taken in";
    ASSERT_TRUE(runOn(component, [&] {
        // The minimum of 100 shows that the ranges came along with the values. The 600 set next
        // lies inside 100..1000 and differs from the 1000 at the start, so it can be recognised
        // after the restart.
        const ParameterConstPtr speed = ums->getParameter(kMaxSpeed);
        EXPECT_EQ(speed->getMinValue()->getLong(), 100);
        ums->getParameterSet().getParameter(kMaxSpeed)->setTempValue(std::int32_t{600});
        ums->save();
    }));
    ums.reset();

    // "USC" has no factory definitions here: it stays as it was.
    msgitest::OnThreadPtr<CPublicParamSetPacker> usc;
    // The empty text shows that a set found nowhere is left empty and does not borrow the
    // definitions of another name.
    EXPECT_EQ(load("USC", usc), "");
    usc.reset();

    // The factory file has been taken in by now, and the new handler knows only what lies on disk,
    // so the 600 shows that the save got there.
    restart();
    EXPECT_EQ(load("UMS", ums), "1=600 2=800 49=1100 148=0 149=0 150=0 307=1000 308=800 ")
        << "the saved packer with its definitions";
    ASSERT_TRUE(runOn(component, [&] {
        // The saved record brings back the range as well as the value: the maximum is still 1000,
        // and the 600 is in USER, where the save put it.
        EXPECT_EQ(ums->getParameter(kMaxSpeed)->getMaxValue()->getLong(), 1000);
        EXPECT_EQ(ums->getParameter(kMaxSpeed)->getValue(CParameter::eUserLayer, false)->getLong(), 600);
    }));
    ums.reset();
}

TEST_F(FactoryParameterSets, TheScreenSettingsStartWithTheLanguageUndefinedAndWithTheAlarmOff)
{
    // This set mixes texts, numbers and a truth value, so the test reads each parameter by its own
    // kind and not through load(), which prints them all as long values.
    auto settings = makeOn<CPublicParamSetPacker>(component, std::string("UIISettings"));
    ASSERT_TRUE(runOn(component, [&] {
        settings->setPersistenceMGR(&persistence);
        settings->load();
        const auto value = [&](std::uint16_t id) {
            return settings->getParameter(id)->getValue(CParameter::eTemporaryLayer, true);
        };
        // These assertions come before the pointers are used. A failure leaves only the function
        // on the component's thread, and the set is still released below.
        ASSERT_FALSE(settings->getParameter(138).isNull()) << "the language is in the set";
        ASSERT_FALSE(value(138).isNull());
        EXPECT_EQ(value(138)->getString(), "UNDEFINED") << "a new machine shows the initial setup";
        EXPECT_EQ(value(335)->getLong(), 101);
        EXPECT_EQ(value(340)->getLong(), 7);
        EXPECT_EQ(value(341)->getLong(), 0);
        EXPECT_EQ(value(342)->getString(), "");
        EXPECT_EQ(value(343)->getLong(), 0);
        EXPECT_EQ(settings->getParameter(343)->getMaxValue()->getLong(), 1);
        EXPECT_FALSE(value(344)->getBool());
    }));
    settings.reset();
}

} // namespace
