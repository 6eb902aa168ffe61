#pragma once
// Records the current values of a few parameters and sends them back later as change requests:
// a settings page's cancel button restores what was current when the page appeared. Its save
// action records (one to three ids), its restore action sends every recorded parameter again;
// an id never reported records an empty entry, which restore skips.
// Life: a thing of its owner's tree, deleted by its own terminate; the actions it made keep a
// plain pointer to it and must not be triggered after that.
// Thread: the UI thread.
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CParameter.h"
#include "ui/UICI/IUIAction.h"
#include "ui/UICI/IUIThing.h"

#include <cstdint>
#include <vector>

namespace UICI {
class CUIParameters;
}

namespace UICUtil {

class CUIActionSaveRestoreParams : public UICI::IUIThing,
                                   public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    class CActionSave;
    class CActionRestore;

    // The owner's parameter service (not owned); null is a programming error (assertion).
    explicit CUIActionSaveRestoreParams(UICI::CUIParameters* parameters);

    bool create() override { return true; }
    bool resolveRelations() override { return true; }
    // Forgets the record and deletes this object.
    void terminate() override;

    // New actions of this owner; the caller takes the first reference.
    UICI::IUIAction* createSaveAction(std::int32_t id);
    UICI::IUIAction* createSaveAction(std::int32_t id1, std::int32_t id2);
    UICI::IUIAction* createSaveAction(std::int32_t id1, std::int32_t id2, std::int32_t id3);
    UICI::IUIAction* createRestoreAction();

    // Records the last reported parameter of each id, in order (empty when none was reported).
    void save(const std::vector<std::int32_t>& ids);
    // Sends a change request for each recorded parameter, in order; the record stays.
    void restore();

    const std::vector<PARI::ParameterConstPtr>& getRecord() const { return m_record; }

private:
    std::vector<PARI::ParameterConstPtr> m_record;
    UICI::CUIParameters* m_parameters;
};

class CUIActionSaveRestoreParams::CActionSave : public UICI::IUIAction {
public:
    // A null owner is a programming error (assertion).
    CActionSave(std::vector<std::int32_t> ids, CUIActionSaveRestoreParams* owner);
    void execute(float argument) override;

private:
    std::vector<std::int32_t> m_ids;
    CUIActionSaveRestoreParams* m_owner;
};

class CUIActionSaveRestoreParams::CActionRestore : public UICI::IUIAction {
public:
    explicit CActionRestore(CUIActionSaveRestoreParams* owner);
    void execute(float argument) override;

private:
    CUIActionSaveRestoreParams* m_owner;
};

} // namespace UICUtil
