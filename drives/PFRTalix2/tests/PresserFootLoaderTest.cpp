// The presser-foot loader on a text persistence: the recognised family loads the remembered foot
// and announces its set filled up from the default set, the possible names of every family, the
// start permission by the selected foot's family, a foot without a set, and a foot no longer
// recognised.
#include "drives/PFRTalix2/CPresserFootLoader.h"
#include "drives/PFRTalix2/tests/PfrTestPersistence.h"
#include "drives/UMSI/CMsgUMSImmediatelyBeforeStart.h"
#include "drives/UMSI/CMsgUMSImmediatelyBeforeStartFailed.h"
#include "drives/UMSI/CMsgUMSImmediatelyBeforeStartOk.h"
#include "framework/testsupport/TraceCapture.h"
#include "machine/CCVI/CMsgCCVConditionItemStateChanged.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "parameters/testsupport/ChangeRequests.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

using PFRTalix2::CPresserFootLoader;
using Lines = std::vector<std::string>;

// "<id>=<value>" of the parameter's TEMP value with fall-through ("<id>=none" without one); a list
// is written with commas, a float with "%g".
std::string loaderTestLine(const PARI::ParameterConstPtr& parameter)
{
    const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
    // Stays "none" for a missing value and also for a value type that the switch doesn't name.
    std::string text = "none";
    if (!value.isNull()) {
        switch (value->getType()) {
        case PARI::CVariant::eBool:
            text = value->getBool() ? "true" : "false";
            break;
        case PARI::CVariant::eLong:
            text = std::to_string(value->getLong());
            break;
        case PARI::CVariant::eFloat: {
            char number[32];
            // "%g" drops trailing zeros, so 5.5 is written "5.5" and not "5.500000" as
            // std::to_string would give.
            std::snprintf(number, sizeof number, "%g", value->getFloat());
            text = number;
            break;
        }
        case PARI::CVariant::eString:
            text = value->getString();
            break;
        case PARI::CVariant::eStringVector:
            // The preset "none" has to go first, because the loop takes an empty text as the sign
            // that no comma is needed yet. A and B give "A,B"; an empty list gives "368=" and not
            // "368=none".
            text.clear();
            for (const std::string& member : value->getStringVector()) {
                text += (text.empty() ? "" : ",") + member;
            }
            break;
        default:
            break;
        }
    }
    return std::to_string(parameter->getId()) + "=" + text;
}

// Keeps, in order, the announced foot parameters and the change requests of the current foot.
class LoaderTestListener
    : public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
      public partest::ChangeRequests,
      public UMSI::CMsgUMSImmediatelyBeforeStartOk::CMsgUMSImmediatelyBeforeStartOkReceiver,
      public UMSI::CMsgUMSImmediatelyBeforeStartFailed::CMsgUMSImmediatelyBeforeStartFailedReceiver {
public:
    LoaderTestListener()
    {
        // In the order given: foot name, largest stitch width, speed limit, possible names and
        // recognised flag. The optic id and the length-sensor flag, which the tests send
        // themselves, aren't among them, so the kept lines are the loader's answers.
        for (std::uint16_t id : {350, 351, 352, 368, 369}) {
            CMsgPARParameterChangedReceiver::registerParameter(id, true);
        }
        // Limited to the current foot (50), so the tests' own requests for the foot name and the
        // recognised flag leave no line.
        CMsgPARChangeParameterReceiver::registerParameter(CPresserFootLoader::kCurrentFootNameId, true);
    }
    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override
    {
        add("changed " + loaderTestLine(message->getParameter()));
    }
    void onRequest(const PARI::ParameterConstPtr& parameter) override { add("request " + loaderTestLine(parameter)); }
    void onMsgUMSImmediatelyBeforeStartOk(UMSI::CMsgUMSImmediatelyBeforeStartOk*) override { add("start ok"); }
    void onMsgUMSImmediatelyBeforeStartFailed(UMSI::CMsgUMSImmediatelyBeforeStartFailed*) override
    {
        add("start failed");
    }
    Lines take()
    {
        // The test body takes the lines on its own thread while messages may arrive on the
        // framework thread. Taking also empties the list, so a later check sees only what came
        // after it.
        std::lock_guard lock(m_mutex);
        return std::exchange(m_lines, {});
    }

private:
    void add(std::string line)
    {
        // All message kinds go into one list, which lets a test check their order among each
        // other.
        std::lock_guard lock(m_mutex);
        m_lines.push_back(std::move(line));
    }
    std::mutex m_mutex;
    Lines m_lines;
};

std::string footSet(const char* name, const char* possible, const char* more = "")
{
    // The name is quoted here, but "possible" is inserted as it stands and must bring its own
    // quoted list elements; an empty text gives an empty list. "more" stands last although its ids
    // 351 and 352 lie between 350 and 368, and the loader still announces in id order.
    return std::string("<Element v=\"Parameter\"><ID>350</ID><Def>\"") + name + "\"</Def></Element>" +
           "<Element v=\"Parameter\"><ID>368</ID><Def>" + possible + "</Def></Element>" + more;
}

// Runs one loader on "thread", while "driver" plays the rest of the machine. The loader's answers
// are checked as text lines from the listener, its start permission through askStart() and its
// condition item through footFits().
class PresserFootLoader : public pfrtest::PersistenceFramework {
protected:
    void SetUp() override
    {
        pfrtest::PersistenceFramework::SetUp();
        // The default set gives every foot the speed limit; foot A has a stitch width it lacks.
        store.putSet("KVD_PFT_0_DEFAULT",
                     footSet("", "", "<Element v=\"Parameter\"><ID>352</ID><Def>1000</Def></Element>"));
        store.putSet("KVD_PFT_A", footSet("A", "<e>\"A\"</e><e>\"B\"</e>",
                                          "<Element v=\"Parameter\"><ID>351</ID><Def>5.5</Def></Element>"));
        store.putSet("KVD_PFT_B", footSet("B", "<e>\"B\"</e>"));
        store.putSet("KVD_PFT_C", footSet("C", "<e>\"C\"</e>"));
        // The current foot starts as A, which has a set and belongs to the family of id 1.
        store.putSet("PFR", "<Element v=\"Parameter\"><ID>50</ID><Def>\"A\"</Def></Element>");
        // Id 1 leads to the family of A, id 2 to that of C. B has a set but no row, so it belongs
        // to a family only through the names that A's set lists.
        store.put(CPresserFootLoader::kClassName,
                  "<root><PFRTalix2_CPresserFootLoader><LoadOnOpticRecognized>0</LoadOnOpticRecognized>"
                  "<RememberLastSelectedFoot>0</RememberLastSelectedFoot><SaveFoot>1</SaveFoot>"
                  "<WrongFamilyCondition>\"SelectedPresserfootFitsToOptic\"</WrongFamilyCondition><Id2Family>"
                  "<Element v=\"CId2PresserFootFamily\"><Id>1</Id><Family>\"KVD_PFT_A\"</Family></Element>"
                  "<Element v=\"CId2PresserFootFamily\"><Id>2</Id><Family>\"KVD_PFT_C\"</Family></Element>"
                  "</Id2Family></PFRTalix2_CPresserFootLoader></root>");
        thread = makeThread();
        driver = makeThread();
        // Runs after the store has been filled, because readConfiguration() takes the loader's
        // text from it. The listener is made before the loader so that it misses no announcement.
        ASSERT_TRUE(runOn(thread, [this] {
            listener = std::make_unique<LoaderTestListener>();
            loader = std::make_unique<CPresserFootLoader>();
            EXPECT_TRUE(loader->resolveRelations());
            EXPECT_TRUE(loader->readConfiguration());
            loader->initialize(SYMI::CConfirmationTokenPtr());
        }));
        ASSERT_TRUE(drain(thread));
        // Lines from the initialisation are dropped, so that each test starts with an empty list.
        listener->take();
    }
    void TearDown() override
    {
        // The loader ends on the thread that made it, and before the base class withdraws the
        // store it loads its sets from.
        runOn(thread, [this] {
            loader.reset();
            listener.reset();
        });
        // The sender was made on the driver thread by askStart() and ends there too. In a test
        // that asked for no start the pointer is empty and the reset does nothing.
        runOn(driver, [this] { starter.reset(); });
        pfrtest::PersistenceFramework::TearDown();
    }

    // Delivers the notification or change request to the loader and waits for its answers.
    void notify(std::uint16_t id, PARI::CVariant* value)
    {
        // A notification tells the loader that a value has changed; request() below asks for a
        // change that the loader itself has to carry out, such as selecting another foot.
        ASSERT_TRUE(runOn(driver, [id, value] {
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender sender;
            sender.send(PARI::ParameterConstPtr(new PARI::CParameter(id, PARI::VariantPtr(value))));
        }));
        ASSERT_TRUE(drain(thread));
    }
    void request(std::uint16_t id, PARI::CVariant* value)
    {
        ASSERT_TRUE(runOn(driver, [id, value] {
            PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender sender;
            sender.send(PARI::ParameterConstPtr(new PARI::CParameter(id, PARI::VariantPtr(value))));
        }));
        ASSERT_TRUE(drain(thread));
    }
    // The loader's verdict on one start request: "start ok" or "start failed".
    std::string askStart()
    {
        // Older lines go first, since the verdict is judged by the number of lines that follow.
        listener->take();
        EXPECT_TRUE(runOn(driver, [this] {
            // Made on first use so that its construction runs on the driver thread, then kept for
            // later requests.
            if (starter == nullptr) {
                starter = std::make_unique<UMSI::CMsgUMSImmediatelyBeforeStart::CMsgUMSImmediatelyBeforeStartSender>();
            }
            starter->send();
        }));
        EXPECT_TRUE(drain(thread));
        const Lines lines = listener->take();
        // One request must bring exactly one answer. With none the result is "answers: 0", which
        // equals neither verdict and shows the count in the failure message.
        return lines.size() == 1 ? lines[0] : "answers: " + std::to_string(lines.size());
    }
    static bool footFits()
    {
        // The condition item is separate from the start verdict: with the length sensor required,
        // foot C may start although this is false.
        return CCVI::CMsgCCVConditionItemStateChanged::isConditionItemFulfilled(CCVI::eSelectedPresserfootFitsToOptic);
    }

    FwThread* thread = nullptr;
    FwThread* driver = nullptr;
    std::unique_ptr<LoaderTestListener> listener;
    std::unique_ptr<CPresserFootLoader> loader;
    std::unique_ptr<UMSI::CMsgUMSImmediatelyBeforeStart::CMsgUMSImmediatelyBeforeStartSender> starter;
};

TEST_F(PresserFootLoader, RecognisedFamilyLoadsTheRememberedFootFilledUpFromTheDefaultSet)
{
    // The capture has to stand before the notification, as the message checked at the end is
    // traced while the foot is loaded.
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    EXPECT_EQ(loader->getConditionItem(), CCVI::eSelectedPresserfootFitsToOptic);
    notify(CPresserFootLoader::kOpticRecognizedId, new PARI::CVariant(std::int32_t{1}));
    EXPECT_TRUE(loader->isFootLoaded());
    ASSERT_NE(loader->getSelectedFamily(), nullptr);
    EXPECT_EQ(loader->getSelectedFamily()->getFamily(), "KVD_PFT_A");
    // The foot's set in id order with the default's speed limit, then recognised, then the names
    // of the own family followed by the other family's.
    EXPECT_EQ(listener->take(), (Lines{"changed 350=A", "changed 351=5.5", "changed 352=1000", "changed 368=A,B",
                                       "changed 369=true", "changed 368=A,B,C"}));
    // Parameter 351 is in the set of A but not in the default set. The loader reports that and
    // still announces 5.5; 352 is the reverse case and comes from the default set alone.
    EXPECT_NE(trace.text().find("Parameter KVD_PRESSER_FOOT_STITCH_WIDTH_MAX not in Default Parameterset"),
              std::string::npos)
        << trace.text();
}

TEST_F(PresserFootLoader, StartIsRefusedOnlyForAFootOutsideTheAttachedFamilyOnceStarted)
{
    notify(CPresserFootLoader::kOpticRecognizedId, new PARI::CVariant(std::int32_t{1}));
    EXPECT_EQ(askStart(), "start ok") << "before the start phase no start is refused";
    // From here on the selected foot's family decides about a start.
    loader->start();

    struct Case {
        const char* foot;
        bool lmsRequired;
        const char* verdict;
        bool fits;
    };
    // The order counts: the last row turns the length-sensor flag off again, so the refusal for id
    // 9 after the loop is checked without that exemption.
    const Case cases[] = {
        {"B", false, "start ok", true},      // listed by the family of A
        {"C", false, "start failed", false}, // a foot of another family
        {"C", true, "start ok", false},      // the length-sensor foot is needed: nothing refused
        {"A", false, "start ok", true},      // the family's own foot
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.foot);
        notify(CPresserFootLoader::kLmsRequiredId, new PARI::CVariant(c.lmsRequired));
        request(CPresserFootLoader::kFootNameId, new PARI::CVariant(std::string(c.foot)));
        const Lines answers = listener->take();
        // The parameters of the foot's set arrive in the same list, so the request is searched
        // for. It shows that the loader passes the selected foot on as the new current foot.
        EXPECT_NE(std::find(answers.begin(), answers.end(), std::string("request 50=") + c.foot), answers.end());
        EXPECT_EQ(askStart(), c.verdict);
        EXPECT_EQ(footFits(), c.fits);
    }

    // An id without a family deselects it: every start is refused.
    notify(CPresserFootLoader::kOpticRecognizedId, new PARI::CVariant(std::int32_t{9}));
    EXPECT_EQ(loader->getSelectedFamily(), nullptr);
    // No set is loaded without a family. The names then follow the table: A and B from the first
    // row, C from the second.
    EXPECT_EQ(listener->take(), (Lines{"changed 368=A,B,C"}));
    EXPECT_EQ(askStart(), "start failed");
}

TEST_F(PresserFootLoader, FootWithoutASetLoadsNothingAndLeavesNoFootLoaded)
{
    notify(CPresserFootLoader::kOpticRecognizedId, new PARI::CVariant(std::int32_t{1}));
    ASSERT_TRUE(loader->isFootLoaded());
    listener->take();
    // The store holds no "KVD_PFT_X", so the load fails. Foot A, loaded before, doesn't remain as
    // a substitute.
    request(CPresserFootLoader::kFootNameId, new PARI::CVariant(std::string("X")));
    EXPECT_EQ(listener->take(), Lines{}) << "no parameter announced, no request for the current foot";
    EXPECT_FALSE(loader->isFootLoaded());
}

TEST_F(PresserFootLoader, FootNoLongerRecognisedFallsBackToTheFamilysOwnFoot)
{
    notify(CPresserFootLoader::kOpticRecognizedId, new PARI::CVariant(std::int32_t{1}));
    // B belongs to the family but isn't its own foot, so the return to A below is a real change.
    request(CPresserFootLoader::kFootNameId, new PARI::CVariant(std::string("B")));
    listener->take();

    request(CPresserFootLoader::kRecognizedId, new PARI::CVariant(true));
    EXPECT_EQ(listener->take(), Lines{}) << "a foot still recognised stays";
    request(CPresserFootLoader::kRecognizedId, new PARI::CVariant(false));
    // The family stays selected although no foot counts as loaded, which is why it can be asked
    // for its set name next.
    EXPECT_FALSE(loader->isFootLoaded());
    EXPECT_EQ(loader->getSelectedFamily()->getFootSetName(), "KVD_PFT_A");
    // The set of A is announced as in a normal load, but 369 is false, and the request for the
    // current foot carries no value, hence "none".
    EXPECT_EQ(listener->take(), (Lines{"changed 350=A", "changed 351=5.5", "changed 352=1000", "changed 368=A,B",
                                       "changed 369=false", "request 50=none", "changed 368=A,B,C"}));
}

} // namespace
