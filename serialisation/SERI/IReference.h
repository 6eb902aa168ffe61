#pragma once
// A serialisable stand-in for another object: it streams only the referred object's alias and
// object id, and registers itself with the streamer, whose finishReferences then streams the
// referred objects after the main object, in the order their references occurred. A derived
// reference names the object to read into (createTarget) and may check what it is given
// (setTarget). Owned by the object that declares it; the target is borrowed unless the derived
// class says otherwise (deleteTarget deletes it). Thread: the streaming one.
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>
#include <string>

namespace SERI {

class IReference : public IComplexType {
public:
    // Register with the streamer (addReference), then run the object sequence.
    IInputStreamer& readFrom(IInputStreamer& streamer) override;
    // The reference's type name.
    const char* getName() const override { return m_typeName.c_str(); }
    IOutputStreamer& writeTo(IOutputStreamer& streamer) override;
    // The mandatory string "Alias" and the mandatory unsigned short "ObjectId" (the target's id).
    void serialize(ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

    virtual IComplexType* getTarget() const { return m_target; }
    // The object a reader reads the referred object into, or null; the derived reference
    // decides its class and who owns it.
    virtual IComplexType* createTarget() = 0;
    // Stores the target; a target that is not null gives its object id as the target id.
    virtual void setTarget(IComplexType* target);
    // Deletes the target, if any, and forgets it.
    virtual void deleteTarget();

    // A switch that owners may clear on their references; the streamers do not look at it.
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    const std::string& getAlias() const { return m_alias; }
    std::uint16_t getTargetId() const { return m_targetId; }
    void setTargetId(std::uint16_t targetId) { m_targetId = targetId; }

    // Equal when target id, object id and alias are.
    bool operator==(const IReference& other) const;

protected:
    IReference() = default;
    explicit IReference(std::string typeName);
    IReference(std::string typeName, std::string alias);
    IReference(std::string typeName, std::string alias, std::uint16_t targetId);

private:
    bool m_enabled = true;
    std::string m_typeName;
    std::uint16_t m_objectId = 0;
    IComplexType* m_target = nullptr;
    std::string m_alias;
    std::uint16_t m_targetId = 0;
};

} // namespace SERI
