#include "commands/CMDI/flow/CCmdFromFile.h"

#include "commands/CMDI/flow/CCmdComposite.h"
#include "commands/CMDI/core/CScriptLoadGuard.h"
#include "commands/CMDI/core/ICmdFactory.h"
#include "messaging/TCSI/TraceLevels.h"
#include "serialisation/SERI/AddSimple.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <vector>

namespace CMDI {

namespace {

// The files whose commands are being initialised on this thread, outermost first, in a form
// that ignores letter case and the kind of slash (see NOTE 1).
thread_local std::vector<std::string> t_loading;

std::string comparable(const std::string& fileName)
{
    std::string text = fileName;
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return c == '/' ? '\\' : static_cast<char>(std::tolower(c)); });
    return text;
}

// Keeps a file on the list while the commands it loaded are initialised.
class CLoadingScope {
public:
    explicit CLoadingScope(const std::string& fileName) { t_loading.push_back(comparable(fileName)); }
    ~CLoadingScope() { t_loading.pop_back(); }
    CLoadingScope(const CLoadingScope&) = delete;
    CLoadingScope& operator=(const CLoadingScope&) = delete;
};

} // namespace

void CCmdFromFile::registerClass()
{
    ICmdFactory::getInstance()->registerCreator(kClassName, &cmdCreatorOf<CCmdFromFile>);
}

CCmdFromFile::CCmdFromFile() = default;

CCmdFromFile::~CCmdFromFile() = default;

void CCmdFromFile::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "FileName", m_fileName);
}

std::vector<ICmd*> CCmdFromFile::getNestedCommands() const
{
    return presentOf({m_loaded.get()});
}

void CCmdFromFile::onInit()
{
    // Outside an executer's run (which has its guard installed) the files pulled in from here on
    // are bounded by a guard of their own.
    std::optional<CScriptLoadGuard> ownGuard;
    std::optional<CScriptLoadGuard::CScope> ownScope;
    if (CScriptLoadGuard::current() == nullptr) {
        ownScope.emplace(ownGuard.emplace());
    }
    if (m_loaded == nullptr) {
        load(*CScriptLoadGuard::current());
    }
    if (m_loaded == nullptr) {
        return;
    }
    CLoadingScope scope(m_fileName);
    ICmdParent::onInit();
}

void CCmdFromFile::load(CScriptLoadGuard& guard)
{
    if (guard.isStopped()) {
        // The run does not load any more; the guard or the run's owner has said why.
        return;
    }
    if (std::find(t_loading.begin(), t_loading.end(), comparable(m_fileName)) != t_loading.end()) {
        trace("Script file pulls in itself: " + m_fileName, TCSI::kTraceError);
        trace("Failed to load: " + m_fileName, TCSI::kTraceError);
        return;
    }
    if (t_loading.size() >= kMaxNesting) {
        trace("Script files nested more than " + std::to_string(kMaxNesting) + " deep", TCSI::kTraceError);
        trace("Failed to load: " + m_fileName, TCSI::kTraceError);
        return;
    }
    if (!guard.admitFileLoad()) {
        trace("Failed to load: " + m_fileName, TCSI::kTraceError);
        return;
    }
    auto composite = std::make_unique<CCmdComposite>();
    std::uint64_t bytes = 0;
    const bool read = composite->readFile(m_fileName, &bytes);
    if (!guard.admitBytes(bytes) || !read) {
        trace("Failed to load: " + m_fileName, TCSI::kTraceError);
        return;
    }
    m_loaded = std::move(composite);
}

void CCmdFromFile::doExecute()
{
    if (m_loaded == nullptr) {
        notifyFailed();
        return;
    }
    m_loaded->execute(this);
}

void CCmdFromFile::onCmdSuccessful()
{
    notifySuccessful();
}

void CCmdFromFile::onCmdFailed()
{
    notifyFailed();
}

} // namespace CMDI

// NOTE 1: loading happens while the script is initialised, and the loaded commands are
// initialised right away, so a file that pulls in itself (directly or through other files)
// would load without end and exhaust the stack. Each file is refused while it is already being
// initialised further out on the same thread, and the files nest at most kMaxNesting deep, which
// also bounds names that reach one file in different spellings. Depth alone does not bound the
// work: files that each pull in several others grow as a tree, so the whole run is also bounded
// in files, commands and bytes by the load guard (CScriptLoadGuard). A file read with errors
// counts as not loaded: the commands read before the fault are dropped rather than run in part.
