#pragma once
// The stored form of one component's parameters: a serialisable wrapper around one owned
// read-write set whose type name is the name the component chose ("UMS", "TTA", ...), so that the
// object store keeps each component's parameters under a class of its own. In the object
// archives the definitions (defaults and ranges) travel as the referenced "ParameterSet" object
// and the packer holds the reference and the TEMP and USER values ("Temp", "User"); an XMLENV
// file holds the whole set as one nested "ParameterSet". The packer notes every change of its set
// until it is next streamed. Thread: its component's; streamed on the persistence thread while
// the component waits. Owned by its component or public set.
#include "parameters/PARI/CParameter.h"
#include "serialisation/SERI/IComplexType.h"
#include "serialisation/SERI/IReference.h"

#include <cstdint>
#include <memory>
#include <string>

namespace SERI {
class IStreamer;
}

namespace PARI {

class CReadParamSet;
class CRwParamSet;
class IParameterSet;

class CParamSetPacker : public SERI::IComplexType, public CParameter::CParameterCB {
public:
    // The reference "ParameterRef" to the packer's own set, stored as "ParameterSet".
    class CParameterRef : public SERI::IReference {
    public:
        explicit CParameterRef(CParamSetPacker* packer);

        SERI::IComplexType* getTarget() const override;
        SERI::IComplexType* createTarget() override;
        // Only the packer's set may be handed back (assertion).
        void setTarget(SERI::IComplexType* target) override;

    private:
        CParamSetPacker* m_packer;
    };

    // An empty set under the class name.
    explicit CParamSetPacker(std::string name);
    // A copy (clones) of the set; the name is empty.
    explicit CParamSetPacker(const IParameterSet& set);
    ~CParamSetPacker() override;
    CParamSetPacker(const CParamSetPacker&) = delete;
    CParamSetPacker& operator=(const CParamSetPacker&) = delete;

    // Both clear the modified mark, whatever the streaming's outcome.
    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override;
    SERI::IOutputStreamer& writeTo(SERI::IOutputStreamer& streamer) override;
    const char* getName() const override { return m_name.c_str(); }
    // Declares "ParameterSetRef".
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

    // Marks the packer modified.
    void onParameterChanged(CParameter* parameter) override;

    CRwParamSet& getParameterSet() const;
    // Empty when the set lacks the id.
    ParameterPtr getParameter(std::uint16_t id);
    ParameterConstPtr getParameter(std::uint16_t id) const;
    bool isModified() const { return m_modified; }

    // The set's operations of the same names.
    void makeTempPermanent(CReadParamSet& changedOut);
    void clearLayer(std::int32_t layer, CReadParamSet& changedOut);
    ParameterConstPtr applyTempValue(const ParameterConstPtr& source);
    void applyTempValues(const IParameterSet& readSet, CReadParamSet& changedOut);
    ParameterConstPtr incrementTempValue(const ParameterConstPtr& source);
    // incrementTempValue for every parameter of readSet; the changed ones go to changedOut.
    void incrementTempValues(const IParameterSet& readSet, CReadParamSet& changedOut);
    // Clears the layer of the parameter of that id and answers it (empty when absent).
    ParameterConstPtr clearLayerOf(std::uint16_t id, std::int32_t layer);
    // Clears TEMP, then USER, of the parameters whose dictionary flags share a bit with
    // scopeMask; the changed ones go to changedOut. An EEPROM-held parameter (flag 0x40) left
    // without a USER value loses its archived value too (see NOTE 1 in the .cpp).
    void resetToFactory(CReadParamSet& changedOut, std::uint32_t scopeMask);

    void addObserver(CParameter::CParameterCB* observer);
    void removeObserver(CParameter::CParameterCB* observer);

private:
    // The non-XMLENV form: the reference, the referenced set, "Temp" and "User". setFirst: the
    // set is finished before its reference is written (a store that keeps the set apart).
    void streamValues(SERI::IStreamer& streamer, SERI::ISerContext& context, bool setFirst);

    bool m_modified = false;
    std::string m_name;
    std::uint16_t m_objectId = 1;
    std::unique_ptr<CRwParamSet> m_set;
    std::unique_ptr<CParameterRef> m_reference;
};

} // namespace PARI
