#pragma once
// The pop command of an axis whose pop waits for its move: it takes the oldest position of the
// session's position context (Context, filled by the axis's push command) and runs a nested Move
// command, made from that position, to its end. It succeeds whether the move succeeded or failed,
// as the scripts written for the machine expect, and fails with a trace when the session has no
// context or the context no position. Thread: as every command; the move's outcome arrives on the
// session's thread. Owned by its script; owns the move.
#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/core/ICmd.h"
#include "commands/CMDI/core/ICmdCB.h"
#include "messaging/TCSI/assertionFailed.h"

#include <memory>
#include <string>

namespace CMDI {

template <class Context, class Move>
class APopPositionCmd : public ICmd, public ICmdCB {
public:
    ~APopPositionCmd() override = default;

    // The move's outcome, on the session's thread.
    FwThread* getNotifyThread() override { return getSession()->getThread(); }
    void onCmdFailed() override { onMoveEnded(); }
    void onCmdSuccessful() override { onMoveEnded(); }

protected:
    // The push command's class name goes into the trace of a missing context.
    explicit APopPositionCmd(std::string pushCommand) : m_pushCommand(std::move(pushCommand)) {}

    void doExecute() override
    {
        // A move left from a terminated run goes now, on the session's thread; one that still
        // runs while this command starts again is our error.
        TCSI_ASSERT(m_move == nullptr || !m_move->isRunning());
        m_move.reset();
        Context* positions = getSession()->template findContext<Context>();
        if (positions == nullptr) {
            notifyFailed("No Position-Context available. Missing " + m_pushCommand);
            return;
        }
        typename Move::Position position{};
        if (!positions->pop(position)) {
            notifyFailed("No Position on Stack");
            return;
        }
        m_move = makeMove(position);
        m_move->init(getSession());
        m_move->prepare();
        m_move->execute(this);
    }
    // The move to the position; an axis whose move takes more than the position overrides it.
    virtual std::unique_ptr<Move> makeMove(const typename Move::Position& position)
    {
        return std::make_unique<Move>(position);
    }
    // The move is deleted at the next run or with this command, on the session's thread, where its
    // receiver belongs.
    void onTerminate() override
    {
        if (m_move != nullptr) {
            m_move->terminate();
        }
    }

private:
    void onMoveEnded()
    {
        if (m_move != nullptr) {
            m_move->terminate();
            m_move.reset();
        }
        notifySuccessful();
    }

    std::string m_pushCommand;
    // The running or terminated move; null otherwise.
    std::unique_ptr<Move> m_move;
};

} // namespace CMDI
