#pragma once
// Hands parameters to the small objects that observe single ids, so that a component made of many
// such objects needs only one receiver for change requests and one for changed parameters (the
// adapters, switched on and off with observeChangeRequests and observeParameterChanges). While an
// adapter exists it is subscribed to exactly the ids that have observers. Observers of an id are
// called in the order they registered, each once.
// Thread: the owner's; the adapters are bound to the thread that switches them on, which must be
// the owner's. No lock. Owned by its component.
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParameter.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace PARI {

class CLinkNode;
class IParamObserver;

class CParameterObserverRegistry {
public:
    // The id that registers nothing.
    static constexpr std::int32_t kNoId = -1;

    CParameterObserverRegistry();
    // Unregisters every observer, then deletes both adapters.
    ~CParameterObserverRegistry();

    CParameterObserverRegistry(const CParameterObserverRegistry&) = delete;
    CParameterObserverRegistry& operator=(const CParameterObserverRegistry&) = delete;

    // Adds the observer (borrowed, never null) to the id's observers once; kNoId is ignored, any
    // other id outside 0 to CParameter::kMaxId is a programming error (assertion). The first
    // observer of an id subscribes the existing adapters to it. True when it was added, false
    // when it was there already (or the id is kNoId).
    bool registerObserver(std::int32_t id, IParamObserver* observer);
    // Removes the observer from the id's observers, if it is there; the last one unsubscribes
    // the adapters from the id. Also allowed while the registry notifies (see NOTE 1). True when
    // it was removed, false when it was not there.
    bool unregisterObserver(std::int32_t id, IParamObserver* observer);
    void unregisterAll();

    // Creates (true) or deletes (false) the receiver of change requests.
    void observeChangeRequests(bool on);
    // Creates the receiver of changed parameters if needed, and hands each observed id's last
    // known value, where there is one, to its observers (true); deletes it (false).
    void observeParameterChanges(bool on);

    // onParameterValue, or onParameterIncrement, of every observer of the parameter's id, in
    // order. The parameter must be there and have an id of the dictionary's range (assertion).
    void notifyValue(const ParameterConstPtr& parameter);
    void notifyIncrement(const ParameterConstPtr& parameter);

    // Whether the id has an observer; false for an id outside the range.
    bool hasObservers(std::int32_t id) const;
    // The id's observers in the order they are called; none for an id outside the range.
    std::vector<IParamObserver*> getObservers(std::int32_t id) const;

    class CMsgPARChangeAdapter : public CMsgPARChangeParameter::CMsgPARChangeParameterReceiver {
    public:
        // The registry must be there (assertion).
        explicit CMsgPARChangeAdapter(CParameterObserverRegistry* registry);
        void onMsgPARChangeParameter(CMsgPARChangeParameter* message) override;

    private:
        CParameterObserverRegistry& m_registry;
    };

    class CMsgPARChangedAdapter : public CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
    public:
        // The registry must be there (assertion).
        explicit CMsgPARChangedAdapter(CParameterObserverRegistry* registry);
        void onMsgPARParameterChanged(CMsgPARParameterChanged* message) override;

    private:
        CParameterObserverRegistry& m_registry;
    };

private:
    enum class ENotification { eValue, eIncrement };

    void notify(const ParameterConstPtr& parameter, ENotification notification);
    // Subscribes (true) or unsubscribes the existing adapters for the id.
    void subscribeAdapters(std::uint16_t id, bool subscribe);
    // Unlinks and frees the nodes whose observer left while a notification ran.
    void purgeRemovedNodes();
    void freeList(std::size_t id);

    // The first node of each id's list, null for none (see NOTE 2).
    std::array<CLinkNode*, CParameter::kMaxId + 1> m_heads{};
    std::unique_ptr<CMsgPARChangeAdapter> m_changeAdapter;
    std::unique_ptr<CMsgPARChangedAdapter> m_changedAdapter;
    // Nesting depth of notifications under way; while above 0 nodes are only marked as removed.
    std::int32_t m_notifying = 0;
    bool m_purgePending = false;
};

} // namespace PARI
