#include "stitch_processor/USP/CEditCommandFactory.h"

#include "stitch_processor/USP/CECaddElement.h"
#include "stitch_processor/USP/CECaddProperty.h"
#include "stitch_processor/USP/CECaddReference.h"
#include "stitch_processor/USP/CECmirrorSelection.h"
#include "stitch_processor/USP/CECremoveElement.h"
#include "stitch_processor/USP/CECremoveProperty.h"
#include "stitch_processor/USP/CECremoveReference.h"
#include "stitch_processor/USP/CECreset.h"
#include "stitch_processor/USP/CECreverseElement.h"
#include "stitch_processor/USP/CECrotateSelection.h"
#include "stitch_processor/USP/CECselectElement.h"
#include "stitch_processor/USP/CECselectIndexedElement.h"
#include "stitch_processor/USP/CECsetElementId.h"
#include "stitch_processor/USP/CECsetElementTitle.h"
#include "stitch_processor/USP/CECtrackFeedSelection.h"
#include "stitch_processor/USP/CECtrackSelection.h"
#include "stitch_processor/USP/CECtransferElement.h"

namespace USP {

CEditCommandFactory::CEditCommandFactory()
{
    // The registration order of the machine.
    registerCommand(EditCommandPtr(new CECreset));
    registerCommand(EditCommandPtr(new CECaddElement));
    registerCommand(EditCommandPtr(new CECremoveElement));
    registerCommand(EditCommandPtr(new CECtransferElement));
    registerCommand(EditCommandPtr(new CECreverseElement));
    registerCommand(EditCommandPtr(new CECselectElement));
    registerCommand(EditCommandPtr(new CECselectIndexedElement));
    registerCommand(EditCommandPtr(new CECtrackSelection));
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
    return found == m_prototypes.end() ? EditCommandPtr() : found->second->clone();
}

bool CEditCommandFactory::registerCommand(const EditCommandPtr& prototype)
{
    if (prototype.isNull()) {
        return false;
    }
    return m_prototypes.emplace(prototype->getName(), prototype).second;
}

} // namespace USP
