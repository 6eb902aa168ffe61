#pragma once
// Pulls a script file into the running script: at initialisation it reads the composite of the
// file "FileName" ("folder\file", or a file of "V:") through the file-access layer and passes the
// life cycle on to it, so the loaded commands are initialised and prepared with the rest of the
// script; when run, it runs them and ends with their outcome. A file that does not load is traced
// as "Failed to load: " and the name, and the command then fails when run. A file is read once
// per command object; a failed load is tried again at a later initialisation. The files, commands
// and bytes that one run pulls in are bounded by the load guard installed on the thread (one of
// its own when there is none), and a stopped guard refuses every further file without a trace.
// Thread: as every command. Owns the loaded composite.
#include "commands/CMDI/core/ICmdParent.h"

#include <cstddef>
#include <memory>
#include <string>

namespace CMDI {

class CCmdComposite;
class CScriptLoadGuard;

class CCmdFromFile : public ICmdParent {
public:
    static constexpr const char* kClassName = "CCmdFromFile";
    static void registerClass();
    // Script files that pull in script files go at most this many files deep.
    static constexpr std::size_t kMaxNesting = 8;

    CCmdFromFile();
    ~CCmdFromFile() override;

    const char* getName() const override { return kClassName; }
    // "FileName": text.
    void serialize(SERI::ISerContext& context) override;

    void onCmdSuccessful() override;
    void onCmdFailed() override;

protected:
    void doExecute() override;
    // Loads the file unless it is loaded, then passes init on to the loaded commands.
    void onInit() override;
    std::vector<ICmd*> getNestedCommands() const override;

private:
    void load(CScriptLoadGuard& guard);

    std::string m_fileName;
    std::unique_ptr<CCmdComposite> m_loaded;
};

} // namespace CMDI
