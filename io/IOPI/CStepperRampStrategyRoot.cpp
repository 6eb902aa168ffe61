/*
 * Loads a tree of ramp strategies from a text file and keeps it only if both the reading and the
 * check of the tree succeed. load empties the root, read streams the file into it and checkTree
 * visits the result. After a failed load the root has no children, neither the old ones nor part
 * of the new.
 */
#include "io/IOPI/CStepperRampStrategyRoot.h"

#include "io/IOPI/CStepperRampTreeCheck.h"
#include "io/IOPI/RampStrategySupport.h"
#include "serialisation/SERI/CGlobalFactory.h"
#include "serialisation/SERI/CTextFileInput.h"
#include "serialisation/SERI/TextFileFormat.h"

namespace IOPI {

void CStepperRampStrategyRoot::registerClass()
{
    SERI::CGlobalFactory::instance().registerClassCreator(kTypeName, &SERI::creatorOf<CStepperRampStrategyRoot>);
}

bool CStepperRampStrategyRoot::load(const std::string& fileName)
{
    removeChildren();
    // Null means success; otherwise the text is the reason that ends the trace below.
    const char* failure = read(fileName);
    if (failure == nullptr && !checkTree()) {
        failure = "its strategies are refused";
    }
    if (failure != nullptr) {
        traceError(std::string("CStepperRampStrategyRoot: strategy file '") + fileName + "' not loaded: " + failure);
        return false;
    }
    return true;
}

bool CStepperRampStrategyRoot::checkTree()
{
    CStepperRampTreeCheck check;
    check.visit(this);
    if (!check.failed()) {
        return true;
    }
    traceError("Stepper ramp strategies refused: " + check.getProblem());
    // The refused tree is emptied here, not by the caller, so a false result also means that the
    // root has changed.
    discard();
    return false;
}

const char* CStepperRampStrategyRoot::read(const std::string& fileName)
{
    SERI::CTextFileInput input(fileName, kFolder, SERI::kFormatByName, false);
    if (!input.isGood()) {
        return input.getStatus() == SERI::kStreamReadWriteError ? "not found or not readable" : "no document";
    }
    input.streamComplexType(*this);
    if (input.getStatus() != SERI::kStreamGood) {
        // Streaming may have attached some children before it failed, so they are removed again.
        discard();
        return "no valid strategy root";
    }
    return nullptr;
}

void CStepperRampStrategyRoot::discard()
{
    unbind();
    removeChildren();
}

} // namespace IOPI
