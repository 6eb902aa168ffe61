#include "commands/CMDI/core/CScriptLoadGuard.h"

#include "commands/CMDI/core/CmdiTrace.h"

#include <string>

namespace CMDI {

namespace {

// The guard of the loading that runs on this thread, if any.
thread_local CScriptLoadGuard* t_current = nullptr;

void traceBound(const std::string& what)
{
    const std::string text = "A script run " + what + "; the script does not load";
    g_trace.line(TCSI::kTraceError, text.c_str());
}

} // namespace

CScriptLoadGuard::CScope::CScope(CScriptLoadGuard& guard) : m_previous(t_current)
{
    t_current = &guard;
}

CScriptLoadGuard::CScope::~CScope()
{
    t_current = m_previous;
}

CScriptLoadGuard* CScriptLoadGuard::current()
{
    return t_current;
}

bool CScriptLoadGuard::isStopped()
{
    if (m_stop == Stop::kNone && m_abort != nullptr && m_abort->isRequested()) {
        m_stop = Stop::kAborted;
    }
    return m_stop != Stop::kNone;
}

bool CScriptLoadGuard::admit(std::uint64_t count, std::uint64_t limit, Stop stop)
{
    if (isStopped()) {
        return false;
    }
    if (count <= limit) {
        return true;
    }
    m_stop = stop;
    switch (stop) {
    case Stop::kCommands:
        traceBound("reads more than " + std::to_string(limit) + " commands");
        break;
    case Stop::kFileLoads:
        traceBound("pulls in more than " + std::to_string(limit) + " script files");
        break;
    case Stop::kBytes:
        traceBound("pulls in script files of more than " + std::to_string(limit) + " bytes together");
        break;
    case Stop::kNone:
    case Stop::kAborted:
        break;
    }
    return false;
}

// Each count goes on once the guard has stopped, but nothing reads it then: admit refuses first.
bool CScriptLoadGuard::admitCommand()
{
    return admit(++m_commands, kLimits.commands, Stop::kCommands);
}

bool CScriptLoadGuard::admitFileLoad()
{
    return admit(++m_fileLoads, kLimits.fileLoads, Stop::kFileLoads);
}

bool CScriptLoadGuard::admitBytes(std::uint64_t bytes)
{
    return admit(m_bytes += bytes, kLimits.bytes, Stop::kBytes);
}

} // namespace CMDI

// NOTE 1: loading runs on one thread from the first command read to the last file initialised,
// inside a single event of that thread, so a request to stop cannot come as an event: the owner's
// thread is the loading thread and takes no event until the loading ends. The request is an atomic
// state that the thread on which the request arrives (the PC link's, for the script interpreter)
// sets, and the guard looks at it each time a command is read or a file is pulled in, so that a
// loading ends within one command of the request. Arm and disarm bracket the loading, so that a
// request that comes too late is seen by the owner when it disarms and can be turned into an abort
// of the run that has just begun.
//
// NOTE 2: the bounds keep the heaviest loading well inside the machine's heap of 44 000 000
// bytes (OSSI::kMemoryLimit), whatever the files hold. A command read and initialised costs some
// 400 bytes of heap (the command, its runner's statechart and its notifiers), so 10 000 commands
// take about 4 MB; the text of the script and its files, which the commands keep at most once in
// their attributes, adds at most 2 MiB. The heaviest loading that the three bounds let through
// together measures about 6 MB, under a seventh of the heap (CmdLoadBoundsTest), and the file
// being parsed comes on top for a moment. 1 000 files are far more than a script needs, and they
// bound the time the loading takes, reading and parsing one file after another, to about a
// second. Without the bounds, files that each pull in ten more grow as a tree, ten times at every
// level of the nesting that is bounded on its own.
