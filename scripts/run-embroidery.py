#!/usr/bin/env python3
"""Starts the emulator together with the PC that plays its embroidery unit, standard library only.

Usage: scripts/run-embroidery.py [--design FILE.dst] PROGRAM [PROGRAM ARGUMENTS...]

The embroidery unit's controller is not part of the machine: docs/play_embroidery_unit.py plays it
over the PC link. This starts PROGRAM on a PC-link port that the host chooses on 127.0.0.1, with
the life cycle traced (--trace SYM=Info; both given first, so that the program's arguments win),
reads the port from the program's console, and once the machine has entered its first run mode
starts the player on it, serving every stitch-out (a colour each press of the start/stop key);
with --design the player also stitches that design out at once, through all its colours. The player ends when the program ends, and this exits with
the program's exit status. Ctrl-C and SIGTERM go to the program alone, once, so that it ends in
order (the program and the player run in process groups of their own, and are sent SIGTERM
should this launcher be killed outright).
"""
import ctypes
import os
import re
import signal
import subprocess
import sys

PLAYER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "docs", "play_embroidery_unit.py")
LISTENS = re.compile(r"the PC link listens on 127\.0\.0\.1 port (\d+)")
# The life cycle's line once the machine is in its first run mode: a PC served before it would
# find the command scripts and the message gateway not yet started.
READY = re.compile(r"\*+ Entering \w+ \*+")
PR_SET_PDEATHSIG = 1


def own_group_ended_with_us():
    """In the child before it runs: a process group of its own, and SIGTERM when this launcher
    is gone, so that a launcher killed outright does not leave the program or the player behind."""
    os.setpgid(0, 0)
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def main():
    arguments = sys.argv[1:]
    design = None
    if len(arguments) >= 2 and arguments[0] == "--design":
        design, arguments = arguments[1], arguments[2:]
    if not arguments or arguments[0].startswith("-"):
        sys.exit(__doc__.split("\n\n")[1])
    program = subprocess.Popen([arguments[0], "--pc-port", "0", "--trace", "SYM=Info"] + arguments[1:],
                               stdout=subprocess.PIPE,
                               preexec_fn=own_group_ended_with_us)
    player = None
    port = None

    def forward(number, _frame):
        if program.poll() is None:
            program.send_signal(number)

    signal.signal(signal.SIGINT, forward)
    signal.signal(signal.SIGTERM, forward)

    for line in iter(program.stdout.readline, b""):
        sys.stdout.buffer.write(line)
        sys.stdout.flush()
        text = line.decode(errors="replace")
        listens = LISTENS.search(text)
        if listens:
            port = listens.group(1)
        if port is not None and player is None and READY.search(text):
            command = [sys.executable, PLAYER, port, "--serve"] + (["--design", design] if design else [])
            player = subprocess.Popen(command, preexec_fn=own_group_ended_with_us)
    status = program.wait()
    if player is None:
        print("run-embroidery: the program's PC link did not listen, or it never said that it entered a run mode"
              " (--trace SYM=Info), so no embroidery unit was attached", file=sys.stderr)
    else:
        # The player ends by itself once the link closes; one that does not is ended.
        try:
            player.wait(timeout=10)
        except subprocess.TimeoutExpired:
            player.terminate()
            player.wait()
    sys.exit(status if status >= 0 else 128 - status)


if __name__ == "__main__":
    main()
