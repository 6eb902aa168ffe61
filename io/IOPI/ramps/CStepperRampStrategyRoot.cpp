/*
 * Reads a tree of ramp strategies from a file into this node and accepts it only when the tree
 * check passes. load drives the work: readAndCheck clears the old children, read streams the
 * document in, and checkTree visits the finished tree. If that fails, the file may be mended from
 * the factory data and is then tried once more. A failed load leaves the root without children.
 * The table of strategy classes also lives here, and registerTreeClasses enters them with the
 * global factory.
 */
#include "io/IOPI/ramps/CStepperRampStrategyRoot.h"

#include "io/IOPI/ramps/CStepperRampStrategyAsLateAsPossible.h"
#include "io/IOPI/ramps/CStepperRampStrategyBestSpeed.h"
#include "io/IOPI/ramps/CStepperRampStrategyCalculatedRamp.h"
#include "io/IOPI/ramps/CStepperRampStrategyDelay.h"
#include "io/IOPI/ramps/CStepperRampStrategyProxy.h"
#include "io/IOPI/ramps/CStepperRampStrategyRepeatableRamp.h"
#include "io/IOPI/ramps/CStepperRampStrategySetCalculatedCurrentTable.h"
#include "io/IOPI/ramps/CStepperRampStrategySetCurrentTable.h"
#include "io/IOPI/ramps/CStepperRampStrategySetCurrentTableZB2.h"
#include "io/IOPI/ramps/CStepperRampStrategySimpleRamp.h"
#include "io/IOPI/ramps/CStepperRampStrategySimpleRampInvertedDirection.h"
#include "io/IOPI/ramps/CStepperRampStrategyStepRange.h"
#include "io/IOPI/ramps/CStepperRampStrategyUseCurrentTable.h"
#include "io/IOPI/ramps/CStepperRampStrategyUseCurrentTableItemIndex.h"
#include "io/IOPI/ramps/CStepperRampStrategyUseStepDivisor.h"
#include "io/IOPI/ramps/CStepperRampTreeCheck.h"
#include "io/IOPI/ramps/RampStrategySupport.h"
#include "platform/FactoryFiles.h"
#include "serialisation/SERI/CGlobalFactory.h"
#include "serialisation/SERI/CTextFileInput.h"
#include "serialisation/SERI/TextFileFormat.h"

#include <mutex>

namespace IOPI {

void CStepperRampStrategyRoot::registerClass()
{
    SERI::CGlobalFactory::instance().registerClassCreator(kTypeName, &SERI::creatorOf<CStepperRampStrategyRoot>);
}

namespace {

// Both static members are taken from the class itself, so a class that lacks either does not
// compile.
template <class Strategy>
constexpr CStepperRampStrategyRoot::TreeClass treeClass()
{
    return {Strategy::kTypeName, &Strategy::registerClass};
}

// The order of the start-up's registrations.
constexpr CStepperRampStrategyRoot::TreeClass kTreeClasses[] = {
    treeClass<CStepperRampStrategySimpleRamp>(),
    treeClass<CStepperRampStrategyRepeatableRamp>(),
    treeClass<CStepperRampStrategyProxy>(),
    treeClass<CStepperRampStrategyBestSpeed>(),
    treeClass<CStepperRampStrategyAsLateAsPossible>(),
    treeClass<CStepperRampStrategyRoot>(),
    treeClass<CStepperRampStrategyCalculatedRamp>(),
    treeClass<CStepperRampStrategySetCurrentTable>(),
    treeClass<CStepperRampStrategyUseCurrentTable>(),
    treeClass<CStepperRampStrategyUseStepDivisor>(),
    treeClass<CStepperRampStrategyUseCurrentTableItemIndex>(),
    treeClass<CStepperRampStrategySetCalculatedCurrentTable>(),
    treeClass<CStepperRampStrategyStepRange>(),
    treeClass<CStepperRampStrategySimpleRampInvertedDirection>(),
    treeClass<CStepperRampStrategyDelay>(),
    treeClass<CStepperRampStrategySetCurrentTableZB2>(),
};

} // namespace

// The view refers to a constant table with static storage, so it stays valid as long as the
// program runs.
std::span<const CStepperRampStrategyRoot::TreeClass> CStepperRampStrategyRoot::treeClasses()
{
    return kTreeClasses;
}

void CStepperRampStrategyRoot::registerTreeClasses()
{
    static std::once_flag once;
    // Later calls do nothing, and a call that arrives during the first one waits until all classes
    // are entered.
    std::call_once(once, [] {
        for (const TreeClass& entry : kTreeClasses) {
            entry.registerClass();
        }
    });
}

bool CStepperRampStrategyRoot::load(const std::string& fileName)
{
    const char* failure = readAndCheck(fileName);
    if (failure != nullptr) {
        // A damaged or missing strategy file of the factory data set is replaced by the factory's own.
        const platform::FactoryFileMending mending =
            platform::mendFactoryFile(std::string(kFolder) + "\\" + fileName, "cannot be loaded");
        // Traced even when nothing was mended, since the text may explain why.
        if (!mending.text.empty()) {
            traceError(mending.text);
        }
        // One more try only; without a mended file the first failure stands and is traced below.
        if (mending.mended) {
            failure = readAndCheck(fileName);
        }
    }
    if (failure != nullptr) {
        traceError(std::string("CStepperRampStrategyRoot: strategy file '") + fileName + "' not loaded: " + failure);
        return false;
    }
    return true;
}

// Returns null on success, otherwise a string literal, which outlives the input stream and the
// discarded tree.
const char* CStepperRampStrategyRoot::readAndCheck(const std::string& fileName)
{
    // The document streams into this same object, so the children of an earlier read or a failed
    // first try have to go first.
    removeChildren();
    const char* failure = read(fileName);
    // The check runs only on a tree that was read completely; its detailed reason is traced by
    // checkTree, while the caller gets a general one.
    if (failure == nullptr && !checkTree()) {
        failure = "its strategies are refused";
    }
    return failure;
}

bool CStepperRampStrategyRoot::checkTree()
{
    CStepperRampTreeCheck check;
    check.visit(this);
    if (!check.failed()) {
        return true;
    }
    traceError("Stepper ramp strategies refused: " + check.getProblem());
    discard();
    return false;
}

const char* CStepperRampStrategyRoot::read(const std::string& fileName)
{
    SERI::CTextFileInput input(fileName, kFolder, SERI::kFormatByName, false);
    if (!input.isGood()) {
        // A file that cannot be opened or read is told apart from one that opens but holds no
        // document.
        return input.getStatus() == SERI::kStreamReadWriteError ? "not found or not readable" : "no document";
    }
    input.streamComplexType(*this);
    // Streaming reports errors through the status only, so it is tested afterwards, and a tree
    // read halfway is thrown away.
    if (input.getStatus() != SERI::kStreamGood) {
        discard();
        return "no valid strategy root";
    }
    return nullptr;
}

void CStepperRampStrategyRoot::discard()
{
    // The links go first, while the nodes can still be reached through the children; bound nodes
    // hold counted references to each other that could otherwise keep them alive.
    unbind();
    removeChildren();
}

} // namespace IOPI
