/*
 * Builds the package's shared services once, gives each the others it works with, and hands them
 * out on request. The first instance() runs the constructor, which makes the factories and the
 * error services before it passes pointers between them; destroyInstance() deletes it all again.
 * The manager keeps no data of its own: the state is one global pointer here and the single
 * instance inside each service.
 */
#include "stitch_processor/USP/processor/CUspManager.h"

#include "stitch_processor/USP/processor/CDefaultErrorTable.h"
#include "stitch_processor/USP/editing/CEditCommandFactory.h"
#include "stitch_processor/USP/elements/CElementDefaultFactory.h"
#include "stitch_processor/USP/elements/CElementFactory.h"
#include "stitch_processor/USP/editing/CElementTreeEditor.h"
#include "stitch_processor/USP/supply/CElementTreePacker.h"
#include "stitch_processor/USP/processor/CErrorManager.h"
#include "stitch_processor/USP/operands/CMachineDefaultFactory.h"
#include "stitch_processor/USP/operands/COperandFactory.h"
#include "stitch_processor/USP/processor/CProcessor.h"

namespace USP {

namespace {

CUspManager* g_uspManager = nullptr;

} // namespace

CUspManager* CUspManager::instance()
{
    // The pointer is set only after the constructor has returned, so a call to instance() from
    // within the wiring would still find null and start another manager.
    if (g_uspManager == nullptr) {
        g_uspManager = new CUspManager;
    }
    return g_uspManager;
}

void CUspManager::destroyInstance()
{
    // Deleting null does nothing, so a call without a manager is harmless. The pointer is cleared
    // after the delete, so a service that calls instance() during its teardown gets the manager
    // being destroyed, not a new one.
    delete g_uspManager;
    g_uspManager = nullptr;
}

CUspManager::CUspManager()
{
    CDefaultErrorTable::createInstance();
    CErrorManager::createInstance();
    CErrorManager::getInstance()->setErrorTable(CDefaultErrorTable::getInstance());

    CElementDefaultFactory::createInstance();
    CMachineDefaultFactory::createInstance();
    COperandFactory::createInstance();
    CElementFactory::createInstance();
    CEditCommandFactory::createInstance();

    COperandFactory::getInstance()->setMachineDefaultFactory(CMachineDefaultFactory::getInstance());
    CElementFactory::getInstance()->setOperandFactory(COperandFactory::getInstance());

    CProcessor* processor = CProcessor::getInstance();
    // Both must be set before reinitialize, which sets the processor up from the machine defaults.
    processor->setErrorHandler(CErrorManager::getInstance());
    processor->setMachineDefaultFactory(CMachineDefaultFactory::getInstance());
    // The machine's control inputs and state outputs are readable from the start; the sewing
    // controller sets the processor up again whenever it restarts processing.
    processor->reinitialize(false);

    CElementFactory::getInstance()->setErrorManager(CErrorManager::getInstance());

    CElementTreeEditor* editor = CElementTreeEditor::getInstance();
    editor->setErrorManager(CErrorManager::getInstance());
    editor->setElementFactory(CElementFactory::getInstance());
    editor->setOperandFactory(COperandFactory::getInstance());
    editor->setEditCommandFactory(CEditCommandFactory::getInstance());

    CElementTreePacker* packer = CElementTreePacker::getInstance();
    packer->setErrorManager(CErrorManager::getInstance());
    packer->setElementFactory(CElementFactory::getInstance());
    packer->setOperandFactory(COperandFactory::getInstance());
}

CUspManager::~CUspManager()
{
    // The users go first (editor, packer, processor), then the factories, and the error table
    // after the error manager that points to it. A destructor that asked getInstance() for a
    // service already destroyed would have it made again.
    CElementTreeEditor::destroyInstance();
    CElementTreePacker::destroyInstance();
    CProcessor::destroyInstance();
    CElementDefaultFactory::destroyInstance();
    CMachineDefaultFactory::destroyInstance();
    COperandFactory::destroyInstance();
    CElementFactory::destroyInstance();
    CEditCommandFactory::destroyInstance();
    CErrorManager::destroyInstance();
    CDefaultErrorTable::destroyInstance();
}

// Here and in the getters below, getInstance() makes a missing service, so the result is not null.
// The constructor's wiring is not repeated for a service made that way.
CElementDefaultFactory* CUspManager::getElementDefaultFactory() const
{
    return CElementDefaultFactory::getInstance();
}

CElementFactory* CUspManager::getElementFactory() const
{
    return CElementFactory::getInstance();
}

IElementTreeEditor* CUspManager::getElementTreeEditor() const
{
    return CElementTreeEditor::getInstance();
}

CElementTreePacker* CUspManager::getElementTreePacker() const
{
    return CElementTreePacker::getInstance();
}

CErrorManager* CUspManager::getErrorManager() const
{
    return CErrorManager::getInstance();
}

CMachineDefaultFactory* CUspManager::getMachineDefaultFactory() const
{
    return CMachineDefaultFactory::getInstance();
}

COperandFactory* CUspManager::getOperandFactory() const
{
    return COperandFactory::getInstance();
}

IProcessor* CUspManager::getProcessor() const
{
    return CProcessor::getInstance();
}

} // namespace USP
