/*
 * Hands out edit commands by name from a map of prototypes. The constructor fills the map through
 * registerCommand(), which takes the key from the command itself, and createCommand() looks the
 * name up and clones the entry. A command class thus becomes available to the editor once a
 * prototype of it is registered.
 */
#include "stitch_processor/USP/editing/CEditCommandFactory.h"

#include "stitch_processor/USP/editing/CECaddElement.h"
#include "stitch_processor/USP/editing/CECaddProperty.h"
#include "stitch_processor/USP/editing/CECaddReference.h"
#include "stitch_processor/USP/editing/CECmirrorSelection.h"
#include "stitch_processor/USP/editing/CECremoveElement.h"
#include "stitch_processor/USP/editing/CECremoveProperty.h"
#include "stitch_processor/USP/editing/CECremoveReference.h"
#include "stitch_processor/USP/editing/CECreset.h"
#include "stitch_processor/USP/editing/CECreverseElement.h"
#include "stitch_processor/USP/editing/CECrotateSelection.h"
#include "stitch_processor/USP/editing/CECselectElement.h"
#include "stitch_processor/USP/editing/CECselectIndexedElement.h"
#include "stitch_processor/USP/editing/CECsetElementId.h"
#include "stitch_processor/USP/editing/CECsetElementTitle.h"
#include "stitch_processor/USP/editing/CECtrackFeedSelection.h"
#include "stitch_processor/USP/editing/CECtrackSelection.h"
#include "stitch_processor/USP/editing/CECtransferElement.h"

namespace USP {

CEditCommandFactory::CEditCommandFactory()
{
    // The registration order of the machine.
    registerCommand(EditCommandPtr(new CECreset));
    // The key is the string that the command's constructor passes to its base, so callers must use
    // exactly that name.
    registerCommand(EditCommandPtr(new CECaddElement));
    registerCommand(EditCommandPtr(new CECremoveElement));
    registerCommand(EditCommandPtr(new CECtransferElement));
    registerCommand(EditCommandPtr(new CECreverseElement));
    registerCommand(EditCommandPtr(new CECselectElement));
    registerCommand(EditCommandPtr(new CECselectIndexedElement));
    registerCommand(EditCommandPtr(new CECtrackSelection));
    // This class derives from the one above but passes its own name to the base constructor, so
    // the two get separate entries.
    registerCommand(EditCommandPtr(new CECtrackFeedSelection));
    registerCommand(EditCommandPtr(new CECrotateSelection));
    registerCommand(EditCommandPtr(new CECmirrorSelection));
    registerCommand(EditCommandPtr(new CECaddProperty));
    registerCommand(EditCommandPtr(new CECremoveProperty));
    registerCommand(EditCommandPtr(new CECaddReference));
    registerCommand(EditCommandPtr(new CECremoveReference));
    registerCommand(EditCommandPtr(new CECsetElementTitle));
    registerCommand(EditCommandPtr(new CECsetElementId));
}

CEditCommandFactory::~CEditCommandFactory()
{
    m_prototypes.clear();
}

EditCommandPtr CEditCommandFactory::createCommand(const std::string& name)
{
    const auto found = m_prototypes.find(name);
    // The caller gets a clone, so the context and arguments set on it do not build up in the
    // prototype.
    return found == m_prototypes.end() ? EditCommandPtr() : found->second->clone();
}

bool CEditCommandFactory::registerCommand(const EditCommandPtr& prototype)
{
    // Null has to be refused before getName() is called through the pointer.
    if (prototype.isNull()) {
        return false;
    }
    // emplace() leaves an existing entry alone and returns false in its second member, so a later
    // prototype cannot replace an earlier one of the same name.
    return m_prototypes.emplace(prototype->getName(), prototype).second;
}

} // namespace USP
