// Every bounded resource that outside input fills, filled one past its limit through the entry
// that outside input takes: each row checks the refusal the sender sees and that the machine, or
// the component, runs on. The rows follow the table "Bounded resources and their limits" in
// DEVELOPING.md. Rows that need the whole program share one, started on the first such row on a
// fresh machine root; rows whose product limit is too large to fill under the sanitizers drive
// the same code at a smaller bound and check that the product's bound is the documented one.
#include "app/tests/AppTestSupport.h"
#include "app/tests/RunningProgram.h"
#include "app/tests/TemporaryFolder.h"
#include "commands/CMDI/core/CScriptLoadGuard.h"
#include "commands/CMDI/variables/CCmdValueMapping.h"
#include "framework/MMU/CUntypedMemPool.h"
#include "framework/MMU/PoolReports.h"
#include "framework/OSSI/IOSServiceMGR.h"
#include "framework/OSSWin32/COSServiceMGR.h"
#include "framework/testsupport/TraceCapture.h"
#include "host_link/SPDS/CProtokollPort.h"
#include "machine/UEPExp/DesignReading.h"
#include "machine/UEPExp/tests/DesignBoundsProbe.h"
#include "host_link/testsupport/PcLinkFrames.h"
#include "messaging/MSGI/CMsgTimerTable.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/PCC/PccFwd.h"
#include "persistence/SDDWin32/CWin32FsNodeFactory.h"
#include "persistence/testsupport/MachineFilesRoot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using apptest::RunningProgram;

// What the rows share: the program, started by the first row that needs it.
class Rig {
public:
    RunningProgram& program()
    {
        if (m_program == nullptr) {
            m_program = std::make_unique<RunningProgram>(m_folder / "machine");
            m_started = m_program->start();
            EXPECT_TRUE(m_started);
        }
        return *m_program;
    }
    bool programStarted() const { return m_started; }
    bool hasProgram() const { return m_program != nullptr; }
    std::string root() const { return m_folder / "machine"; }

private:
    apptest::TemporaryFolder m_folder{"kvd-bounds"};
    std::unique_ptr<RunningProgram> m_program;
    bool m_started = false;
};

// The program is still in its run mode and serves the next script.
void expectProgramRunsOn(RunningProgram& program)
{
    program.expectStillInSewing();
    program.expectNextScriptRuns();
}

// A script's answer: the failure the sender sees.
void expectScriptFails(RunningProgram& program, const std::string& commands, const std::string& trace)
{
    const std::string response = program.runScript(commands);
    EXPECT_NE(response.find("onCmdExecuterFailed"), std::string::npos) << response;
    EXPECT_TRUE(program.waitForOutput(trace)) << program.output();
}

// A balanced tree of CCmdParallel that runs the leaves side by side.
std::string sideBySide(std::size_t count, const std::string& leaf)
{
    if (count == 1) {
        return leaf;
    }
    const std::string left = sideBySide(count / 2, leaf);
    const std::string right = sideBySide(count - count / 2, leaf);
    auto nested = [](const char* name, const std::string& command) {
        // The command's element renamed as the parallel's attribute.
        const std::string open = "<Element ";
        const std::string close = "</Element>";
        return "<" + std::string(name) + " " +
               command.substr(open.size(), command.size() - open.size() - close.size()) + "</" + name + ">";
    };
    return apptest::element("CCmdParallel", nested("Command1", left) + nested("Command2", right));
}

// --- the rows ---------------------------------------------------------------------------------

void messageTimers(Rig& rig)
{
    RunningProgram& program = rig.program();
    ASSERT_TRUE(rig.programStarted());
    // More waits side by side than the process has timers at all.
    const std::string wait = apptest::element("CCmdWait", "<TimeoutMs>3000 </TimeoutMs>");
    expectScriptFails(program, sideBySide(MSGI::CMsgTimerTable::kSlotCount + 1, wait),
                      "CCmdWait: No free message timer for the time-out: the timers that scripts may take all run");
    expectProgramRunsOn(program);
}

void messageUnderAssembly(Rig& rig)
{
    RunningProgram& program = rig.program();
    ASSERT_TRUE(rig.programStarted());
    const std::size_t total = SPDS::CProtokollPort::kMaxMessageSize + 1;
    const std::string payload(pclink::maxFrameSize(2) - 7, 's');
    std::string frames;
    for (std::size_t sent = 0; sent < total;) {
        const std::size_t size = std::min(payload.size(), total - sent);
        sent += size;
        frames += pclink::encodeFrame({2, sent >= total, payload.substr(0, size)});
    }
    ASSERT_TRUE(program.pc.sendRaw(frames));
    EXPECT_TRUE(program.waitForOutput("SPDS/Error/Default> Message too long, dropped: port 2, more than " +
                                      std::to_string(SPDS::CProtokollPort::kMaxMessageSize) + " bytes"))
        << program.output();
    expectProgramRunsOn(program);
}

void scriptFileLoads(Rig& rig)
{
    RunningProgram& program = rig.program();
    ASSERT_TRUE(rig.programStarted());
    std::ofstream(fs::path(rig.root()) / "V" / "one.xml", std::ios::binary)
        << apptest::script(apptest::element("CCmdWait", "<TimeoutMs>1 </TimeoutMs>"));
    std::string commands;
    for (std::uint32_t i = 0; i <= CMDI::CScriptLoadGuard::kLimits.fileLoads; ++i) {
        commands += apptest::element("CCmdFromFile", "<FileName>one.xml</FileName>");
    }
    expectScriptFails(program, commands,
                      "CMDI/Error/Default> A script run pulls in more than " +
                          std::to_string(CMDI::CScriptLoadGuard::kLimits.fileLoads) + " script files");
    expectProgramRunsOn(program);
}

void valueMappingEntries(Rig& rig)
{
    RunningProgram& program = rig.program();
    ASSERT_TRUE(rig.programStarted());
    const std::string size = std::to_string(CMDI::CCmdValueMapping::kMaxEntries + 1);
    const std::string response = program.runScript(
        apptest::element("CCmdValueMapping", "<Name>\"t\"</Name><Type>0 </Type><Size>" + size + " </Size>"));
    EXPECT_EQ(response.find("onCmdExecuterSuccessful"), std::string::npos) << response;
    EXPECT_TRUE(program.waitForOutput("CCmdValueMapping: Size of t outside 0.." +
                                      std::to_string(CMDI::CCmdValueMapping::kMaxEntries)))
        << program.output();
    expectProgramRunsOn(program);
}

void stickFolderChildren(Rig&)
{
    // The product lists at most PCC::CCatalogFolder::kMaxChildren; the count of child links that
    // outside input drives holds a listing, the nodes made since and the listing being replaced.
    EXPECT_EQ(SDDWin32::CWin32FsNodeFactory("EBY_PC_CARD", true).getMaxEntries(), PCC::CCatalogFolder::kMaxChildren);
    static_assert(3 * PCC::CCatalogFolder::kMaxChildren < 0xFFFF);

    constexpr std::size_t kBound = 8;
    apptest::OsServices services;
    fsatest::MachineFilesRoot files("kvd-bounds-stick");
    for (std::size_t i = 0; i <= kBound; ++i) {
        files.put("EBY_PC_CARD/MANY/D" + std::to_string(i) + ".EXP", "");
    }
    const PCC::CatalogFolderPtr folder(new PCC::CCatalogFolder(
        "MANY", nullptr, std::make_unique<SDDWin32::CWin32FsNodeFactory>("EBY_PC_CARD\\MANY", true, kBound)));
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    PCC::CCatalogFolder::NodeList children;
    folder->getChildren(PCC::kAllProperties, true, children);
    EXPECT_EQ(children.size(), kBound) << "listed in part";
    EXPECT_NE(
        capture.text().find("The folder EBY_PC_CARD\\MANY holds more than 8 entries: only the first 8 are listed"),
        std::string::npos)
        << capture.text();
    EXPECT_TRUE(folder->getFactory()->createEntry("NEW.EXP").isNull()) << "a full folder takes no new child";
    EXPECT_EQ(folder->getChildLinkCount(), kBound);

    // It runs on: with room again the folder is listed whole and takes a child.
    fs::remove(files.path() / "EBY_PC_CARD/MANY/D0.EXP");
    fs::remove(files.path() / "EBY_PC_CARD/MANY/D1.EXP");
    folder->getChildren(PCC::kAllProperties, true, children);
    EXPECT_EQ(children.size(), kBound - 1);
    EXPECT_FALSE(folder->getFactory()->createEntry("NEW.EXP").isNull());
}

void fixedBlockPools(Rig&)
{
    // A pool that outside input drains (the parameters and values of listed nodes, events, messages)
    // hands out blocks of the heap once it is empty and reports it once; it never stops the machine.
    apptest::OsServices services;
    static std::vector<std::string> empties;
    empties.clear();
    MMU::setPoolEmptyHandler([](const char* pool, std::uint32_t) { empties.emplace_back(pool); });
    {
        constexpr std::uint32_t kBlocks = 4;
        MMU::CUntypedMemPool pool(kBlocks, 32, "BoundsPool");
        std::vector<void*> blocks;
        for (std::uint32_t i = 0; i <= kBlocks; ++i) {
            blocks.push_back(pool.allocate());
            ASSERT_NE(blocks.back(), nullptr);
        }
        EXPECT_EQ(empties, (std::vector<std::string>{"BoundsPool"}));
        for (void* block : blocks) {
            pool.deallocate(block);
        }
        EXPECT_EQ(pool.getUsedCount(), 0u);
        void* again = pool.allocate();
        EXPECT_NE(again, nullptr) << "it runs on";
        pool.deallocate(again);
    }
    MMU::setPoolEmptyHandler(nullptr);
}

void designsAndLayers(Rig&)
{
    // One design read builds at most kMaxReadDesigns designs and kMaxReadStopLayers colour layers:
    // a stream one past either is cut there with what was read kept, and the user is told once as
    // of low memory; the next reading within the bounds reads whole.
    using UEPExp::CStitchCoord;
    using UEPExp::DesignReading::kMaxReadDesigns;
    using UEPExp::DesignReading::kMaxReadStopLayers;
    static int reports = 0;
    reports = 0;
    CStitchCoord::resetMemoryState();
    CStitchCoord::setDesignMemoryReport([] { ++reports; });
    const ueptest::SBoundedRead designs = ueptest::readBounded(ueptest::expOfDesigns(kMaxReadDesigns + 1));
    EXPECT_FALSE(designs.whole);
    EXPECT_EQ(designs.designs, kMaxReadDesigns);
    const ueptest::SBoundedRead layers = ueptest::readBounded(ueptest::dstOf(kMaxReadStopLayers + 1, 1), true);
    EXPECT_FALSE(layers.whole);
    EXPECT_LE(layers.layers, kMaxReadStopLayers);
    EXPECT_EQ(reports, 2);
    EXPECT_TRUE(ueptest::readBounded(ueptest::expOfDesigns(3)).whole) << "it runs on";
    CStitchCoord::setDesignMemoryReport(nullptr);
    CStitchCoord::resetMemoryState();
}

struct Row {
    const char* name;
    void (*fill)(Rig& rig);
};

TEST(BoundedResources, EachRefusesOnePastItsLimitAndTheMachineRunsOn)
{
    const Row rows[] = {
        {"StickFolderChildren", stickFolderChildren},   {"FixedBlockPools", fixedBlockPools},
        {"DesignsAndLayers", designsAndLayers},         {"MessageTimers", messageTimers},
        {"MessageUnderAssembly", messageUnderAssembly}, {"ScriptFileLoads", scriptFileLoads},
        {"ValueMappingEntries", valueMappingEntries},
    };
    Rig rig;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.fill(rig);
        if (rig.hasProgram() && !rig.programStarted()) {
            return;
        }
    }
    if (rig.hasProgram()) {
        rig.program().expectOrderlyEnd();
    }
}

} // namespace
