/*
 * Chains the commands through their callbacks instead of a loop: doExecute starts the first, and
 * each success looks up the finished command in the list and starts its successor. The list is
 * filled beforehand, by addCommand or by reading a script. Between callbacks m_current alone marks
 * the position.
 */
#include "commands/CMDI/flow/CCmdComposite.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/CComplexCollection.h"
#include "serialisation/SERI/CTextFileInput.h"
#include "serialisation/SERI/IComplexType.h"
#include "serialisation/SERI/ISerContext.h"
#include "serialisation/SERI/TextFileFormat.h"

#include <algorithm>

namespace CMDI {

void CCmdComposite::registerClass()
{
    ICmdFactory::getInstance()->registerCreator(kClassName, &cmdCreatorOf<CCmdComposite>);
}

CCmdComposite::CCmdComposite() = default;

CCmdComposite::~CCmdComposite()
{
    for (ICmd* command : m_commands) {
        delete command;
    }
}

void CCmdComposite::addCommand(ICmd* command)
{
    TCSI_ASSERT(command != nullptr);
    // A command held twice would be deleted twice by the destructor, and the search in
    // onCmdSuccessful would keep finding its first place and repeat the commands after it.
    TCSI_ASSERT(std::find(m_commands.begin(), m_commands.end(), command) == m_commands.end());
    m_commands.push_back(command);
}

void CCmdComposite::serialize(SERI::ISerContext& context)
{
    SERI::CComplexCollection<std::vector<ICmd*>> commands("Commands", &m_commands, ICmdFactory::getInstance());
    context.addCollection(commands);
}

SERI::IInputStreamer& CCmdComposite::readFrom(SERI::IInputStreamer& streamer)
{
    if (!admitRead(streamer)) {
        return streamer;
    }
    return SERI::IComplexType::readFrom(streamer);
}

bool CCmdComposite::readFile(const std::string& path, std::uint64_t* bytesTaken)
{
    std::string folder = "V:";
    std::string fileName = path;
    // Only the first backslash splits: "V:\sub\a.txt" gives the folder "V:\" and the file name
    // "sub\a.txt".
    const std::size_t backslash = path.find('\\');
    if (backslash != std::string::npos) {
        folder = path.substr(0, backslash + 1);
        fileName = path.substr(backslash + 1);
    }
    SERI::CTextFileInput input(fileName, folder, SERI::kFormatByName, false);
    if (input.isGood()) {
        input.streamComplexType(*this);
    }
    // Set on failure too, so that a caller can count the bytes of a faulty file; a negative count
    // becomes 0.
    if (bytesTaken != nullptr) {
        *bytesTaken = static_cast<std::uint64_t>(std::max(input.getBytesTaken(), 0));
    }
    return input.isGood();
}

void CCmdComposite::doExecute()
{
    if (m_commands.empty()) {
        notifySuccessful();
        return;
    }
    // Set before execute, because an outcome reported during that call makes onCmdSuccessful
    // search for m_current.
    m_current = m_commands.front();
    m_current->execute(this);
}

void CCmdComposite::onCmdSuccessful()
{
    auto found = std::find(m_commands.begin(), m_commands.end(), m_current);
    TCSI_ASSERT(found != m_commands.end());
    ++found;
    if (found == m_commands.end()) {
        m_current = nullptr;
        notifySuccessful();
        return;
    }
    m_current = *found;
    m_current->execute(this);
}

void CCmdComposite::onCmdFailed()
{
    m_current = nullptr;
    notifyFailed();
}

} // namespace CMDI
