// StoreObject replaces the properties of the entries of a device's root-folder object: each entry
// with a DataItem section in the content gets the parameter set of its section; entries without
// one, or with a broken one, stay as they are.
#include "host_link/ADX/CCmdStoreObject.h"

#include "framework/testsupport/TraceCapture.h"
#include "host_link/ADX/tests/DeviceCommandsTestSupport.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CRwParamSet.h"
#include "parameters/PARI/CVariant.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

using adxdevtest::Outcome;

// A device that notes each change it is asked for as "entry: id=value ..." (long values).
class CStoreObjectProvider : public sddtest::CFakeProvider {
public:
    explicit CStoreObjectProvider(std::string name) : CFakeProvider(std::move(name)) {}

    // The change is noted before any answer is chosen, so a change that is then held back or
    // refused still appears in the journal. Ids 1 to 639 are probed in ascending order and absent
    // ones are skipped: a set holding 3=12 and 2=11 for A gives "A: 2=11 3=12", and an empty set
    // gives just "A:".
    void changeCatalogEntry(const PCC::CatalogEntryPtr& entry, const SDDI::SharedParamSetPtr& properties, bool discard,
                            SDDI::ILogicDeviceClientCB* client) override
    {
        std::string text = entry->getNodeName() + ":";
        for (std::uint16_t id = 1; id < 640; ++id) {
            const PARI::CParameter* parameter = properties->findParameter(id);
            if (parameter != nullptr) {
                text += " " + std::to_string(id) + "=" +
                        std::to_string(parameter->getValue(PARI::CParameter::eTemporaryLayer, true)->getLong());
            }
        }
        if (discard) {
            text += " discard";
        }
        {
            // The lock ends before the client is answered. An answer that led straight to another
            // change on this thread would otherwise lock the same non-recursive mutex twice.
            std::lock_guard lock(m_mutex);
            m_changes.push_back(text);
        }
        if (deferAnswers) {
            std::lock_guard lock(m_mutex);
            // The client is kept as a bare pointer, so it has to remain valid until answerDeferred
            // has called it.
            m_deferred.emplace_back(entry, client);
        } else if (failChanges) {
            client->logicDeviceError();
        } else {
            CFakeProvider::changeCatalogEntry(entry, properties, discard, client);
        }
    }
    std::vector<std::string> takeChanges()
    {
        // Taking the changes also empties the journal, so each check sees only what was requested
        // since the last one.
        std::lock_guard lock(m_mutex);
        return std::exchange(m_changes, {});
    }

    // Answers the changes held back, in order, on the calling thread.
    void answerDeferred()
    {
        // The held answers are swapped out under the lock and given without it. A change requested
        // in response to an answer lands in the emptied list and waits for the next call instead
        // of disturbing this loop.
        std::vector<std::pair<PCC::CatalogEntryPtr, SDDI::ILogicDeviceClientCB*>> deferred;
        {
            std::lock_guard lock(m_mutex);
            deferred.swap(m_deferred);
        }
        for (const auto& answer : deferred) {
            answer.second->logicDeviceReceiveEntry(answer.first);
        }
    }

    // Both flags are read on every change, and deferAnswers wins when both are set.
    std::atomic<bool> failChanges{false};
    std::atomic<bool> deferAnswers{false};

private:
    std::vector<std::pair<PCC::CatalogEntryPtr, SDDI::ILogicDeviceClientCB*>> m_deferred;
    std::mutex m_mutex;
    std::vector<std::string> m_changes;
};

// A DataItem section for the entry with a parameter set of long parameters.
std::string storeObjectSection(const std::string& name, const std::map<std::uint16_t, std::int32_t>& values)
{
    // The name goes into the tag unescaped, so it must hold no quote or markup characters. Values
    // are made from 32-bit integers to match the getLong with which the provider notes them.
    PARI::CRwParamSet set;
    for (const auto& [id, value] : values) {
        set.insertParameter(PARI::ParameterPtr(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(value)))));
    }
    std::string xml;
    EXPECT_TRUE(set.toXmlString(xml));
    return "<DataItem name=\"" + name + "\">" + xml + "</DataItem>\r\n";
}

class StoreObject : public adxdevtest::DeviceCommands {
protected:
    void SetUp() override
    {
        // The base fixture comes first because the manager is used below. The catalog is filled
        // before the device is registered, so the manager never meets it half built.
        DeviceCommands::SetUp();
        provider = MMU::CRcPtr<CStoreObjectProvider>(new CStoreObjectProvider("PC_CARD"));
        // SET/ (A, B, C, SUB/ (D)), the entry E.
        const PCC::CatalogFolderPtr set = provider->root()->getFactory()->createFolder("SET");
        for (const char* name : {"A", "B", "C"}) {
            set->getFactory()->createEntry(name);
        }
        set->getFactory()->createFolder("SUB")->getFactory()->createEntry("D");
        provider->root()->getFactory()->createEntry("E");
        manager->registerDevice(provider.get());
        settle();
    }
    void TearDown() override
    {
        // The device is taken off the manager while the base fixture is still up, the reverse of
        // the order in SetUp.
        manager->unregisterDevice(provider.get());
        settle();
        DeviceCommands::TearDown();
    }

    // The command made from a frame whose content follows the body.
    std::unique_ptr<ADX::CCmdStoreObject> makeStoreObject(const adxdevtest::Items& items, const std::string& content)
    {
        std::string body;
        for (const auto& [tag, value] : items) {
            body += adxtest::item(tag, value);
        }
        // Each frame sits in its own heap string, so the address handed to the reader stays good
        // when the vector grows with a test's second command.
        m_frames.push_back(std::make_unique<std::string>(body + content));
        const std::string& frame = *m_frames.back();
        m_readers.push_back(
            std::make_unique<SERI::CStringBufferReader>(frame.data(), static_cast<std::int32_t>(frame.size())));
        // The body size is what separates the items from the content: the reader spans both, and
        // the sections start right after that many bytes.
        return std::make_unique<ADX::CCmdStoreObject>(*m_readers.back(), static_cast<std::uint32_t>(body.size()),
                                                      nullptr);
    }

    MMU::CRcPtr<CStoreObjectProvider> provider;

private:
    // Declared before the readers and therefore destroyed after them, so no reader outlives the
    // bytes it was given.
    std::vector<std::unique_ptr<std::string>> m_frames;
    std::vector<std::unique_ptr<SERI::CStringBufferReader>> m_readers;
};

TEST_F(StoreObject, EntriesWithASectionGetTheirNewParameterSet)
{
    const std::string a = storeObjectSection("A", {{2, 11}, {3, 12}});
    const std::string c = storeObjectSection("C", {{2, 31}});
    const std::string d = storeObjectSection("D", {{2, 41}});
    const std::string e = storeObjectSection("E", {{2, 51}});
    std::string brokenA = storeObjectSection("A", {{2, 99}});
    // Only the 15 characters of the inner end tag go. The DataItem end tag stays, so the section
    // is still found and it is the loading of its parameters that fails.
    brokenA.erase(brokenA.rfind("</ParameterSet>"), 15);
    using Items = adxdevtest::Items;
    const Items set = {{"ClassName", "PC_CARD"}, {"ObjectName", "SET"}};
    struct Case {
        const char* label;
        Items items;
        std::string content;
        const char* reply;
        std::vector<std::string> changes;
        // A trace line expected, or "".
        const char* trace;
    };
    // The order of the sections does not matter. In the first case C, A and D are given, but the
    // changes follow the visit: SUB sorts last and so comes first with its D, then C, then B
    // without a section, then A. In the case without an end tag, 19 is the length of the start tag
    // for A, so substr keeps 40 characters from inside the section and never reaches its end.
    const Case cases[] = {
        {"sections for some entries, text between them",
         set,
         "junk" + c + "more" + a + d,
         "Status(Result=true, Message=0)",
         // Children in descending order of their names.
         {"D: 2=41", "C: 2=31", "A: 2=11 3=12"},
         "CCmdStoreObject::visitEntry - data for <B> : parse start tag!"},
        {"a repeated section: the first counts",
         set,
         a + storeObjectSection("A", {{2, 77}}),
         "Status(Result=true, Message=0)",
         {"A: 2=11 3=12"},
         ""},
        {"a broken parameter set",
         set,
         brokenA + c,
         "Status(Result=true, Message=0)",
         {"C: 2=31"},
         "CCmdStoreObject::visitEntry - cannot load new parameters <A>"},
        {"an end tag missing",
         set,
         "<DataItem name=\"A\">" + a.substr(19, 40),
         "Status(Result=true, Message=0)",
         {},
         "CCmdStoreObject::visitEntry - data for <A> : parse error end tag!"},
        {"the name's letter case",
         {{"ClassName", "PC_CARD"}, {"ObjectName", "set"}},
         a,
         "Status(Result=false, Message=7)",
         {},
         "CCmdStoreObject::visitFolder file <set> not found!"},
        // clang-format off
        {"an object in a sub-folder", {{"ClassName", "PC_CARD"}, {"ObjectName", "D"}}, d, "Status(Result=false, Message=7)",
         {}, ""},
        {"a section's entry name in another case", set, storeObjectSection("a", {{2, 1}}), "Status(Result=true, Message=0)",
         {}, ""},
        {"an entry as the object", {{"ObjectName", "E"}, {"ClassName", "PC_CARD"}, {"Other", "1"}}, e,
         "Status(Result=true, Message=0)", {"E: 2=51"}, "Invalid ID-tag in StoreObject message: Other"},
        {"an entry without a section", {{"ClassName", "PC_CARD"}, {"ObjectName", "E"}}, a, "Status(Result=true, Message=0)",
         {}, ""},
        {"an unknown class name", {{"ClassName", "Personal"}, {"ObjectName", "SET"}}, a, "Status(Result=false, Message=20)",
         {}, ""},
        // clang-format on
        {"no tags", {}, a, "Status(Result=false, Message=20)", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The level is raised before the command is made, so that lines traced while the frame is
        // read are captured as well as those of the run.
        ADX::g_trace.setLevel(TCSI::kTraceInfo);
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        auto command = makeStoreObject(c.items, c.content);
        const Outcome outcome = run(*command);
        ADX::g_trace.resetLevel();
        // The cases answered with 7 or 20 also count as executed and report done once; a refusal
        // here shows only in the reply.
        EXPECT_TRUE(outcome.executed);
        EXPECT_EQ(outcome.doneCalls, 1);
        EXPECT_EQ(outcome.reply, c.reply);
        // The whole list is compared, so an extra request or another order fails too. The catalog
        // is not rebuilt between cases, which is why the requests are checked and not the state of
        // the entries.
        EXPECT_EQ(provider->takeChanges(), c.changes);
        if (*c.trace != '\0') {
            EXPECT_NE(capture.text().find(c.trace), std::string::npos) << capture.text();
        }
    }
}

// With a single entry as the object the reply depends on the device's answer, whereas for a folder
// it does not.
TEST_F(StoreObject, ADeviceErrorOnTheChangeOfAnEntryAnswers17)
{
    provider->failChanges = true;
    const std::string e = storeObjectSection("E", {{2, 51}});
    auto entry = makeStoreObject({{"ClassName", "PC_CARD"}, {"ObjectName", "E"}}, e);
    EXPECT_EQ(run(*entry).reply, "Status(Result=false, Message=17)");
    // A folder's command ends when its requests are out; the device's later error changes nothing.
    auto folder = makeStoreObject({{"ClassName", "PC_CARD"}, {"ObjectName", "SET"}}, storeObjectSection("B", {{2, 1}}));
    EXPECT_EQ(run(*folder).reply, "Status(Result=true, Message=0)");
    // Both refused changes are listed, since the provider notes a request before it answers with
    // the error.
    EXPECT_EQ(provider->takeChanges(), (std::vector<std::string>{"E: 2=51", "B: 2=1"}));
}

TEST_F(StoreObject, LateAnswersToTheChangesRequestNothingMore)
{
    // The device answers only after the command has sent all its requests and ended: each answer
    // must not lead to the entry's change being requested again.
    provider->deferAnswers = true;
    auto command = makeStoreObject({{"ClassName", "PC_CARD"}, {"ObjectName", "SET"}},
                                   storeObjectSection("B", {{2, 2}}) + storeObjectSection("C", {{2, 3}}));
    // The reply is already success although no answer has been given yet. The command stays alive
    // to the end of the test, so the late answers arrive while it still exists.
    EXPECT_EQ(run(*command).reply, "Status(Result=true, Message=0)");
    // One round would not be enough: a change wrongly requested by an answer is itself held back,
    // and only a later round would answer it and show whether the requests go on repeating.
    for (int round = 0; round < 3; ++round) {
        provider->answerDeferred();
        settle();
    }
    // A, visited last, has no section.
    EXPECT_EQ(provider->takeChanges(), (std::vector<std::string>{"C: 2=3", "B: 2=2"}));
}

} // namespace
