#pragma once
// The classes that the start-up registers by class name with their factories, in seven groups at
// fixed places of the start-up sequence: messages with the message factory, script commands with
// the command factory, a few serialisable classes with the global factory. Nothing registers at
// static initialisation. Each group lists its classes and steps in registration order.
// Thread: the start-up thread.
#include <cstdint>
#include <span>

namespace APP {

enum class RegistrationGroup : std::uint8_t { A, B, C, D, E, F, G };

enum class RegistrationKind : std::uint8_t {
    eMessage,      // message factory
    eCommand,      // command factory
    eSerialisable, // global class factory
    eStep,         // a start-up step that runs at this place of the group; no class
};

struct ClassRegistration {
    // The class name under which the factory creates the class (a step's description).
    const char* name;
    RegistrationKind kind;
    // The class's own registration operation (or the step); never null.
    void (*registerClass)();
};

// The group's entries in registration order.
std::span<const ClassRegistration> getRegistrationGroup(RegistrationGroup group);

// Runs the registration operations and steps of the group in order. Each group runs once: a
// second registration is the factories' concern.
void registerClassGroup(RegistrationGroup group);

} // namespace APP
