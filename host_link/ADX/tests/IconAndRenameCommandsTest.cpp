// LoadIcon answers a file's thumbnail from its catalog entry; RenameFile asks the device to give
// one entry a new name, upper-cased, and answers what the device did. Both walk the device's
// catalog along the request's path and answer their own code for each failure.
#include "host_link/ADX/CCmdLoadIcon.h"
#include "host_link/ADX/CCmdRenameFile.h"

#include "framework/BTI/CByteArray.h"
#include "framework/testsupport/TraceCapture.h"
#include "host_link/ADX/CDevicePath.h"
#include "host_link/ADX/tests/DeviceCommandsTestSupport.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/testsupport/MachineFilesRoot.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace {

using adxdevtest::Items;
using adxdevtest::Outcome;
using Names = std::vector<std::string>;

// The string's own length sizes the array, so bytes of value zero inside it are kept. The array is
// handed to the variant and the variant to the parameter, so the caller owns the returned property
// alone.
PARI::ParameterPtr iconBytesProperty(std::uint16_t id, const std::string& bytes)
{
    auto array = std::make_unique<BTI::CByteArray>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), array->getData());
    return PARI::ParameterPtr(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(std::move(array)))));
}

// Records the folders the walk opens (each visit of a folder lists its children).
class CIconRecordingFactory : public pcctest::CMemoryFactory {
public:
    // Only a reference to the list is kept, so the vector must outlive the folder that owns this
    // factory.
    CIconRecordingFactory(std::string name, std::vector<std::string>& listed)
        : m_name(std::move(name)), m_listed(listed)
    {
    }
    const NodeList& getChildren() override
    {
        // The name is noted before the children are handed out, so an empty folder is recorded
        // too, and a folder listed twice appears twice.
        m_listed.push_back(m_name);
        return CMemoryFactory::getChildren();
    }

private:
    std::string m_name;
    std::vector<std::string>& m_listed;
};

// Answers openCatalog with an empty folder handle.
class CIconNoRootProvider : public sddtest::CFakeProvider {
public:
    explicit CIconNoRootProvider(std::string name) : CFakeProvider(std::move(name)) {}
    void openCatalog(SDDI::ILogicDeviceClientCB* client) override
    {
        // The answer comes inside the openCatalog call itself and has the form of a success, so
        // the command has to look at the handle before it walks the folder. The table below
        // expects code 16 for this device.
        client->logicDeviceReceiveFolder(PCC::CatalogFolderPtr());
    }
};

class IconAndRename : public adxdevtest::DeviceCommands {};

TEST_F(IconAndRename, LoadIconAnswersTheMatchedEntrysThumbnail)
{
    const PCC::CatalogFolderPtr designs = addDevice("MyDesign");
    addDevice("GONE", 1000.0F, false);
    MMU::CRcPtr<CIconNoRootProvider> noRoot(new CIconNoRootProvider("NOROOT"));
    // The manager is given a raw pointer, so noRoot has to stay alive while the device is
    // registered. The test takes the device out again before its end.
    manager->registerDevice(noRoot.get());
    settle();
    std::string thumbnail(300, '\0');
    // The 300 bytes run from 0 to 255 and then from 0 to 43. A copy that stopped at a zero byte,
    // changed line ends or kept the length in one byte would give another text.
    for (std::size_t i = 0; i < thumbnail.size(); ++i) {
        thumbnail[i] = static_cast<char>(i);
    }
    // LoadIcon finds the thumbnail under property 44. The entry beside it, plain.exp, has no such
    // property and so gives code 18 although the file is found.
    designs->getFactory()->createEntry("Flower.exp")->setProperty(iconBytesProperty(44, thumbnail));
    designs->getFactory()->createEntry("plain.exp");
    designs->getFactory()->createFolder("TULIP.EXP");

    // When executed is false the command refuses in execute(). The reply is then ready without a
    // done call.
    struct Case {
        Items items;
        bool executed;
        std::string reply;
    };
    // The device name has to match exactly, so mydesign gives 20, while the file name matches in
    // either case. Both slash and backslash separate segments, and the tag X is skipped. The Path
    // stands last in each row that has one, because the trace text is taken from the last item.
    const std::vector<Case> cases = {
        {{{"Path", "MyDesign/flower.exp"}}, true, "LoadResult(Valid=true, DesignInfo=" + thumbnail + ")"},
        {{{"X", "1"}, {"Path", "MyDesign\\FLOWER.EXP"}}, true, "LoadResult(Valid=true, DesignInfo=" + thumbnail + ")"},
        {{{"Path", "MyDesign/plain.exp"}}, true, "Status(Result=false, Message=18)"},
        // A folder of the name is no file.
        {{{"Path", "MyDesign/tulip.exp"}}, true, "Status(Result=false, Message=16)"},
        {{{"Path", "MyDesign/NOPE/flower.exp"}}, true, "Status(Result=false, Message=17)"},
        {{{"Path", "NOROOT/flower.exp"}}, true, "Status(Result=false, Message=16)"},
        {{{"Path", "GONE/flower.exp"}}, true, "Status(Result=false, Message=17)"},
        {{{"Path", "mydesign/flower.exp"}}, true, "Status(Result=false, Message=20)"},
        {{{"Path", "MyDesign"}}, false, "Status(Result=false, Message=4)"},
        {{{"Path", "MyDesign/.."}}, false, "Status(Result=false, Message=4)"},
        {{}, false, "Status(Result=false, Message=0)"},
    };
    for (const Case& c : cases) {
        // Calling back() on an empty list is undefined, so the row without tags gets a fixed text.
        SCOPED_TRACE(c.items.empty() ? std::string("no tag") : c.items.back().second);
        auto command = make<ADX::CCmdLoadIcon>(c.items, nullptr);
        // The thumbnail travels as the DesignInfo item of the reply, not as an object behind it.
        EXPECT_FALSE(command->hasObject());
        const Outcome outcome = run(*command);
        EXPECT_EQ(outcome.executed, c.executed);
        EXPECT_EQ(outcome.doneCalls, c.executed ? 1 : 0);
        // rfind with position 0 tests only the start of the text, so success is expected exactly
        // for the rows whose reply begins with LoadResult.
        EXPECT_EQ(outcome.success, c.reply.rfind("LoadResult", 0) == 0);
        // The comparison is made inside EXPECT_TRUE so that a failure prints at most 60 characters
        // and not the whole binary thumbnail.
        EXPECT_TRUE(outcome.reply == c.reply) << outcome.reply.substr(0, 60);
    }
    manager->unregisterDevice(noRoot.get());
    settle();
}

TEST_F(IconAndRename, LoadIconWalksOneFolderPerSegment)
{
    std::vector<std::string> listed;
    const PCC::CatalogFolderPtr card = addDevice("PC_CARD");
    const PCC::CatalogFolderPtr a = card->getFactory()->createFolder("A");
    // Children are created through the folder's factory, so the recording factory has to be in
    // place before B is created in A. The same holds for B and X.EXP.
    a->setFactory(std::make_unique<CIconRecordingFactory>("A", listed));
    const PCC::CatalogFolderPtr b = a->getFactory()->createFolder("B");
    b->setFactory(std::make_unique<CIconRecordingFactory>("B", listed));
    b->getFactory()->createEntry("X.EXP")->setProperty(iconBytesProperty(44, "bmp-icon"));
    auto command = make<ADX::CCmdLoadIcon>({{"Path", "PC_CARD/A/B/x.exp"}}, nullptr);
    const Outcome outcome = run(*command);
    EXPECT_EQ(outcome.reply, "LoadResult(Valid=true, DesignInfo=bmp-icon)");
    // The device's root keeps its ordinary factory and is not recorded. A walk that listed A twice
    // would give A, A, B and fail here.
    EXPECT_EQ(listed, (Names{"A", "B"}));
}

// Records each change asked for and answers as it is told: with the entry renamed as asked, with
// success, with a catalog change, or with an error.
class CRenameProvider : public sddtest::CFakeProvider {
public:
    enum class Answer { entry, success, changed, error };
    CRenameProvider(std::string name, Answer answer) : CFakeProvider(std::move(name)), m_answer(answer) {}

    void changeCatalogEntry(const PCC::CatalogEntryPtr& entry, const SDDI::SharedParamSetPtr& properties, bool discard,
                            SDDI::ILogicDeviceClientCB* client) override
    {
        // The question mark stays when the set is null, holds more or less than one property, or
        // has no string as the name. Such a request is recorded as "old.exp->?" and fails the
        // comparison in the test.
        std::string newName = "?";
        const PARI::CParameter* name =
            properties.isNull() ? nullptr : properties->findParameter(PCC::kPropertyNodeName);
        if (name != nullptr && properties->getCount() == 1) {
            const PARI::VariantConstPtr value = name->getValue(PARI::CParameter::eDefaultLayer, false);
            if (value.get() != nullptr && value->isString()) {
                newName = value->getString();
            }
        }
        {
            // The lock covers the list alone. The client is answered after it is released, because
            // the mutex is not recursive and a client that came back into requests() on this
            // thread would block.
            std::lock_guard lock(m_mutex);
            // The old name has to be read here, before the entry answer renames the entry;
            // afterwards the record would read "NEW.EXP->NEW.EXP". A request with discard set gets
            // a suffix that no expected text has.
            m_requests.push_back(entry->getNodeName() + "->" + newName + (discard ? " discard" : ""));
        }
        switch (m_answer) {
        case Answer::entry:
            entry->setNodeName(newName);
            client->logicDeviceReceiveEntry(entry);
            break;
        case Answer::success:
            client->logicDeviceSuccess();
            break;
        case Answer::changed:
            // The entry keeps its old name in this answer. Only its parent folder is reported as
            // changed.
            client->logicDeviceCatalogChanged(entry->getParent());
            break;
        case Answer::error:
            client->logicDeviceError();
            break;
        }
    }
    std::vector<std::string> requests()
    {
        // A copy is returned under the lock, so the caller can go through it while further
        // requests arrive.
        std::lock_guard lock(m_mutex);
        return m_requests;
    }

private:
    // Set once in the constructor and then only read, so it needs no lock.
    Answer m_answer;
    std::mutex m_mutex;
    std::vector<std::string> m_requests;
};

class RenameFile : public IconAndRename {
protected:
    MMU::CRcPtr<CRenameProvider> addRenameDevice(const std::string& name,
                                                 CRenameProvider::Answer answer = CRenameProvider::Answer::entry)
    {
        MMU::CRcPtr<CRenameProvider> provider(new CRenameProvider(name, answer));
        manager->registerDevice(provider.get());
        // The fixture keeps its own reference, so the provider outlives the caller's pointer while
        // the manager knows the device.
        m_renameProviders.push_back(provider);
        settle();
        return provider;
    }
    // The root: OLD.EXP, the folders DESIGNS (old.exp, keep.exp), designs (old.exp) and lower
    // (old.exp), and the folder SUB holding the folder OLD.EXP.
    static void plant(const PCC::CatalogFolderPtr& root)
    {
        // The entry answer really renames the entry, so the old tree is cleared first. Without
        // this a second case would look for old.exp and find NEW.EXP.
        pcctest::factoryOf(root).clearChildren();
        root->getFactory()->createEntry("OLD.EXP");
        const PCC::CatalogFolderPtr designs = root->getFactory()->createFolder("DESIGNS");
        designs->getFactory()->createEntry("old.exp");
        designs->getFactory()->createEntry("keep.exp");
        root->getFactory()->createFolder("designs")->getFactory()->createEntry("old.exp");
        // A request for lower is upper-cased to LOWER, which does not match this folder, so code
        // 23 shows the upper-casing.
        root->getFactory()->createFolder("lower")->getFactory()->createEntry("old.exp");
        // OLD.EXP is a folder here, so a lookup that did not tell files from folders would rename
        // it.
        root->getFactory()->createFolder("SUB")->getFactory()->createFolder("OLD.EXP");
    }

    fsatest::MachineFilesRoot m_files{"kvd-adx-rename"};

private:
    std::vector<MMU::CRcPtr<CRenameProvider>> m_renameProviders;
};

TEST_F(RenameFile, AsksTheDeviceToRenameTheMatchedEntryWithoutCarryingTheChangeOver)
{
    const MMU::CRcPtr<CRenameProvider> card = addRenameDevice("PC_CARD");
    addDevice("GONE", 1000.0F, false);
    struct Case {
        Items items;
        bool executed;
        const char* reply;
        // The requests made by this row alone, although the provider collects those of all rows.
        Names requests;
    };
    // The last segment of the source is taken as the file name, so PC_CARD/DESIGNS looks for a
    // file DESIGNS in the root, meets only a folder and gives 16. A missing folder gives 23, an
    // unknown device 20. A missing new name gives 4 and a missing source 0, both before any device
    // is asked.
    const Case cases[] = {
        {{{"SourcePath", "PC_CARD/DESIGNS/old.exp"}, {"DestinationName", "new.exp"}},
         true,
         "Status(Result=true, Message=0)",
         {"old.exp->NEW.EXP"}},
        {{{"DestinationName", "Tulip.exp"}, {"SourcePath", "PC_CARD\\old.exp"}},
         true,
         "Status(Result=true, Message=0)",
         {"OLD.EXP->TULIP.EXP"}},
        // The folder path is upper-cased, and folder names match exactly.
        {{{"SourcePath", "PC_CARD/designs/old.exp"}, {"DestinationName", "new.exp"}},
         true,
         "Status(Result=true, Message=0)",
         {"old.exp->NEW.EXP"}},
        {{{"SourcePath", "PC_CARD/lower/old.exp"}, {"DestinationName", "new.exp"}},
         true,
         "Status(Result=false, Message=23)",
         {}},
        {{{"SourcePath", "PC_CARD/NOPE/old.exp"}, {"DestinationName", "new.exp"}},
         true,
         "Status(Result=false, Message=23)",
         {}},
        {{{"SourcePath", "PC_CARD/DESIGNS/gone.exp"}, {"DestinationName", "new.exp"}},
         true,
         "Status(Result=false, Message=16)",
         {}},
        // A sub-folder of the file's name is not renamed, and not entered.
        {{{"SourcePath", "PC_CARD/SUB/old.exp"}, {"DestinationName", "new.exp"}},
         true,
         "Status(Result=false, Message=16)",
         {}},
        // Only the user designs are looked into for the new name: elsewhere the device decides.
        {{{"SourcePath", "PC_CARD/DESIGNS/old.exp"}, {"DestinationName", "KEEP.EXP"}},
         true,
         "Status(Result=true, Message=0)",
         {"old.exp->KEEP.EXP"}},
        {{{"SourcePath", "GONE/old.exp"}, {"DestinationName", "new.exp"}},
         true,
         "Status(Result=false, Message=15)",
         {}},
        {{{"SourcePath", "NODEV/old.exp"}, {"DestinationName", "new.exp"}},
         true,
         "Status(Result=false, Message=20)",
         {}},
        {{{"SourcePath", "PC_CARD/DESIGNS"}, {"DestinationName", "new.exp"}},
         true,
         "Status(Result=false, Message=16)",
         {}},
        {{{"SourcePath", "PC_CARD/DESIGNS/.."}, {"DestinationName", "new.exp"}},
         false,
         "Status(Result=false, Message=4)",
         {}},
        {{{"SourcePath", "PC_CARD/old.exp"}, {"DestinationName", ".."}}, false, "Status(Result=false, Message=4)", {}},
        {{{"SourcePath", "PC_CARD/old.exp"}}, false, "Status(Result=false, Message=4)", {}},
        {{{"DestinationName", "new.exp"}}, false, "Status(Result=false, Message=0)", {}},
    };
    // Counts the requests already compared. After the first row it is 1, so the second row is
    // compared with the list from index 1 on, which holds just "OLD.EXP->TULIP.EXP".
    std::size_t asked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items.front().second + " " + c.items.back().second);
        plant(card->root());
        auto command = make<ADX::CCmdRenameFile>(c.items, nullptr);
        const Outcome outcome = run(*command);
        EXPECT_EQ(outcome.executed, c.executed);
        EXPECT_EQ(outcome.doneCalls, c.executed ? 1 : 0);
        EXPECT_EQ(outcome.reply, c.reply);
        // One copy is taken, because begin() and end() of two separate calls would belong to
        // different vectors.
        const std::vector<std::string> requests = card->requests();
        EXPECT_EQ(Names(requests.begin() + static_cast<std::ptrdiff_t>(asked), requests.end()), c.requests);
        asked = requests.size();
    }
}

TEST_F(RenameFile, TheDevicesAnswerDecides)
{
    using Answer = CRenameProvider::Answer;
    struct Case {
        Answer answer;
        const char* reply;
    };
    // The command needs no renamed entry back: a plain success or a catalog change counts as done
    // as well, and only the error gives code 15.
    const Case cases[] = {{Answer::entry, "Status(Result=true, Message=0)"},
                          {Answer::success, "Status(Result=true, Message=0)"},
                          {Answer::changed, "Status(Result=true, Message=0)"},
                          {Answer::error, "Status(Result=false, Message=15)"}};
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // Each round gets a name of its own, CARD0 to CARD3, since the loop leaves the earlier
        // devices registered.
        const std::string device = "CARD" + std::to_string(round++);
        const MMU::CRcPtr<CRenameProvider> card = addRenameDevice(device, c.answer);
        plant(card->root());
        auto command =
            make<ADX::CCmdRenameFile>({{"SourcePath", device + "/old.exp"}, {"DestinationName", "n.exp"}}, nullptr);
        const Outcome outcome = run(*command);
        EXPECT_EQ(outcome.doneCalls, 1);
        EXPECT_EQ(outcome.reply, c.reply);
        // The request is the same for every answer, with the old name as the catalog spells it and
        // the new one upper-cased.
        EXPECT_EQ(card->requests(), Names{"OLD.EXP->N.EXP"});
    }
}

TEST_F(RenameFile, AnExistingUserDesignOfTheNewNameIsNotReplaced)
{
    // Taken.exp exists only as a file and not in the provider's catalog, so code 14 has to come
    // from a look at the files. The request spells it taken.EXP, which shows that case is ignored.
    m_files.put("V/EBY_DATA/INTERN_EBY_DESIGNS/EmbroideryUserDesigns/Taken.exp", "design");
    const MMU::CRcPtr<CRenameProvider> user = addRenameDevice("EmbroideryUserDesigns");
    user->root()->getFactory()->createEntry("old.exp");
    auto taken = make<ADX::CCmdRenameFile>(
        {{"SourcePath", "EmbroideryUserDesigns/old.exp"}, {"DestinationName", "taken.EXP"}}, nullptr);
    EXPECT_EQ(run(*taken).reply, "Status(Result=false, Message=14)");
    // The clash is found before the device is asked, so old.exp keeps its name and the second
    // command can still find it.
    EXPECT_TRUE(user->requests().empty());
    auto free = make<ADX::CCmdRenameFile>(
        {{"SourcePath", "EmbroideryUserDesigns/old.exp"}, {"DestinationName", "free.exp"}}, nullptr);
    EXPECT_EQ(run(*free).reply, "Status(Result=true, Message=0)");
    EXPECT_EQ(user->requests(), Names{"old.exp->FREE.EXP"});
}

TEST_F(RenameFile, AnUnknownTagIsNamedInTheWarningAndSkipped)
{
    const MMU::CRcPtr<CRenameProvider> card = addRenameDevice("PC_CARD");
    plant(card->root());
    // The capture has to start before the command is made, because the tags are read, and the
    // warning written, during construction. The text is checked before the command runs.
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    auto command = make<ADX::CCmdRenameFile>(
        {{"X", "1"}, {"SourcePath", "PC_CARD/old.exp"}, {"DestinationName", "new.exp"}}, nullptr);
    EXPECT_NE(capture.text().find("Invalid ID-tag in StoreFile message: X"), std::string::npos) << capture.text();
    EXPECT_EQ(run(*command).reply, "Status(Result=true, Message=0)");
}

} // namespace
