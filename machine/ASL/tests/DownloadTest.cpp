// The firmware download against a scripted foot (the emulated foot cannot verify a second
// download in one process) with the real second command runner on the manual tick, over a machine
// root that holds the firmware file: the whole dialogue of a run and its waits, the foot already
// in its bootloader, the verification restarts, the fill-buffer retries, the three attempts for
// time-outs with one report, the unreadable file, a prepare-terminate after which late answers
// are dropped, and the reading of firmware files, the memory stick's factory file among them.
#include "framework/SYM/CSystemMGR.h"
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/THM/CThreadMGR.h"
#include "machine/ASL/CCommand.h"
#include "machine/ASL/CDownload.h"
#include "machine/ASL/CFillBuffer.h"
#include "machine/ASL/CGetMode.h"
#include "machine/ASL/CGetPageSize.h"
#include "machine/ASL/CGetVersion.h"
#include "machine/ASL/CPage.h"
#include "machine/ASL/CPageWrite.h"
#include "machine/ASL/CReadProgrammMemory.h"
#include "machine/ASL/CSetAddress.h"
#include "machine/ASL/CStartApplication.h"
#include "machine/ASL/CStartBootloaderMode.h"
#include "machine/ASL/CUpdateTable.h"
#include "machine/ASL/CZrlVersionElement.h"
#include "machine/ASL/tests/FootProcedureTestSupport.h"
#include "machine/ASL/tests/RegulatorTestSupport.h"
#include "persistence/testsupport/MachineFilesRoot.h"
#include "persistence/testsupport/TestPersistence.h"
#include "platform/testsupport/FactoryFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Frames = std::vector<std::string>;
using Reports = std::vector<std::string>;
using Bytes = std::vector<std::uint8_t>;

// One frame the download writes and the foot's reply to it (none: the foot stays silent).
struct Exchange {
    // The scripted foot answers by position and is never given this text, so a wrong or misplaced
    // frame shows up only when the written frames are compared with framesOf.
    std::string frame;
    std::optional<std::string> reply;
};
using Dialogue = std::vector<Exchange>;

// The test firmware: three pages of two words (a record of 4 bytes each) from byte address 0x100.
constexpr std::uint8_t kPageWords = 2;
// A byte address, as the firmware file uses it. The foot is addressed in words, so this page
// starts at word 0x80 there.
constexpr std::uint32_t kFirstByteAddress = 0x100;
// Every byte differs from all the others, so swapped bytes, a page written twice or a word read
// from the wrong place cannot pass unnoticed.
const std::vector<Bytes> kPages = {{0x11, 0x12, 0x13, 0x14}, {0x21, 0x22, 0x23, 0x24}, {0x31, 0x32, 0x33, 0x34}};

// Builds one Intel HEX record: colon, byte count, address, type, data and checksum, all in
// upper-case hex. The first test page gives ":0401000011121314B1" and a line end, 21 characters in
// all. The address must fit into 16 bits and the data into 255 bytes, or the fixed-width fields of
// the record would grow.
std::string firmwareRecord(std::uint32_t address, const Bytes& data, std::uint32_t type = 0)
{
    char text[16];
    std::string record = ":";
    // The checksum covers the count, both address bytes, the type and the data. For the first page
    // this starts at 4 + 1 + 0 + 0 = 5, and the data 0x11 to 0x14 adds 0x4A, which makes 0x4F.
    std::uint32_t sum = static_cast<std::uint32_t>(data.size()) + (address >> 8) + (address & 0xFF) + type;
    std::snprintf(text, sizeof text, "%02X%04X%02X", static_cast<unsigned>(data.size()), address, type);
    record += text;
    for (const std::uint8_t byte : data) {
        std::snprintf(text, sizeof text, "%02X", byte);
        record += text;
        sum += byte;
    }
    // The two's complement of the sum's low byte: 0x4F gives 0xB1, so that all bytes of the record
    // add up to zero modulo 256. The outer mask matters when the low byte is 0, where 0x100 would
    // otherwise be printed with three digits.
    std::snprintf(text, sizeof text, "%02X", (0x100 - (sum & 0xFF)) & 0xFF);
    return record + text + "\r\n";
}

// One data record for each page, at byte addresses 0x100, 0x104 and 0x108 without gaps, closed by
// the end-of-file record. A record here has exactly the size of a page, so three records must give
// three pages.
std::string firmwareFile()
{
    std::string text;
    for (std::size_t i = 0; i < kPages.size(); ++i) {
        text += firmwareRecord(kFirstByteAddress + 4 * static_cast<std::uint32_t>(i), kPages[i]);
    }
    return text + ":00000001FF\r\n";
}

// The foot's address of a page, in words: 0x80, 0x82 and 0x84 for pages 0, 1 and 2. The fill
// replies and the set-address frames both derive from it.
std::uint16_t wordAddress(std::size_t page)
{
    return static_cast<std::uint16_t>((kFirstByteAddress + 4 * page) / 2);
}

// The address goes out high byte first; page 1 gives 0x40 0x00 0x82.
std::string setAddressFrame(std::uint16_t address)
{
    return zrltest::bytes({0x40, address >> 8, address & 0xFF});
}

Exchange setAddressExchange(std::size_t page)
{
    return {setAddressFrame(wordAddress(page)), zrltest::ack()};
}

// The frame carries the page's length in words but the content in bytes, so a count of 2 is
// followed by four bytes. The foot replies with the count and the start and end word address, the
// end being exclusive: page 1 is answered with 2, 0x0082, 0x0084.
Exchange fillExchange(std::size_t page)
{
    std::string frame = zrltest::bytes({'M', kPageWords});
    frame.append(kPages[page].begin(), kPages[page].end());
    const std::uint16_t start = wordAddress(page);
    const std::uint16_t end = static_cast<std::uint16_t>(start + kPageWords);
    return {frame, zrltest::bytes({kPageWords, start >> 8, start & 0xFF, end >> 8, end & 0xFF})};
}

// The word at the byte index of the page as the foot sends it back (high byte first), or a wrong one.
Exchange readWordExchange(std::size_t page, std::size_t index, bool wrong = false)
{
    // The file holds the low byte of each word first, so the pair is swapped for the reply: index
    // 0 of page 0 is answered with 0x12 0x11. The index must be even. A wrong word has all bits of
    // its low byte inverted, 0x11 becoming 0xEE, so it can never equal the right one by chance.
    const Bytes& data = kPages[page];
    return {"R", zrltest::bytes({data[index + 1], wrong ? data[index] ^ 0xFF : data[index]})};
}

// Mode requests and the versions up to the page size; inApplication adds the switch into the
// bootloader.
Dialogue preparationDialogue(bool inApplication)
{
    // Nine frames for a foot in its application, seven for one in its bootloader. The first "B"
    // goes out before the mode is known, which is why it is asked again once the foot has answered
    // "p".
    Dialogue dialogue = {{"B", "B0027"}};
    if (inApplication) {
        dialogue.push_back({"J", "a"});
        dialogue.push_back({"P", zrltest::ack()});
    }
    const Dialogue rest = {
        {"J", "p"},           {"B", "B0027"}, {"E", "E0033"}, {"H", "H0030"}, {"S", zrltest::bytes({'S', kPageWords})},
        {"e", zrltest::ack()}};
    dialogue.insert(dialogue.end(), rest.begin(), rest.end());
    return dialogue;
}

// Three frames for each page: set the address, fill the buffer, write the page. The address comes
// first because the fill reply is expected to name it.
Dialogue writingDialogue()
{
    Dialogue dialogue;
    for (std::size_t page = 0; page < kPages.size(); ++page) {
        dialogue.push_back(setAddressExchange(page));
        dialogue.push_back(fillExchange(page));
        dialogue.push_back({"m", zrltest::ack()});
    }
    return dialogue;
}

// The whole verification; the last word of the last page differs when asked.
Dialogue verificationDialogue(bool lastWordWrong = false)
{
    Dialogue dialogue;
    for (std::size_t page = 0; page < kPages.size(); ++page) {
        dialogue.push_back(setAddressExchange(page));
        for (std::size_t index = 0; index < kPages[page].size(); index += 2) {
            // Only page 2 at index 2 counts as the last word, and its wrong reply is 0x34 0xCC
            // instead of 0x34 0x33. As the difference comes at the very end, a failing
            // verification still has all nine frames, and the test can tell a restart from page
            // one from a mere repetition of the last word.
            const bool last = page + 1 == kPages.size() && index + 2 == kPages[page].size();
            dialogue.push_back(readWordExchange(page, index, lastWordWrong && last));
        }
    }
    return dialogue;
}

// Takes the first dialogue by value, so shared parts such as kStart are never changed when a
// longer dialogue is put together from them.
Dialogue operator+(Dialogue first, const Dialogue& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

Frames framesOf(const Dialogue& dialogue)
{
    Frames frames;
    for (const Exchange& exchange : dialogue) {
        frames.push_back(exchange.frame);
    }
    return frames;
}

// The single frame that starts the new application; it is expected only after a verification
// without differences. Calling ack() during static initialisation works because its text is a
// local static, built at the first call.
const Dialogue kStart = {{"Z", zrltest::ack()}};

// Wires a real CDownload to its requests, the command runner and the versions record, with a foot
// at 00.33 and a table that offers 00.34. Each test then scripts the replies, executes the
// download and compares the frames, reports, state and trace lines.
class DownloadTest : public zrltest::FootProcedure {
protected:
    void SetUp() override
    {
        // The machine root is in place before the link is built and goes only after it has been
        // torn down, so the download never outlives the folder it reads its file from.
        root = std::make_unique<fsatest::MachineFilesRoot>("asl-download");
        root->put("PC_CARD/AppData/ZRLApplication0034.hex", firmwareFile());
        FootProcedure::SetUp();
        version = &make<ASL::CGetVersion>();
        mode = &make<ASL::CGetMode>();
        pageSize = &make<ASL::CGetPageSize>();
        chipErase = &make<ASL::CCommand>();
        fillBuffer = &make<ASL::CFillBuffer>();
        pageWrite = &make<ASL::CPageWrite>();
        readMemory = &make<ASL::CReadProgrammMemory>();
        setAddressCommand = &make<ASL::CSetAddress>();
        startApplication = &make<ASL::CStartApplication>();
        startBootloader = &make<ASL::CStartBootloaderMode>();
        download = &make<ASL::CDownload>(versions.get(), thread);
        bool started = false;
        // The result is kept in a local and asserted outside, because a fatal assertion inside the
        // lambda leaves only the lambda and not SetUp.
        on([&] {
            version->setVersions(versions.get());
            download->setCommandRunner(runner.get());
            download->setVersionRequest(version);
            download->setModeRequest(mode);
            download->setPageSizeRequest(pageSize);
            download->setChipErase(chipErase);
            download->setFillBuffer(fillBuffer);
            download->setPageWrite(pageWrite);
            download->setReadProgrammMemory(readMemory);
            download->setSetAddress(setAddressCommand);
            download->setStartApplication(startApplication);
            download->setStartBootloaderMode(startBootloader);
            download->setVersions(versions.get());
            started = download->startBehavior(SYMI::CConfirmationTokenPtr());
            // The foot of the last initialisation, one application release behind the table.
            versions->setApplicationVersion("0033");
            versions->setBootloaderVersion("0027");
            versions->setHardwareRevision("0030");
            // Hardware and bootloader match the foot's, and only the application is newer. That
            // makes an update necessary, and its file is ZRLApplication0034.hex, the revision
            // without its dot, which is the name under which the file was put above.
            download->getUpdateTable().addVersion(new ASL::CZrlVersionElement("00.30", "00.27", "00.34"));
            ASSERT_TRUE(download->isUpdateNecessary());
        });
        ASSERT_TRUE(started);
        // Drops the trace lines of the set-up, so the exact line counts in the tests cover their
        // own run only.
        traces.take();
    }
    void TearDown() override
    {
        FootProcedure::TearDown();
        root.reset();
    }

    // Queues the replies in order, one for each frame that is expected. An empty reply takes a
    // place in the queue too: the foot stays silent for that frame.
    void script(const Dialogue& dialogue)
    {
        for (const Exchange& exchange : dialogue) {
            foot.script({exchange.reply});
        }
    }
    // The state belongs to the working thread, so it is read there and handed back through the
    // local.
    ASL::CDownload::State state()
    {
        ASL::CDownload::State current{};
        on([&] { current = download->getState(); });
        return current;
    }
    std::size_t pageCount()
    {
        std::size_t count = 0;
        on([&] { count = download->getPages().size(); });
        return count;
    }
    // Executes the download and lets machine time pass until the run has surely ended.
    void runToTheEnd()
    {
        // Executing lets no machine time pass, so a run gets as far as its first wait. The 400
        // ticks are 4 seconds at 10 ms a tick, enough for the 1.2 seconds after the chip erase and
        // for the waits at the pages, retries included.
        execute(*download);
        wait(400);
    }

    std::unique_ptr<fsatest::MachineFilesRoot> root;
    ASL::CGetVersion* version = nullptr;
    ASL::CGetMode* mode = nullptr;
    ASL::CGetPageSize* pageSize = nullptr;
    ASL::CCommand* chipErase = nullptr;
    ASL::CFillBuffer* fillBuffer = nullptr;
    ASL::CPageWrite* pageWrite = nullptr;
    ASL::CReadProgrammMemory* readMemory = nullptr;
    ASL::CSetAddress* setAddressCommand = nullptr;
    ASL::CStartApplication* startApplication = nullptr;
    ASL::CStartBootloaderMode* startBootloader = nullptr;
    ASL::CDownload* download = nullptr;
};

// Splits the run at the chip erase: everything before it must happen without any machine time, and
// everything after it is recorded tick by tick. The order of the frames and the length of the
// waits can so be checked separately.
TEST_F(DownloadTest, AFootInItsApplicationIsSwitchedWrittenPageByPageVerifiedAndStarted)
{
    const Dialogue dialogue = preparationDialogue(true) + writingDialogue() + verificationDialogue() + kStart;
    script(dialogue);
    execute(*download);
    const Frames all = framesOf(dialogue);
    const std::size_t prepared = preparationDialogue(true).size();
    // Nine frames without a single tick. The next one has to wait for the time after the erase, so
    // it must not be among them.
    EXPECT_EQ(foot.takeFrames(), Frames(all.begin(), all.begin() + prepared)) << "up to the chip erase";
    EXPECT_EQ(pageCount(), 3u);

    // Tick by tick: the tick at which each frame was written.
    std::vector<std::pair<std::uint32_t, std::string>> timeline;
    for (std::uint32_t t = 1; t <= 400; ++t) {
        // One tick at a time, because a larger step would give the same time to all the frames
        // written within it and hide the waits.
        advance(1);
        for (const std::string& frame : foot.takeFrames()) {
            timeline.emplace_back(t, frame);
        }
    }
    // 28 frames in the whole run less the nine of the preparation leave 19. The assertion is fatal
    // since the fixed indexes below rely on that number.
    ASSERT_EQ(timeline.size(), all.size() - prepared);
    for (std::size_t i = 0; i < timeline.size(); ++i) {
        EXPECT_EQ(timeline[i].second, all[prepared + i]) << i;
    }
    // 1200 ms are 120 ticks. The range from 119 to 122 leaves room for where in a tick the wait
    // began and for the step that follows it.
    EXPECT_GE(timeline[0].first, 119u) << "1200 ms after the chip erase";
    EXPECT_LE(timeline[0].first, 122u);
    // Page k: set address at 3k, fill at 3k + 1, write at 3k + 2 in the timeline.
    for (std::size_t page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        const auto at = [&](std::size_t i) { return timeline[3 * page + i].first; };
        EXPECT_GE(at(1) - at(0), 16u) << "160 ms after the set address";
        EXPECT_LE(at(1) - at(0), 18u);
        EXPECT_LE(at(2) - at(1), 2u);
    }
    // 10 ms more before the next page's set address than before the verification's.
    const auto gapAfterWrite = [&](std::size_t page) {
        // For page 2 this is entry 9 less entry 8, the first set address of the verification less
        // the last page write. That gap has no extra wait and serves as the measure for the other
        // two pages, whose extra 10 ms must show as one tick, or two with rounding.
        return timeline[3 * page + 3].first - timeline[3 * page + 2].first;
    };
    for (std::size_t page = 0; page < 2; ++page) {
        EXPECT_GE(gapAfterWrite(page), gapAfterWrite(2) + 1) << page;
        EXPECT_LE(gapAfterWrite(page), gapAfterWrite(2) + 2) << page;
    }

    EXPECT_EQ(reports(), Reports{"done"});
    EXPECT_EQ(executor->executed, 1);
    EXPECT_EQ(state(), ASL::CDownload::State::idle);
    EXPECT_EQ(pageCount(), 0u) << "the pages go with the run";
    // The pages come from a pool shared by the whole class, so a run that kept some of them would
    // show here even though the download's own list is empty.
    EXPECT_EQ(ASL::CPage::getPool().getUsedCount(), 0u);
    // gettingMode comes twice because the mode is asked again after the switch into the
    // bootloader. The firmware is read after the page size, which is needed to cut it into pages,
    // and before the chip is erased.
    EXPECT_EQ(
        tracedSteps({"preparingDownload", "gettingMode", "startingBootloaderMode", "gettingBootloaderVersion",
                     "gettingApplicationVersion", "gettingHardwareVersion", "gettingPageSize", "Firmware was read.",
                     "erasingChip", "downloadingFirmware", "verifying", "startingApplication", "downloadDone",
                     "downloadIdle"}),
        (std::vector<std::string>{"preparingDownload", "gettingMode", "startingBootloaderMode", "gettingMode",
                                  "gettingBootloaderVersion", "gettingApplicationVersion", "gettingHardwareVersion",
                                  "gettingPageSize", "Firmware was read.", "erasingChip", "downloadingFirmware",
                                  "verifying", "startingApplication", "downloadDone", "downloadIdle"}));
}

TEST_F(DownloadTest, AFootAlreadyInItsBootloaderGetsNoStartBootloaderCommand)
{
    const Dialogue dialogue = preparationDialogue(false) + writingDialogue() + verificationDialogue() + kStart;
    script(dialogue);
    runToTheEnd();
    const Frames frames = foot.takeFrames();
    EXPECT_EQ(frames, framesOf(dialogue));
    EXPECT_EQ(Frames(frames.begin(), frames.begin() + 3), (Frames{"B", "J", "B"})) << "versions right after the mode";
    EXPECT_EQ(reports(), Reports{"done"});
}

// A difference repeats only the verification: no page is filled or written again and the chip is
// not erased again. One difference gives 7 + 9 + 9 + 9 + 1 = 35 frames; three give 7 + 9 + 27 = 43
// and no start of the application.
TEST_F(DownloadTest, AVerificationDifferenceRestartsAtPageOneWithoutWritingAgainAndTheThirdFails)
{
    struct Case {
        const char* name;
        int differences;
        Reports reports;
    };
    const Case cases[] = {{"one difference", 1, {"done"}}, {"three differences", 3, {"failed"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dialogue dialogue = preparationDialogue(false) + writingDialogue();
        for (int i = 0; i < c.differences; ++i) {
            dialogue = dialogue + verificationDialogue(true);
        }
        // After the third difference the run is over, so neither another verification nor the "Z"
        // may be scripted or seen.
        if (c.differences < 3) {
            dialogue = dialogue + verificationDialogue() + kStart;
        }
        script(dialogue);
        runToTheEnd();
        EXPECT_EQ(foot.takeFrames(), framesOf(dialogue)) << "each restart: set address of page one, then every word";
        EXPECT_EQ(reports(), c.reports);
        // "VerifyData failed. Retry again." for each restart, "VerifyData failed." when it gives up.
        EXPECT_EQ(countLines("Error/Default> VerifyData failed. Retry again."),
                  static_cast<std::size_t>(std::min(c.differences, 2)));
        // The shorter text also matches the retry lines: three differences give two lines with a
        // retry and one without, three in all.
        EXPECT_EQ(countLines("Error/Default> VerifyData failed."), static_cast<std::size_t>(c.differences));
        // Both cases run on the same download and requester, so reports and traces are emptied
        // between them.
        on([&] { procedureRequester.log.clear(); });
        traces.take();
        if (c.differences == 3) {
            EXPECT_EQ(state(), ASL::CDownload::State::wrongResult);
        }
        // The file is read again by the next run: the table was not emptied.
        on([&] { ASSERT_TRUE(download->isUpdateNecessary()); });
    }
}

TEST_F(DownloadTest, TwoFailedFillsAreRetriedAndTheThirdEndsTheRun)
{
    // The right frame with the right word count, but with start and end address 0 instead of 0x82
    // and 0x84. The reply is complete, so the fill fails by its content and not by a time-out.
    const Exchange badFill = {fillExchange(1).frame, zrltest::bytes({kPageWords, 0, 0, 0, 0})};
    struct Case {
        const char* name;
        int failures;
        Reports reports;
    };
    const Case cases[] = {{"two failures", 2, {"done"}}, {"three failures", 3, {"failed"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dialogue dialogue =
            preparationDialogue(false) + Dialogue{setAddressExchange(0), fillExchange(0), {"m", zrltest::ack()}};
        // Every failed attempt is a set address and a fill without the "m" after it: a buffer that
        // was not confirmed is never written to the page. Page 0, already written, is not touched
        // again.
        for (int i = 0; i < c.failures; ++i) {
            dialogue = dialogue + Dialogue{setAddressExchange(1), badFill};
        }
        if (c.failures < 3) {
            dialogue = dialogue + Dialogue{setAddressExchange(1), fillExchange(1), {"m", zrltest::ack()},
                                           setAddressExchange(2), fillExchange(2), {"m", zrltest::ack()}} +
                       verificationDialogue() + kStart;
        }
        script(dialogue);
        runToTheEnd();
        EXPECT_EQ(foot.takeFrames(), framesOf(dialogue)) << "each retry sets the page's address again";
        EXPECT_EQ(reports(), c.reports);
        // "CFillBuffer failed. Retry again." for each retry, "CFillBuffer failed." when it gives up.
        EXPECT_EQ(countLines("Error/Default> CFillBuffer failed. Retry again."),
                  static_cast<std::size_t>(std::min(c.failures, 2)));
        EXPECT_EQ(countLines("Error/Default> CFillBuffer failed."), static_cast<std::size_t>(c.failures));
        on([&] { procedureRequester.log.clear(); });
        traces.take();
    }
}

// An acknowledged "P" is not enough; the mode has to change too. The foot acknowledges five times
// but keeps answering "a", and after the fifth switch the run gives up without a sixth mode
// request and without reading versions or erasing anything.
TEST_F(DownloadTest, AFootThatStaysInItsApplicationEndsTheRunAfterFiveModeRequests)
{
    Dialogue dialogue = {{"B", "B0027"}};
    for (int i = 0; i < 5; ++i) {
        dialogue = dialogue + Dialogue{{"J", "a"}, {"P", zrltest::ack()}};
    }
    script(dialogue);
    runToTheEnd();
    EXPECT_EQ(foot.takeFrames(), framesOf(dialogue));
    EXPECT_EQ(reports(), Reports{"failed"});
    EXPECT_EQ(countLines("cannot switch ZRL-Foot from ApplicationMode to BootloaderMode."), 1u);
    EXPECT_EQ(countLines("Error/Default> ZRL-Command execution command CDownload failed."), 1u);
    EXPECT_EQ(state(), ASL::CDownload::State::wrongResult);
}

TEST_F(DownloadTest, ASilentFootIsTriedThreeTimesAndReportedOnce)
{
    // Nine silent replies: the "B" is sent three times in each attempt, and the executor makes
    // three attempts at the whole download.
    script(Dialogue(9, Exchange{"B", std::nullopt}));
    execute(*download);
    const auto retries = [&] {
        int count = 0;
        on([&] { count = executor->timeoutRetries; });
        return count;
    };
    // Stops at the tick of the second retry, when two attempts have failed and the third has
    // begun, to show that the requester has heard nothing yet. The limit of 200 ticks keeps a run
    // that never retries from looping for ever.
    for (int t = 0; t < 200 && retries() < 2; ++t) {
        advance(1);
    }
    ASSERT_EQ(retries(), 2) << "the runner executes the whole download again";
    EXPECT_TRUE(reports().empty()) << "nothing after two attempts";
    wait(100);
    EXPECT_EQ(foot.takeFrames(), Frames(9, "B"));
    EXPECT_EQ(reports(), Reports{"timeout"});
    EXPECT_EQ(executor->timeoutRetries, 2);
    EXPECT_EQ(executor->executed, 1);
    // Each attempt traces its own failure, so there are three lines although the requester gets
    // one report and the executor counts one execution.
    EXPECT_EQ(countLines("Error/Default> ZRL-Command execution command CDownload failed: Command Timeout."), 3u);
    EXPECT_EQ(state(), ASL::CDownload::State::timeout);
}

// Reading comes before the erase, so a missing file ends the run with the page size as its last
// request and the foot keeps its application. Unlike a failed verification, this empties the
// table, so no further update is offered for the same file.
TEST_F(DownloadTest, AnUnreadableFileAsksForTheStickAndEmptiesTheTableUntilItsNextLoad)
{
    std::filesystem::remove(root->path() / "PC_CARD/AppData/ZRLApplication0034.hex");
    const Dialogue dialogue = preparationDialogue(false);
    script(Dialogue(dialogue.begin(), dialogue.end() - 1)); // no chip erase
    runToTheEnd();
    EXPECT_EQ(foot.takeFrames().back(), "S");
    EXPECT_EQ(reports(), Reports{"failed"});
    EXPECT_EQ(countLines("Error/Default> ZRL-foot update software file could not be read. Filename:"
                         "ZRLApplication0034.hex"),
              1u);
    EXPECT_EQ(countLines(std::string("Error/Default> Message: ") + ASL::CDownload::kCheckStickText), 1u);
    EXPECT_EQ(countLines("Download failed: Problems in reading from USB-Stick or compatibility of versions."), 1u);
    EXPECT_EQ(state(), ASL::CDownload::State::readingFailed);
    on([&] {
        EXPECT_TRUE(download->getUpdateTable().getVersions().empty());
        EXPECT_FALSE(download->isUpdateNecessary());
    });
}

// Terminates during the wait after the chip erase, where no request is under way and only a timer
// would carry the run on. The termination is confirmed once, and neither the requester nor the
// executor hears of an end.
TEST_F(DownloadTest, APrepareTerminateInARunEndsItWithoutReportAndLateAnswersStartNothing)
{
    const Dialogue dialogue = preparationDialogue(false);
    script(dialogue);
    execute(*download);
    ASSERT_EQ(state(), ASL::CDownload::State::tm) << "waiting after the chip erase";
    zrltest::StepRecorder steps;
    on([&] { download->prepareTerminate(steps.token()); });
    ASSERT_TRUE(drain(thread));
    EXPECT_EQ(state(), ASL::CDownload::State::terminationPrepared);
    EXPECT_EQ(steps.done, 1);
    EXPECT_EQ(countLines("Error/Default> DoPrpareTerminate while downloading Zrl-Firmware."), 1u);

    // A done that comes now (a late answer) would have started a new run.
    on([&] { download->onCommandDone(); });
    // 200 ticks are longer than the 120 of the wait after the erase, so a timer still running
    // would have written the first set address by now.
    wait(200);
    EXPECT_EQ(foot.takeFrames(), framesOf(dialogue)) << "nothing after the chip erase";
    EXPECT_TRUE(reports().empty());
    EXPECT_EQ(executor->executed, 0);
}

// The persistence that holds the stored update table: the factory file.
class TablePersistence : public platest::PersistenceStub {
public:
    using PersistenceStub::loadObject;
    // Fills whatever object is asked for from the factory's update table. The using declaration
    // above keeps the base class's other overloads visible, which this override would otherwise
    // hide.
    bool loadObject(SERI::IComplexType& object) override
    {
        return cmditest::readScriptForm(object, kvdtest::factoryFileText("V/Config/Machine/ASL/ZrlUpdateTable1.xml"));
    }
};

// The persistence manager lives as long as the framework: the system manager keeps its runner.
class DownloadWithPersistence : public DownloadTest {
protected:
    void SetUp() override
    {
        DownloadTest::SetUp();
        SYM::CSystemMGR::createInstance();
        THM::CThreadMGR::instance()->registerThreadOwner(&persistence);
    }
    void TearDown() override
    {
        // The singleton holds the address of a member of this fixture, so it is withdrawn before
        // the fixture goes, and before the thread owner is unregistered.
        SYMI::CManagerSingleton<PLAI::IPersistenceMGR>::clearInstanceIf(&persistence);
        THM::CThreadMGR::instance()->unregisterThreadOwner(&persistence);
        DownloadTest::TearDown();
    }

    TablePersistence persistence;
};

// Loads twice, first without a persistence manager, which must leave the set-up's 00.34 in place,
// and then with one, which must bring the factory's 00.33.
TEST_F(DownloadWithPersistence, TheUpdateTableIsLoadedThroughThePersistenceWhenThereIsOne)
{
    on([&] {
        download->loadUpdateTable();
        EXPECT_EQ(download->getUpdateTable().getVersions().size(), 1u) << "without persistence the table stays";
        EXPECT_EQ(download->getUpdateTable().getVersions()[0]->getApplicationRevision(), "00.34");
    });
    SYMI::CManagerSingleton<PLAI::IPersistenceMGR>::setInstance(&persistence);
    ASSERT_TRUE(drain(mainThread()));
    on([&] {
        // Emptied first, so the single entry found afterwards can only come from the load.
        download->getUpdateTable().clearVersions();
        download->loadUpdateTable();
        const ASL::CUpdateTable& table = download->getUpdateTable();
        ASSERT_EQ(table.getVersions().size(), 1u);
        EXPECT_EQ(table.getVersions()[0]->getApplicationRevision(), "00.33");
        EXPECT_EQ(table.getUpdateTableRevision(), "01.00");
        EXPECT_FALSE(download->isUpdateNecessary()) << "the factory table equals the foot";
    });
}

// ---- Reading the firmware file ----

class FirmwareFile : public DownloadTest {
protected:
    bool read()
    {
        bool result = false;
        on([&] {
            // The page size is set by hand because no dialogue runs here to ask the foot for it.
            // It belongs to the class and not to one download, so it is set before each read.
            ASL::CPage::setPageSize(kPageWords);
            result = download->readFirmware();
        });
        return result;
    }
    // Makes the table name the file of the application revision (chosen for a foot with none).
    void chooseRevision(const std::string& application)
    {
        on([&] {
            download->getUpdateTable().clearVersions();
            download->getUpdateTable().addVersion(new ASL::CZrlVersionElement("00.30", "00.27", application));
            // With this version the update becomes necessary for every revision in the test, even
            // for one such as "V:.37" that is no number. The file name is the revision without its
            // dot, here ZRLApplicationV:37.hex.
            versions->setApplicationVersion("Invalid");
            ASSERT_TRUE(download->isUpdateNecessary());
        });
    }
};

TEST_F(FirmwareFile, IsLookedForAsAPlainNameBelowTheMachineRootOnly)
{
    root->put("work/ZRLApplication0035.hex", firmwareFile());
    // 30 characters hold the first record whole (21) and of the second only the colon, count,
    // address and type. The reader has therefore already seen good data when it meets the cut.
    root->put("PC_CARD/AppData/ZRLApplication0036.hex", firmwareFile().substr(0, 30));
    // Files that names with a drive, a folder or an archive would reach without the check.
    root->put("work/ZRLApplicationV:37.hex", firmwareFile());
    // These files exist so that the drive and folder cases fail because of the name and not
    // because nothing is there. The one ending in 37 is for the slash, the one ending in 38 for
    // the backslash.
    root->put("work/ZRLApplicationV/37.hex", firmwareFile());
    root->put("work/ZRLApplicationV/38.hex", firmwareFile());
    struct Case {
        const char* revision;
        bool read;
        const char* why;
    };
    const Case cases[] = {
        {"00.34", true, "on the memory stick"},
        {"00.35", true, "in the working folder"},
        {"00.36", false, "cut inside a record"},
        {"00.39", false, "no such file"},
        {"V:.37", false, "a drive"},
        {"V\\.38", false, "a folder"},
        {"V/.37", false, "a folder"},
        {"x|.37", false, "an archive member"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        chooseRevision(c.revision);
        traces.take();
        EXPECT_EQ(read(), c.read);
        // All or nothing: the cut file gives no page at all, although its first record is
        // complete.
        EXPECT_EQ(pageCount(), c.read ? 3u : 0u);
        if (!c.read) {
            EXPECT_EQ(countLines("Error/Default> ZRL-foot update software file could not be read. Filename:"), 1u)
                << traces.text();
        }
    }
}

TEST_F(FirmwareFile, TheFactoryFileOnTheMemoryStickIsTheTablesReleaseAndReadsIntoPages)
{
    // The machine root as a first start seeds it from the factory data set.
    const std::string firmware = kvdtest::factoryFileText("PC_CARD/AppData/ZRLApplication0033.hex");
    ASSERT_FALSE(firmware.empty());
    root->put("PC_CARD/AppData/ZRLApplication0033.hex", firmware);
    const std::string table = kvdtest::factoryFileText("V/Config/Machine/ASL/ZrlUpdateTable1.xml");
    on([&] {
        // Removes the set-up's 00.34, so the file name checked below can only come from the
        // factory table.
        download->getUpdateTable().clearVersions();
        ASSERT_TRUE(cmditest::readScriptForm(download->getUpdateTable(), table));
        // A foot one release behind the factory table; the emulated foot's page is 32 words.
        versions->setApplicationVersion("0032");
        ASSERT_TRUE(download->isUpdateNecessary());
        EXPECT_EQ(download->getUpdateTable().getUpdateFileName(), "ZRLApplication0033.hex");
        ASL::CPage::setPageSize(32);
        ASSERT_TRUE(download->readFirmware());
        const auto& pages = download->getPages();
        ASSERT_FALSE(pages.empty());
        for (const auto& page : pages) {
            // Sizes are in bytes, so a page of 32 words has at most 64. A page may be shorter but
            // must hold whole words, since writing and verification work word by word.
            EXPECT_EQ(page->getSize() % 2, 0u);
            EXPECT_LE(page->getSize(), 64u);
        }
    });
    EXPECT_EQ(countLines("Info/Default> Firmware was read."), 1u);
}

} // namespace
