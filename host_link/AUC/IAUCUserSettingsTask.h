#pragma once
// Package-internal: how the update controller starts the saving or the restoring of the user
// settings. The outcome comes later through the given result receiver, exactly once per start.
// Thread: the update controller's. Owned by the update controller.
namespace AUC {

class IAUCTaskResult;

class IAUCUserSettingsTask {
public:
    virtual ~IAUCUserSettingsTask() = default;

    // A null receiver, or a start while one runs, is a programming error (assertion).
    virtual void start(IAUCTaskResult* client) = 0;

protected:
    IAUCUserSettingsTask() = default;
    IAUCUserSettingsTask(const IAUCUserSettingsTask&) = default;
    IAUCUserSettingsTask& operator=(const IAUCUserSettingsTask&) = default;
};

} // namespace AUC
