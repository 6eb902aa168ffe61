#pragma once
// A named attribute over one plain member value, built on the stack by a serialize declaration
// and handed to the context. It points into the object being streamed and owns nothing; it lives
// for one serialize call, except for the clones that a reader keeps in its alias list.
#include "serialisation/SERI/ISerializable.h"

#include <memory>
#include <string>

namespace SERI {

class IStreamer;

class ISimpleAttribute : public ISerializable {
public:
    // Hands the attribute to the streamer's readSimpleAttribute; the value templates override it
    // to read the member.
    IInputStreamer& readFrom(IInputStreamer& streamer) override;
    const char* getName() const override { return m_name; }
    // Hands the attribute to the streamer's writeSimpleAttribute; overridden like readFrom.
    IOutputStreamer& writeTo(IOutputStreamer& streamer) override;

    // Calls the streamer's streamSimple with this attribute; a null streamer is a programming
    // error (assertion).
    virtual void accept(IStreamer* streamer);
    // A new attribute of the same kind over the same member, with the same name, flags and alias
    // text; null for kinds that cannot be cloned.
    virtual std::unique_ptr<ISimpleAttribute> clone() const;
    // True when the member holds the attribute's default value; writers may leave such an
    // attribute out when it is not mandatory.
    virtual bool isDefaultValue() const;
    virtual bool isMandatory() const = 0;

    // The variable that the input named in place of a value; empty when there is none.
    const std::string& getAlias() const { return m_alias; }
    void setAlias(const std::string& alias) { m_alias = alias; }

protected:
    // The name is not copied: declarations pass string literals.
    explicit ISimpleAttribute(const char* name) : m_name(name) {}
    ISimpleAttribute(const ISimpleAttribute&) = default;
    ISimpleAttribute& operator=(const ISimpleAttribute&) = default;

private:
    std::string m_alias;
    const char* m_name;
};

} // namespace SERI
