#pragma once
// The registry of the edit commands: one prototype per command name, cloned for every request.
// Made with the 17 commands of the editor registered. One instance per process, made on first use
// by the stitch-pattern manager. Thread: the sewing controller's.
#include "stitch_processor/USP/processor/CUspService.h"
#include "stitch_processor/USP/editing/IEditCommandFactory.h"

#include <map>
#include <string>

namespace USP {

class CEditCommandFactory : public IEditCommandFactory, public CUspService<CEditCommandFactory> {
public:
    ~CEditCommandFactory() override;

    // The prototype's clone; null for an unknown name (nothing is reported).
    EditCommandPtr createCommand(const std::string& name) override;
    // False for null and for a name already registered (the first prototype stays).
    bool registerCommand(const EditCommandPtr& prototype);

private:
    friend class CUspService<CEditCommandFactory>;
    CEditCommandFactory();

    std::map<std::string, EditCommandPtr> m_prototypes;
};

} // namespace USP
