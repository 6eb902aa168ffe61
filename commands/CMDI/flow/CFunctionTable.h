#pragma once
// The named functions of one script session: each name maps to the definition command that
// registered it, whose nested command is the function's body. All tables live in one
// process-wide map from session id to table; a table is made by its session's first definition
// and deleted when its last name goes. Functions are invisible to other sessions.
// Thread: any; the static operations guard the map and every table with one mutex, since
// sessions on different threads initialise and terminate their scripts at the same time.
#include <cstdint>
#include <map>
#include <string>

namespace CMDI {

class CCmdFunctionDefine;
class ICmd;

class CFunctionTable {
public:
    explicit CFunctionTable(std::int32_t sessionId) : m_sessionId(sessionId) {}

    // Inserts the pair when the name is not in the table yet; whether it inserted.
    bool add(const std::string& name, CCmdFunctionDefine* definition);
    // The body of the function, or null when the name is missing.
    ICmd* find(const std::string& name) const;
    // The definition registered under the name, or null.
    CCmdFunctionDefine* findDefinition(const std::string& name) const;
    // Erases the name when present.
    void remove(const std::string& name);
    bool isEmpty() const { return m_functions.empty(); }
    std::int32_t getSessionId() const { return m_sessionId; }

    // The process-wide map. define registers the definition under the name in the session's
    // table (made when missing) and answers whether the name now maps to this definition.
    static bool define(std::int32_t sessionId, const std::string& name, CCmdFunctionDefine* definition);
    // The body registered under the name in the session's table; null when the session has no
    // table or the table no such name. hasTable receives whether the session has a table.
    static ICmd* lookUp(std::int32_t sessionId, const std::string& name, bool& hasTable);
    // Erases the name from the session's table when it maps to this definition; deletes the
    // table when it is empty then.
    static void undefine(std::int32_t sessionId, const std::string& name, const CCmdFunctionDefine* definition);
    // The number of sessions with a table.
    static std::size_t getTableCount();

private:
    std::int32_t m_sessionId;
    // Borrowed: a definition leaves the table when it is terminated.
    std::map<std::string, CCmdFunctionDefine*> m_functions;
};

} // namespace CMDI
