/*
 * Script command that creates the directory named by its Path attribute: serialize exchanges the
 * path with the context, and doExecute hands it to the file factory and reports the outcome.
 */
#include "persistence/FSACmd/CCmdFSADirectoryMake.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "serialisation/SERI/AddSimple.h"

namespace FSACmd {

void CCmdFSADirectoryMake::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdFSADirectoryMake>);
}

void CCmdFSADirectoryMake::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Path", m_path);
}

void CCmdFSADirectoryMake::doExecute()
{
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    // A missing factory ends as a failure, just like a refused creation.
    if (files != nullptr && files->createDirectory(m_path)) {
        notifySuccessful();
    } else {
        notifyFailed();
    }
}

} // namespace FSACmd
