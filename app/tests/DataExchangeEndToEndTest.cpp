// A PC manages the machine's files through the data exchange on port 4 of the real program on a
// fresh root: connected from the start, it acknowledges the first notification, asks the machine
// mode, lists the devices and a folder of the memory stick, deletes a file it finds there, and is
// still answered after a frame of garbage and a request of an unknown name. A PC stores a factory
// design on the embroidery stick, reads it back and finds it listed, creates a folder there,
// loads a stitch catalogue's folder as XML, and sends a design to stitch-out, which a machine
// without the embroidery UI refuses. A PC changes a parameter and, once it asked for the
// parameter's changes, is told of the next one.
#include "app/MachineRootSetup.h"
#include "app/tests/AppTestSupport.h"
#include "app/tests/RunningProgram.h"
#include "host_link/testsupport/PcDataExchange.h"
#include "platform/MachineRoot.h"
#include "platform/testsupport/BuildPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

using pclink::AdxMessage;

constexpr std::uint8_t kDataExchangeType = 4;

// The next reply on port 4; the notifications that come before it are acknowledged.
std::optional<AdxMessage> nextReply(pclink::PcLinkClient& pc, std::vector<AdxMessage>& notifications)
{
    for (int frames = 0; frames < 50; ++frames) {
        const std::optional<std::string> frame = pc.receive(kDataExchangeType);
        if (!frame.has_value()) {
            return std::nullopt;
        }
        std::optional<AdxMessage> message = pclink::decodeAdxFrame(*frame);
        if (!message.has_value()) {
            return AdxMessage{"<bad frame>", {}, *frame};
        }
        if (pclink::isAdxNotification(message->name)) {
            notifications.push_back(*message);
            EXPECT_TRUE(pc.send(kDataExchangeType, pclink::adxAcknowledgement()));
            continue;
        }
        return message;
    }
    return std::nullopt;
}

// Some item's value holds the text (nested items included, as their bytes).
bool mentions(const AdxMessage& message, const std::string& text)
{
    for (const auto& item : message.items) {
        if (item.second.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::optional<AdxMessage> ask(pclink::PcLinkClient& pc, std::vector<AdxMessage>& notifications, const std::string& name,
                              const pclink::AdxItems& items = {})
{
    EXPECT_TRUE(pc.send(kDataExchangeType, pclink::adxFrame(pclink::adxMessage(name, items))));
    return nextReply(pc, notifications);
}

// The data exchange had not opened its port when the PC came (the usual case, since the whole
// start lies between): the first notification has reached the PC and is the machine's state.
// Otherwise the PC may have come too late for it, and a notification that comes is acknowledged
// among the replies.
void acknowledgeFirstNotification(apptest::RunningProgram& program, const std::vector<std::uint8_t>& portsAtHello)
{
    if (std::find(portsAtHello.begin(), portsAtHello.end(), kDataExchangeType) == portsAtHello.end()) {
        const std::optional<std::string> first = program.pc.receive(kDataExchangeType);
        ASSERT_TRUE(first.has_value()) << program.output();
        const std::optional<AdxMessage> state = pclink::decodeAdxFrame(*first);
        ASSERT_TRUE(state.has_value());
        EXPECT_EQ(state->name, "MachineState");
        EXPECT_EQ(state->value("State"), std::optional<std::string>("Started"));
        ASSERT_TRUE(program.pc.send(kDataExchangeType, pclink::adxAcknowledgement()));
    }
}

// The PC connects as soon as the machine listens (a PC that is not connected when the data
// exchange starts never gets its first notification) and takes that notification.
void startWithPcAndAcknowledge(apptest::RunningProgram& program)
{
    std::vector<std::uint8_t> portsAtHello;
    ASSERT_TRUE(program.startWithPcFirst(portsAtHello));
    ASSERT_NO_FATAL_FAILURE(acknowledgeFirstNotification(program, portsAtHello));
}

TEST(DataExchangeEndToEnd, APcListsDevicesAndAFolderAndDeletesAFileAndIsStillAnswered)
{
    apptest::TemporaryFolder folder;
    const std::filesystem::path root = folder / "machine";
    apptest::RunningProgram program(root);
    ASSERT_NO_FATAL_FAILURE(startWithPcAndAcknowledge(program));
    pclink::PcLinkClient& pc = program.pc;
    std::vector<AdxMessage> notifications;

    std::optional<AdxMessage> mode = ask(pc, notifications, "GetMachineMode");
    ASSERT_TRUE(mode.has_value()) << program.output();
    EXPECT_EQ(mode->name.rfind("MachineMode", 0), 0u) << mode->name;

    std::optional<AdxMessage> devices = ask(pc, notifications, "GetDeviceList");
    ASSERT_TRUE(devices.has_value()) << program.output();
    EXPECT_EQ(devices->name, "DeviceList");
    EXPECT_TRUE(mentions(*devices, "EBY_PC_CARD")) << "each device is an item of nested items";

    const std::filesystem::path stick = root / platform::kPcCardFolder / "DESIGNS";
    std::filesystem::create_directories(stick);
    std::ofstream(stick / "rose.exp") << "0123456789";
    std::optional<AdxMessage> listing = ask(pc, notifications, "DirectoryRequest", {{"Path", "PC_CARD/DESIGNS"}});
    ASSERT_TRUE(listing.has_value()) << program.output();
    EXPECT_EQ(listing->name, "DirectoryInfo");
    EXPECT_TRUE(mentions(*listing, "rose.exp"));

    std::optional<AdxMessage> deleted = ask(pc, notifications, "DeleteFile", {{"Path", "PC_CARD/DESIGNS/rose.exp"}});
    ASSERT_TRUE(deleted.has_value()) << program.output();
    EXPECT_EQ(deleted->name, "Status");
    EXPECT_EQ(deleted->value("Result"), std::optional<std::string>("true"));
    EXPECT_FALSE(std::filesystem::exists(stick / "rose.exp"));

    // Garbage and an unknown name get no reply; the next request is answered.
    ASSERT_TRUE(pc.send(kDataExchangeType, "garbage without a signature"));
    ASSERT_TRUE(pc.send(kDataExchangeType, pclink::adxFrame(pclink::adxMessage("NoSuchCommand"))));
    std::optional<AdxMessage> again = ask(pc, notifications, "GetMachineMode");
    ASSERT_TRUE(again.has_value()) << program.output();
    EXPECT_EQ(again->name.rfind("MachineMode", 0), 0u) << again->name;

    program.expectStillInSewing();
    program.expectOrderlyEnd();
}

// The Status reply as "Result/Message"; a text that says what came instead.
std::string statusOf(const std::optional<AdxMessage>& reply)
{
    if (!reply.has_value() || reply->name != "Status") {
        return "no Status reply: " + (reply ? reply->name : std::string("nothing"));
    }
    return reply->value("Result").value_or("?") + "/" + std::to_string(reply->number("Message").value_or(99));
}

std::string readBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The child lists of the stitch catalogue "Personal" (object 10 of the stitch class) as a user
// leaves them: a folder "Favourites" (its own list, object 19) with one stitch.
void putFavouriteStitches(const std::filesystem::path& root)
{
    const std::filesystem::path import = root / "V" / "Import";
    std::ofstream(import / "INTERN_SEW_STITCHES10.xml")
        << "<root>\n<INTERN_SEW_STITCHES ID=\"10\">\n<FolderEntries>\n<Element v=\"CatalogFolder\">\n"
           "<Name>\"Favourites\"</Name>\n<Properties v=\"ParameterSet\">\n<Content>\n</Content>\n</Properties>\n"
           "<FolderId>19 </FolderId>\n</Element>\n</FolderEntries>\n</INTERN_SEW_STITCHES>\n</root>\n";
    std::ofstream(import / "INTERN_SEW_STITCHES19.xml")
        << "<root>\n<INTERN_SEW_STITCHES ID=\"19\">\n<FolderEntries>\n<Element v=\"CatalogEntry\">\n"
           "<Name>\"Straight stitch\"</Name>\n<Properties v=\"ParameterSet\">\n<Content>\n"
           "<Element v=\"Parameter\">\n<ID>43 </ID>\n<Def>1 </Def>\n</Element>\n</Content>\n</Properties>\n"
           "</Element>\n</FolderEntries>\n</INTERN_SEW_STITCHES>\n</root>\n";
}

TEST(DataExchangeEndToEnd, APcStoresLoadsAndListsADesignCreatesAFolderLoadsAStitchFolderAndIsRefusedAStitchOut)
{
    const std::string design = readBytes(std::filesystem::path(kvdtest::factoryDataDir()) /
                                         "V/EBY_DATA/INTERN_EBY_DESIGNS/EmbroideryTestDesigns/TestThreeColours.exp");
    ASSERT_FALSE(design.empty());
    apptest::TemporaryFolder folder;
    const std::filesystem::path root = folder / "machine";
    std::string error;
    ASSERT_TRUE(APP::prepareMachineRoot(root.string(), kvdtest::factoryDataDir(), error)) << error;
    putFavouriteStitches(root);
    apptest::RunningProgram program(root);
    ASSERT_NO_FATAL_FAILURE(startWithPcAndAcknowledge(program));
    pclink::PcLinkClient& pc = program.pc;
    std::vector<AdxMessage> notifications;
    const auto request = [&](const std::string& name, const pclink::AdxItems& items, const std::string& object = {}) {
        EXPECT_TRUE(pc.send(kDataExchangeType, pclink::adxFrame(pclink::adxMessage(name, items), object)));
        return nextReply(pc, notifications);
    };

    // The file's bytes follow the message in its frame.
    EXPECT_EQ(statusOf(request("StoreFile", {{"Path", "EBY_PC_CARD/Three.exp"}}, design)), "true/0")
        << program.output();
    const std::filesystem::path card = root / platform::kEmbroideryCardFolder;
    std::vector<std::string> onCard;
    for (const auto& entry : std::filesystem::directory_iterator(card)) {
        onCard.push_back(entry.path().filename().string());
    }
    ASSERT_EQ(std::count_if(onCard.begin(), onCard.end(),
                            [](const std::string& name) { return name == "THREE.EXP" || name == "Three.exp"; }),
              1)
        << "stored once";

    const std::optional<AdxMessage> loaded = request("LoadFile", {{"Path", "EBY_PC_CARD/THREE.EXP"}});
    ASSERT_TRUE(loaded.has_value()) << program.output();
    EXPECT_EQ(loaded->name, "LoadResult");
    EXPECT_TRUE(loaded->object == design) << "byte for byte: " << loaded->object.size() << " of " << design.size();

    const std::optional<AdxMessage> listing = request("DirectoryRequest", {{"Path", "EBY_PC_CARD"}});
    ASSERT_TRUE(listing.has_value()) << program.output();
    EXPECT_EQ(listing->name, "DirectoryInfo");
    EXPECT_TRUE(mentions(*listing, "THREE.EXP") || mentions(*listing, "Three.exp"));

    EXPECT_EQ(statusOf(request("StoreFolder", {{"Path", "EBY_PC_CARD/Roses"}})), "true/0") << program.output();
    EXPECT_TRUE(std::filesystem::is_directory(card / "ROSES") || std::filesystem::is_directory(card / "Roses"));

    // The folder as an object: its id, and each stitch with its properties as XML.
    const std::optional<AdxMessage> stitches =
        request("LoadObject", {{"ClassName", "Personal"}, {"ObjectName", "Favourites"}});
    ASSERT_TRUE(stitches.has_value()) << program.output();
    EXPECT_EQ(stitches->name, "LoadResult") << statusOf(stitches) << program.output();
    EXPECT_EQ(stitches->value("Valid"), std::optional<std::string>("true"));
    EXPECT_EQ(stitches->object.rfind("<OBJECT>\r\n<SRC_INFO ID=\"19 \">", 0), 0u) << stitches->object;
    EXPECT_NE(stitches->object.find("<DataItem name=\"Straight stitch\">"), std::string::npos) << stitches->object;
    EXPECT_NE(stitches->object.find("</OBJECT>"), std::string::npos) << stitches->object;

    // Nobody takes a design for stitching out in a machine without the embroidery UI.
    EXPECT_EQ(statusOf(request("StoreFile", {{"Path", "EBY_PC_CARD/Three.exp"}, {"Action", "stitchout"}}, design)),
              "false/25")
        << program.output();

    program.expectStillInSewing();
    program.expectOrderlyEnd();
}

// A PC on the link names files the devices would never list, stores bytes that are no stitch into a
// stitch folder and lists through a link that a sync tool left in a stick: every request is refused,
// no stored file changes, the refused store leaves no entry, and nothing outside the sticks is
// reached.
TEST(DataExchangeEndToEnd, HostileNamesARefusedStoreAndLinksChangeNoStoredFile)
{
    apptest::TemporaryFolder folder;
    const std::filesystem::path root = folder / "machine";
    std::string error;
    ASSERT_TRUE(APP::prepareMachineRoot(root.string(), kvdtest::factoryDataDir(), error)) << error;
    const std::filesystem::path card = root / platform::kEmbroideryCardFolder;
    const std::filesystem::path stick = root / platform::kPcCardFolder;
    std::filesystem::create_directories(card);
    std::ofstream(card / "Heart.exp", std::ios::binary) << "heart design";
    std::ofstream(card / "Heart.inf", std::ios::binary) << "heart colours";
    std::ofstream(stick / "DEALERDATA.TXT", std::ios::binary) << "dealer data";
    std::filesystem::create_directory_symlink(root / "work", stick / "WORKLINK");
    const auto namesOnCard = [&card] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(card)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> before = namesOnCard();
    apptest::RunningProgram program(root);
    ASSERT_NO_FATAL_FAILURE(startWithPcAndAcknowledge(program));
    pclink::PcLinkClient& pc = program.pc;
    std::vector<AdxMessage> notifications;
    const auto request = [&](const std::string& name, const pclink::AdxItems& items, const std::string& object = {}) {
        EXPECT_TRUE(pc.send(kDataExchangeType, pclink::adxFrame(pclink::adxMessage(name, items), object)));
        return nextReply(pc, notifications);
    };
    const std::string nul(1, '\0');

    EXPECT_EQ(statusOf(request("StoreFile", {{"Path", "EBY_PC_CARD/HEART.EXP" + nul}}, "MARK")), "false/4");
    EXPECT_EQ(statusOf(request("StoreFile", {{"Path", "PC_CARD/DEALERDATA.TXT" + nul}}, "MARK")), "false/4");
    EXPECT_EQ(statusOf(request("StoreFile", {{"Path", "EBY_PC_CARD/HEART.INF"}}, "MARK")), "false/4");
    EXPECT_EQ(statusOf(request("StoreFile", {{"Path", "EBY_PC_CARD/NOTES.TXT"}}, "MARK")), "false/4");
    EXPECT_EQ(statusOf(request("RenameFile",
                               {{"SourcePath", "EBY_PC_CARD/Heart.exp"}, {"DestinationName", "X" + nul + "Y.EXP"}})),
              "false/4");
    EXPECT_EQ(statusOf(request("StoreFile", {{"Path", "PC_CARD/WORKLINK/ESC.EXP"}}, "MARK")), "false/17");
    EXPECT_EQ(statusOf(request("LoadFile", {{"Path", "PC_CARD/WORKLINK/EEPROM"}})), "false/17");
    EXPECT_EQ(readBytes(card / "Heart.exp"), "heart design");
    EXPECT_EQ(readBytes(card / "Heart.inf"), "heart colours");
    EXPECT_EQ(readBytes(stick / "DEALERDATA.TXT"), "dealer data");
    EXPECT_FALSE(std::filesystem::exists(root / "work" / "ESC.EXP"));
    EXPECT_EQ(namesOnCard(), before);

    // Bytes that are no stored stitch: refused, and the stitch folder lists no entry for them.
    EXPECT_EQ(statusOf(request("StoreFile", {{"Path", "Personal/GHOST"}}, "no stitch")), "false/8") << program.output();
    const std::optional<AdxMessage> personal = request("DirectoryRequest", {{"Path", "Personal"}});
    ASSERT_TRUE(personal.has_value()) << program.output();
    EXPECT_EQ(personal->name, "DirectoryInfo");
    EXPECT_FALSE(mentions(*personal, "GHOST"));

    program.expectStillInSewing();
    program.expectOrderlyEnd();
}

// The "Id=Value" of each parameter of the ParameterData notifications.
std::vector<std::string> parameterValues(const std::vector<AdxMessage>& notifications)
{
    std::vector<std::string> values;
    for (const AdxMessage& notification : notifications) {
        if (notification.name != "ParameterData") {
            continue;
        }
        for (const std::string& nested : notification.values("Parameter")) {
            const AdxMessage entry{"Parameter", pclink::decodeAdxItems(nested).value_or(pclink::AdxItems{}), {}};
            values.push_back(std::to_string(entry.number("Id").value_or(0)) + "=" + entry.value("Value").value_or("?"));
        }
    }
    return values;
}

// Receives and acknowledges notifications until one tells the parameter value; false when the
// machine sends none for a while, or sends a reply.
bool awaitParameterValue(pclink::PcLinkClient& pc, std::vector<AdxMessage>& notifications, const std::string& value)
{
    for (int frames = 0; frames < 50; ++frames) {
        const std::vector<std::string> values = parameterValues(notifications);
        if (std::find(values.begin(), values.end(), value) != values.end()) {
            return true;
        }
        const std::optional<std::string> frame = pc.receive(kDataExchangeType);
        if (!frame.has_value()) {
            return false;
        }
        const std::optional<AdxMessage> message = pclink::decodeAdxFrame(*frame);
        if (!message.has_value() || !pclink::isAdxNotification(message->name)) {
            ADD_FAILURE() << "a reply no request asked for: " << (message ? message->name : "<bad frame>");
            return false;
        }
        notifications.push_back(*message);
        EXPECT_TRUE(pc.send(kDataExchangeType, pclink::adxAcknowledgement()));
    }
    return false;
}

// EBY_MAX_SPEED (id 2, a long of the main shaft's public set, 100 to 1000) changed by the PC: the
// set takes the request and announces the new value, which the PC is told once it asked for it.
TEST(DataExchangeEndToEnd, APcChangesALongParameterAndIsToldOfItsNextChangeOnceItAsked)
{
    constexpr std::uint32_t kMaxSpeedId = 2;
    apptest::TemporaryFolder folder;
    const std::filesystem::path root = folder / "machine";
    apptest::RunningProgram program(root);
    ASSERT_NO_FATAL_FAILURE(startWithPcAndAcknowledge(program));
    pclink::PcLinkClient& pc = program.pc;
    std::vector<AdxMessage> notifications;

    const auto status = [&](const std::optional<AdxMessage>& reply) {
        if (!reply.has_value() || reply->name != "Status") {
            return std::string("no Status reply");
        }
        return reply->value("Result").value_or("?") + "/" + std::to_string(reply->number("Message").value_or(99));
    };
    // The announcement of an earlier change may cross the PC's command on the line: the machine,
    // waiting for the acknowledgement, then drops the command and goes offline for a while, and the
    // PC, told of the change meanwhile but given no reply, sends its command again.
    const auto change = [&](const char* value) {
        const pclink::AdxItems items{{"Id", pclink::adxLong(kMaxSpeedId)}, {"Value", value}};
        const std::size_t announced = notifications.size();
        std::optional<AdxMessage> reply = ask(pc, notifications, "ChangeParameter", items);
        if (!reply.has_value() && notifications.size() > announced) {
            reply = ask(pc, notifications, "ChangeParameter", items);
        }
        return status(reply);
    };

    ASSERT_EQ(change("650"), "true/0") << program.output();
    ASSERT_EQ(status(ask(pc, notifications, "ParameterRequest",
                         {{"ParameterId", pclink::adxLong(kMaxSpeedId)}, {"Action", "notify"}})),
              "true/0")
        << program.output();
    ASSERT_EQ(change("700"), "true/0") << program.output();
    EXPECT_TRUE(awaitParameterValue(pc, notifications, "2=700 ")) << program.output();
    // The change asked for before may have been announced after the request, never another one.
    for (const std::string& value : parameterValues(notifications)) {
        EXPECT_TRUE(value == "2=650 " || value == "2=700 ") << value;
    }

    EXPECT_EQ(status(ask(pc, notifications, "ParameterRequest",
                         {{"ParameterId", pclink::adxLong(kMaxSpeedId)}, {"Action", "remove"}})),
              "true/0");
    EXPECT_EQ(status(ask(pc, notifications, "ParameterRequest",
                         {{"ParameterId", pclink::adxLong(640)}, {"Action", "notify"}})),
              "false/4")
        << "an id beyond the parameters is refused, and the machine goes on";

    program.expectStillInSewing();
    program.expectOrderlyEnd();
}

} // namespace
