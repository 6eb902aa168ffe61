#pragma once
// A component's published parameters: a packed set named after the component's set ("UMS",
// "TTA", ...), loaded from the object store, that answers the change requests for its ids,
// announces every change with the parameter-changed message and acts on the settings messages
// (save, clear a layer, reset to factory settings). Callbacks of the component may filter
// requests and veto clears and stores. Thread: the component's that created it; its messages
// arrive on that thread, and loads and stores block it until the persistence thread has
// answered. Owned by its component.
#include "parameters/PARI/CParameter.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace PLAI {
class IPersistenceMGR;
}

namespace PARI {

class CParamSetPacker;
class CReadParamSet;
class CRwParamSet;
class IParameterSet;

class CPublicParamSetPacker : public CParameter::CParameterCB {
public:
    // The component's hooks into the decisions of its public set; every operation has a default.
    // Called on the public set's thread.
    class CPublicParamSetPackerCB {
    public:
        virtual ~CPublicParamSetPackerCB() = default;
        // A change request for an id of the set: the parameter to apply (requested by default),
        // another one (a corrected value), or an empty pointer to refuse the change.
        virtual ParameterConstPtr filterChange(const ParameterConstPtr& requested);
        // Whether a clear-layer request may clear that layer of the parameter (true by default).
        virtual bool approveLayerClear(const ParameterConstPtr& parameter, std::int32_t layer);
        // After a parameter of the set was changed by a message.
        virtual void onParameterChanged(const ParameterConstPtr& parameter);
        // Before the set is stored (true by default).
        virtual bool maySave();
    };

    class CParamSetMsgHandler;

    // A persistent set under the name: nothing is subscribed until load.
    explicit CPublicParamSetPacker(const std::string& name);
    // A copy of the set, never stored: subscribes to the change requests of its ids and
    // announces every parameter at once.
    explicit CPublicParamSetPacker(const IParameterSet& set);
    // The message handler goes first, then the packer.
    ~CPublicParamSetPacker() override;
    CPublicParamSetPacker(const CPublicParamSetPacker&) = delete;
    CPublicParamSetPacker& operator=(const CPublicParamSetPacker&) = delete;

    // Loads the packed set (a set found nowhere starts from its factory "ParameterSet", see
    // NOTE 1 in the .cpp), subscribes to the change requests of its ids and announces every
    // parameter. Only for a persistent set (assertion). False when the set was found neither
    // stored nor among the factory definitions (or there is no persistence): it stays as it was.
    bool load();
    // When the set changed since it was last streamed: TEMP into USER, TEMP cleared, and the
    // packer stored when maySave answers true. Sends no changed message.
    void save();

    // Empty when the set lacks the id.
    ParameterConstPtr getParameter(std::uint16_t id) const;
    CRwParamSet& getParameterSet() const;
    // Null is ignored; each callback is kept once, in order of registration.
    void addCallback(CPublicParamSetPackerCB* callback);
    void removeCallback(CPublicParamSetPackerCB* callback);
    // When true, every announced change is followed by save.
    void setAutoSave(bool autoSave) { m_autoSave = autoSave; }

    // Loads a packed set by its name as a public set does (stored, else its factory definitions),
    // without subscribing or announcing anything; false when neither was found. The loaded set takes
    // in, with their factory defaults, the parameters that the program's factory data set gives
    // it and it lacks (see NOTE 2 in the .cpp).
    static bool loadPacked(PLAI::IPersistenceMGR& persistence, CParamSetPacker& packer);

    // Replaces the persistence manager that loads and stores go to (borrowed; null: the
    // registered one). For tests.
    void setPersistenceMGR(PLAI::IPersistenceMGR* persistence) { m_persistence = persistence; }

private:
    friend class CParamSetMsgHandler;

    // The decisions of the callbacks, as the class comment of CPublicParamSetPackerCB says.
    ParameterConstPtr filterChange(const ParameterConstPtr& requested) const;
    bool approveLayerClear(const ParameterConstPtr& parameter, std::int32_t layer) const;
    bool maySave() const;
    // The callbacks hear of the changes (in ascending id order), then auto-save saves once.
    void announce(const ParameterConstPtr& parameter);
    void announce(const CReadParamSet& parameters);
    // Stores the packer and waits for the answer, which is not examined; a set that holds a
    // value the stored form cannot write is not stored (see NOTE 3 in the .cpp).
    void store();
    // False, with one Error line for a run of such refusals, when a value of the set does not fit
    // the stored form.
    bool mayStoreWhole();
    static bool loadFactoryDefaults(PLAI::IPersistenceMGR& persistence, CParamSetPacker& packer);
    static void addMissingFactoryParameters(CParamSetPacker& packer);
    void subscribeAndAnnounce();
    PLAI::IPersistenceMGR* persistence() const;

    bool m_autoSave = false;
    bool m_storeRefusalSaid = false;
    bool m_persistent;
    PLAI::IPersistenceMGR* m_persistence = nullptr;
    std::unique_ptr<CParamSetPacker> m_packer;
    std::unique_ptr<CParamSetMsgHandler> m_handler;
    std::vector<CPublicParamSetPackerCB*> m_callbacks;
};

} // namespace PARI
