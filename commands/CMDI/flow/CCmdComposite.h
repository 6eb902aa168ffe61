#pragma once
// Runs its commands one after the other: each starts when the one before has succeeded; the first
// failure ends the composite as failed and the commands after it never run. With no commands it
// succeeds at once. The root object of every script, and usable anywhere in one.
// Thread: as every command (the outcomes of its commands arrive on the session's thread).
// Owns its commands.
#include "commands/CMDI/core/ICmdParent.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace CMDI {

class CCmdComposite : public ICmdParent {
public:
    static constexpr const char* kClassName = "CCmdComposite";
    static void registerClass();

    CCmdComposite();
    ~CCmdComposite() override;

    // Appends a command and takes it over; a null command or one already held is a programming
    // error (assertion).
    void addCommand(ICmd* command);
    std::size_t getCount() const { return m_commands.size(); }

    // Reads the composite from the script file at path, "folder\file": the folder is everything
    // up to and including the first backslash, the file name the rest; a path without a backslash
    // is looked for in "V:". The form follows the name's ending ("xml", "txt", else binary). False
    // when the file does not open or its content does not read (the reader traces the place);
    // the composite may then hold the commands read before the fault. bytesTaken (may be null)
    // receives how many bytes of the file were read.
    bool readFile(const std::string& path, std::uint64_t* bytesTaken = nullptr);

    const char* getName() const override { return kClassName; }
    // "Commands": the commands, each created by its class name through the command factory.
    void serialize(SERI::ISerContext& context) override;
    // The plain read: the bindings of the nested commands stay with them, the composite keeps none.
    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override;

    // ICmdCB: outcomes of the current command, on the session's thread.
    void onCmdSuccessful() override;
    void onCmdFailed() override;

protected:
    void doExecute() override;
    std::vector<ICmd*> getNestedCommands() const override { return m_commands; }

private:
    std::vector<ICmd*> m_commands;
    // Borrowed from m_commands; the command running now.
    ICmd* m_current = nullptr;
};

} // namespace CMDI
