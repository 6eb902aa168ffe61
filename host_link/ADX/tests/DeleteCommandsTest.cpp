// DeleteFolder and DeleteFile walk a device's catalog along the request's path and ask the device
// to delete what they find: folders only on "EBY_PC_CARD" and only when empty, files on any
// device; each failure answers its own code and deletes nothing.
#include "host_link/ADX/CCmdDeleteFile.h"
#include "host_link/ADX/CCmdDeleteFolder.h"

#include "framework/testsupport/TraceCapture.h"
#include "host_link/ADX/CDevicePath.h"
#include "host_link/ADX/tests/DeviceCommandsTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using adxdevtest::Items;
using adxdevtest::Outcome;
using Names = std::vector<std::string>;

class DeleteCommands : public adxdevtest::DeviceCommands {
protected:
    // A/ (B/ empty, C/ holding x), b/ (empty), the entry F.
    static void plant(const PCC::CatalogFolderPtr& root)
    {
        // Clears what the previous case left, so each case starts from the same tree whatever was
        // deleted before.
        pcctest::factoryOf(root).clearChildren();
        const PCC::CatalogFolderPtr a = root->getFactory()->createFolder("A");
        a->getFactory()->createFolder("B");
        a->getFactory()->createFolder("C")->getFactory()->createEntry("x");
        root->getFactory()->createFolder("b");
        root->getFactory()->createEntry("F");
    }
};

TEST_F(DeleteCommands, DeleteFolderRemovesOnlyAnEmptyFolderOfTheEmbroideryStick)
{
    const PCC::CatalogFolderPtr stick = addDevice("EBY_PC_CARD");
    // Registered so that PC_CARD/A is refused for the kind of device and not because the device is
    // missing.
    addDevice("PC_CARD");
    // Listings mark a folder with a trailing slash; F without one is an entry. The root stays the
    // same in every case, since the one folder ever deleted, B, lies inside A.
    const Names untouched = {"A/", "b/", "F"};
    // executed is what execute() returned, root and inA are the listings of the stick and of
    // folder A afterwards.
    struct Case {
        Items items;
        bool executed;
        const char* reply;
        Names root;
        Names inA;
    };
    // The codes tell how far a request got: 17 a folder on the way is missing, 23 the folder to
    // delete is missing, 24 it is not empty. EBY_PC_CARD/b gives 23 because "B" is looked for and
    // the root holds "b"; EBY_PC_CARD/a/b gives 17 because the names on the way are matched as
    // they are. The cases that are not executed fail on the request itself: 25 for another device,
    // 21 for an empty device name, 4 for a path without a usable last name, 0 without a Path tag.
    const Case cases[] = {
        {{{"Path", "EBY_PC_CARD/A/B"}}, true, "Status(Result=true, Message=0)", untouched, {"C/"}},
        // Normalised to EBY_PC_CARD/A/B.
        {{{"Path", "EBY_PC_CARD\\A\\\\B\\"}}, true, "Status(Result=true, Message=0)", untouched, {"C/"}},
        {{{"X", "1"}, {"Path", "EBY_PC_CARD/A/B"}}, true, "Status(Result=true, Message=0)", untouched, {"C/"}},
        // The requested name is upper-cased, the stored one is not.
        {{{"Path", "EBY_PC_CARD/b"}}, true, "Status(Result=false, Message=23)", untouched, {"B/", "C/"}},
        {{{"Path", "EBY_PC_CARD/a/b"}}, true, "Status(Result=false, Message=17)", untouched, {"B/", "C/"}},
        {{{"Path", "EBY_PC_CARD/A/C"}}, true, "Status(Result=false, Message=24)", untouched, {"B/", "C/"}},
        {{{"Path", "EBY_PC_CARD/NOPE/B"}}, true, "Status(Result=false, Message=17)", untouched, {"B/", "C/"}},
        {{{"Path", "EBY_PC_CARD/A/NOPE"}}, true, "Status(Result=false, Message=23)", untouched, {"B/", "C/"}},
        // An entry of the name is no folder.
        {{{"Path", "EBY_PC_CARD/F"}}, true, "Status(Result=false, Message=23)", untouched, {"B/", "C/"}},
        // Refused before the device is asked.
        {{{"Path", "PC_CARD/A"}}, false, "Status(Result=false, Message=25)", untouched, {"B/", "C/"}},
        {{{"Path", "eby_pc_card/A/B"}}, false, "Status(Result=false, Message=25)", untouched, {"B/", "C/"}},
        {{{"Path", "/A"}}, false, "Status(Result=false, Message=21)", untouched, {"B/", "C/"}},
        {{{"Path", "EBY_PC_CARD"}}, false, "Status(Result=false, Message=4)", untouched, {"B/", "C/"}},
        {{{"Path", "EBY_PC_CARD/"}}, false, "Status(Result=false, Message=4)", untouched, {"B/", "C/"}},
        {{{"Path", "EBY_PC_CARD/A/."}}, false, "Status(Result=false, Message=4)", untouched, {"B/", "C/"}},
        {{{"Path", "EBY_PC_CARD/A/B/.."}}, false, "Status(Result=false, Message=4)", untouched, {"B/", "C/"}},
        {{}, false, "Status(Result=false, Message=0)", untouched, {"B/", "C/"}},
        {{{"path", "EBY_PC_CARD/A/B"}}, false, "Status(Result=false, Message=0)", untouched, {"B/", "C/"}},
    };
    for (const Case& c : cases) {
        // Path is the last item wherever there are items, so the trace shows the path even when
        // another tag comes first.
        SCOPED_TRACE(c.items.empty() ? std::string("no tag") : c.items.back().second);
        plant(stick);
        auto command = make<ADX::CCmdDeleteFolder>(c.items, nullptr);
        const Outcome outcome = run(*command);
        EXPECT_EQ(outcome.executed, c.executed);
        // A command that execute() accepted must call done() exactly once, also when the deletion
        // fails; a refused one must not call it at all.
        EXPECT_EQ(outcome.doneCalls, c.executed ? 1 : 0);
        // The expected success is read from the reply's text, so the table cannot contradict
        // itself.
        EXPECT_EQ(outcome.success, std::string(c.reply).find("true") != std::string::npos);
        EXPECT_EQ(outcome.reply, c.reply);
        EXPECT_EQ(namesIn(stick), c.root);
        // A itself is not deleted in any case, so the folder is there to be listed.
        EXPECT_EQ(namesIn(ADX::CDevicePath::childFolder(*stick, "A")), c.inA);
    }
}

TEST_F(DeleteCommands, DeleteFileRemovesTheEntryWhoseNameMatchesWithoutRegardToCase)
{
    const PCC::CatalogFolderPtr card = addDevice("PC_CARD");
    // Known by name but without a provider, so a request to it gets the error answer 11, while the
    // unknown NODEV gets 20.
    addDevice("GONE", 1000.0F, false);
    // X.exp and a.txt at the root, SUB/ holding y.dst and the folder Z.EXP.
    const auto plantCard = [&] {
        pcctest::factoryOf(card).clearChildren();
        card->getFactory()->createEntry("X.exp");
        card->getFactory()->createEntry("a.txt");
        const PCC::CatalogFolderPtr sub = card->getFactory()->createFolder("SUB");
        sub->getFactory()->createEntry("y.dst");
        sub->getFactory()->createFolder("Z.EXP");
    };
    // Every failing case must leave both of these listings as they are.
    const Names all = {"X.exp", "a.txt", "SUB/"};
    const Names allInSub = {"y.dst", "Z.EXP/"};
    struct Case {
        Items items;
        bool executed;
        const char* reply;
        Names root;
        Names inSub;
    };
    // Only the last name ignores case: SUB\Y.DST finds y.dst, while sub/y.dst already fails at the
    // folder with 17. Code 16 means that the folder was reached but holds no such file. Unlike a
    // folder deletion, an empty device name passes execute() here and fails afterwards with 20;
    // only an unusable last name (4) and a missing Path (0) are refused at once.
    const Case cases[] = {
        {{{"Path", "PC_CARD/x.exp"}}, true, "Status(Result=true, Message=0)", {"a.txt", "SUB/"}, allInSub},
        {{{"Path", "PC_CARD\\SUB\\Y.DST"}}, true, "Status(Result=true, Message=0)", all, {"Z.EXP/"}},
        {{{"Other", "x"}, {"Path", "PC_CARD/A.TXT"}},
         true,
         "Status(Result=true, Message=0)",
         {"X.exp", "SUB/"},
         allInSub},
        {{{"Path", "PC_CARD/nope.exp"}}, true, "Status(Result=false, Message=16)", all, allInSub},
        // A folder of the name is no file; folder names along the path match exactly.
        {{{"Path", "PC_CARD/SUB/Z.EXP"}}, true, "Status(Result=false, Message=16)", all, allInSub},
        {{{"Path", "PC_CARD/sub/y.dst"}}, true, "Status(Result=false, Message=17)", all, allInSub},
        {{{"Path", "PC_CARD/a.txt/y.dst"}}, true, "Status(Result=false, Message=17)", all, allInSub},
        {{{"Path", "/x.exp"}}, true, "Status(Result=false, Message=20)", all, allInSub},
        {{{"Path", "NODEV/x.exp"}}, true, "Status(Result=false, Message=20)", all, allInSub},
        // A device without a provider answers every request with an error.
        {{{"Path", "GONE/x.exp"}}, true, "Status(Result=false, Message=11)", all, allInSub},
        {{{"Path", "PC_CARD"}}, false, "Status(Result=false, Message=4)", all, allInSub},
        {{{"Path", "PC_CARD/SUB/.."}}, false, "Status(Result=false, Message=4)", all, allInSub},
        {{{"Path", "PC_CARD/SUB/."}}, false, "Status(Result=false, Message=4)", all, allInSub},
        {{}, false, "Status(Result=false, Message=0)", all, allInSub},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items.empty() ? std::string("no tag") : c.items.back().second);
        plantCard();
        auto command = make<ADX::CCmdDeleteFile>(c.items, nullptr);
        const Outcome outcome = run(*command);
        EXPECT_EQ(outcome.executed, c.executed);
        // Failures found after the start also end in one done() call; the reply then carries their
        // code.
        EXPECT_EQ(outcome.doneCalls, c.executed ? 1 : 0);
        EXPECT_EQ(outcome.reply, c.reply);
        EXPECT_EQ(namesIn(card), c.root);
        EXPECT_EQ(namesIn(ADX::CDevicePath::childFolder(*card, "SUB")), c.inSub);
    }
}

TEST_F(DeleteCommands, AnUnknownTagIsNamedInTheCommandsWarningAndSkipped)
{
    struct Case {
        const char* name;
        const char* warning;
    };
    // The texts are matched as they stand, so a change to either warning has to be made here too.
    const Case cases[] = {{"DeleteFolder", "Invalid ID-tag in DeleteFolder message: Colour"},
                          {"DeleteFile", "CCmdDeleteFile: invalid ID-tag in StoreFile message <Colour>"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set up before the command is made, because the warning is written while the tags are
        // read; the command is never run here. A new capture for each case keeps the first warning
        // from counting for the second.
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        const Items items = {{"Colour", "red"}, {"Path", "EBY_PC_CARD/A"}};
        std::unique_ptr<ADX::CCmdBase> command;
        if (std::string(c.name) == "DeleteFolder") {
            command = make<ADX::CCmdDeleteFolder>(items, nullptr);
        } else {
            command = make<ADX::CCmdDeleteFile>(items, nullptr);
        }
        EXPECT_NE(capture.text().find(c.warning), std::string::npos) << capture.text();
        // The unknown tag must not spoil the rest of the message: reading goes on with the Path
        // behind it.
        EXPECT_FALSE(command->isBodyBroken());
    }
}

// Answers a folder deletion as it is told: with the parent folder (as the host-folder devices
// do), with success, or with an error.
class CFolderAnswerProvider : public sddtest::CFakeProvider {
public:
    // folder and success both delete and differ only in the callback used; error deletes nothing.
    enum class Answer { folder, success, error };
    CFolderAnswerProvider(std::string name, Answer answer) : CFakeProvider(std::move(name)), m_answer(answer) {}

    void deleteCatalogFolder(const std::string& name, const PCC::CatalogFolderPtr& parent,
                             SDDI::ILogicDeviceClientCB* client) override
    {
        // Answers and leaves before the removal, so the folder is still there for the test to
        // find. Each call gives the client exactly one answer.
        if (m_answer == Answer::error) {
            client->logicDeviceError();
            return;
        }
        // The folder is gone before the client hears of it, so a parent folder handed back already
        // lacks it.
        parent->getFactory()->removeFolder(name);
        if (m_answer == Answer::folder) {
            client->logicDeviceReceiveFolder(parent);
        } else {
            client->logicDeviceSuccess();
        }
    }

private:
    Answer m_answer;
};

TEST_F(DeleteCommands, TheDevicesFolderOrSuccessEndsAFolderDeletionWellAndAnErrorWith17)
{
    using Answer = CFolderAnswerProvider::Answer;
    struct Case {
        Answer answer;
        const char* reply;
        Names left;
    };
    const Case cases[] = {{Answer::folder, "Status(Result=true, Message=0)", {}},
                          {Answer::success, "Status(Result=true, Message=0)", {}},
                          {Answer::error, "Status(Result=false, Message=17)", {"OLD/"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        MMU::CRcPtr<CFolderAnswerProvider> provider(new CFolderAnswerProvider("EBY_PC_CARD", c.answer));
        // Stored in upper case because the requested name is upper-cased: "old" in the path below
        // finds OLD.
        provider->root()->getFactory()->createFolder("OLD");
        manager->registerDevice(provider.get());
        // Lets the registration take effect before the command looks for the device.
        settle();
        auto command = make<ADX::CCmdDeleteFolder>({{"Path", "EBY_PC_CARD/old"}}, nullptr);
        const Outcome outcome = run(*command);
        EXPECT_EQ(outcome.doneCalls, 1);
        EXPECT_EQ(outcome.reply, c.reply);
        EXPECT_EQ(namesIn(provider->root()), c.left);
        // Each case registers its own provider under the same device name, so this one has to be
        // gone before the next is added. The catalog is checked before that, while the provider is
        // still registered.
        manager->unregisterDevice(provider.get());
        settle();
    }
}

} // namespace
