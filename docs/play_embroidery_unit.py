#!/usr/bin/env python3
"""A PC that plays the embroidery unit of the Kvd machine emulator, standard library only.

Usage: python3 docs/play_embroidery_unit.py PORT [--design FILE.dst] [--stitches N] [--serve]
PORT is the number the program writes into work/pc-link.port under its machine root.
With --design the PC also changes to Embroidery, hands the design over for stitch-out and presses
the start key; without it the user chooses a design on the machine's screen, touches stitch out
and presses the start/stop key, and the unit stitches. The unit learns each colour's stitches from
the stitch data that the machine hands it and stitches one colour each time the start/stop key is
pressed, to the colour's end, where it stops; the machine then asks for the next colour or parks
the hoop at the design's end. Only without stitch data is a colour N stitches long (default 100).
The player ends after one design; with --serve it plays the unit for every stitch-out, a few
seconds a colour, until the machine closes the link.
"""
import argparse
import re
import select
import socket
import struct
import sys
import time

HEADER = struct.Struct("<BBBI")  # port type, reserved 0, last-frame flag, payload length
MAX_PAYLOAD = 1886               # payload bytes of one frame
FORWARD, GATEWAY, SCRIPTS, EXCHANGE = 5, 6, 2, 4
ADX_SIGNATURE = b"\xAA\x77\x23\x55"
# The start/stop key of the front panel: the key the user holds to start the stitch-out.
START_STOP_KEY = 6


class Link:
    def __init__(self, port):
        deadline = time.monotonic() + 10
        while True:
            try:
                self.sock = socket.create_connection(("127.0.0.1", port), timeout=120)
                break
            except ConnectionRefusedError:
                if time.monotonic() > deadline:
                    raise
                time.sleep(0.1)
        self.partial, self.done = {}, []

    def send(self, port_type, message):
        chunks = [message[i:i + MAX_PAYLOAD] for i in range(0, len(message), MAX_PAYLOAD)] or [b""]
        for i, chunk in enumerate(chunks):
            self.sock.sendall(HEADER.pack(port_type, 0, 1 if i == len(chunks) - 1 else 0, len(chunk)) + chunk)

    def receive(self, port_type, wait=None):
        """The next message of the port; with wait, None when no frame comes within that many
        seconds."""
        while True:
            for i, (kind, message) in enumerate(self.done):
                if kind == port_type:
                    del self.done[i]
                    return message
            if wait is not None and not select.select([self.sock], [], [], wait)[0]:
                return None
            kind, _, last, length = HEADER.unpack(self.read(HEADER.size))
            self.partial[kind] = self.partial.get(kind, b"") + self.read(length)
            if last:
                self.done.append((kind, self.partial.pop(kind)))

    def read(self, count):
        data = b""
        while len(data) < count:
            piece = self.sock.recv(count - len(data))
            if not piece:
                raise ConnectionError("the machine closed the link")
            data += piece
        return data

    # Ports 5 and 6 carry texts: a 16-bit length, then the bytes.
    def send_text(self, port_type, message):
        self.send(port_type, struct.pack("<H", len(message)) + message.encode())

    def receive_text(self, port_type):
        message = self.receive(port_type)
        (length,) = struct.unpack_from("<H", message)
        return message[2:2 + length].decode()


def forward(link, name):
    """Has the message gateway send the machine's messages of the class to the PC (port 5)."""
    link.send_text(FORWARD, '<Register> 1 </Register>\r\n<MessageName> "%s" </MessageName>\r\n' % name)


def wait_for(link, *texts):
    """The next forwarded message that holds every text; the others are passed over."""
    while True:
        message = link.receive_text(FORWARD)
        if all(text in message for text in texts):
            return message


def unit_says(link, message_type, **fields):
    """The unit's message to the machine through the gateway (port 6), which answers each one."""
    body = "".join("<%s>%s </%s>" % (name, value, name) for name, value in fields.items())
    link.send_text(GATEWAY, '<Message TYPE="%s">%s</Message>' % (message_type, body))
    link.receive_text(GATEWAY)


def adx(name, items, data=b""):
    """A frame of the data exchange (port 4): signature, length, message name, items, data."""
    def long(value):
        return struct.pack("<I", value)
    body = b"".join(long(len(tag)) + tag.encode() + long(len(value)) + value.encode() for tag, value in items)
    message = long(len(name)) + name.encode() + long(len(body)) + body
    return ADX_SIGNATURE + long(len(message) + len(data)) + message + data


def adx_name_and_result(frame):
    (length,) = struct.unpack_from("<I", frame, 8)
    name = frame[12:12 + length].decode()
    return name, b"Result\x04\x00\x00\x00true" in frame


def run_script(link, commands):
    """Runs the commands as one script on port 2 and returns the machine's whole response."""
    script = ('<?xml version="1.0"?><root><CCmdComposite><Commands>%s</Commands></CCmdComposite></root>'
              % commands).encode()
    link.send(SCRIPTS, b"<CSI_Command>%10d%s</CSI_Command>" % (len(script), script))
    response = link.receive(SCRIPTS)
    while b"</Response_CSI>" not in response:
        response += link.receive(SCRIPTS)
    return response


def enter_embroidery(link):
    response = run_script(link, '<Element TYPE="CCmdMACChangeSystemMode"><RunMode>"Embroidery"</RunMode>'
                                '<SubMode>"Default"</SubMode></Element>')
    say("embroidery: " + ("entered" if b'"onCmdExecuterSuccessful"' in response else "refused"))


def store_design(link, path, data):
    """Hands the design over for stitch-out; the machine refuses it until its embroidery screen
    runs, so the PC tries again. The machine's notifications are acknowledged. A request that
    crosses a notification on the way is dropped by the machine, which waited for the
    notification's acknowledgement and pauses the exchange for 2 s: no answer comes, and the PC
    asks again."""
    for _ in range(30):
        link.send(EXCHANGE, adx("StoreFile", [("Path", path), ("Action", "stitchout")], data))
        while True:
            frame = link.receive(EXCHANGE, wait=5)
            if frame is None:
                result = False
                break
            name, result = adx_name_and_result(frame)
            if name in ("MachineState", "MachineModeChange", "ParameterData"):
                link.send(EXCHANGE, adx("Status", [("Result", "true")]))
                continue
            break
        if result:
            return True
        time.sleep(1)
    return False


class Unit:
    """The unit: it finds the hoop it is asked for and takes the stitch data that the machine sends
    (the stitch count and where each colour ends) and the stitch to go on from. Once the machine
    lets it run, each press of the start/stop key stitches one colour: it reports the start, the
    stitch it sews every ten stitches and at the colour's last, and the stop at the colour's end;
    the machine decides whether a colour follows. The park position after the last colour is the
    design's end. `pace`: seconds between two reports."""

    def __init__(self, link, stitches, pace):
        self.link, self.stitches, self.pace = link, stitches, pace
        self.count = None          # the stitch count of the stitch data, None before any
        self.layer_ends = []       # the last stitch of each colour
        self.next = 0              # the stitch the unit goes on from
        self.stitched = False
        self.start_pressed = False  # the PC pressed the start key itself, before the permission
        self.presses_start = False  # the PC presses it for each colour of the design it handed over

    def take_stitch_data(self, message):
        count = re.search(r"<StitchCount>\s*(-?\d+)", message)
        ends = re.search(r"<LayerLastStitches[^>]*>([^<]*)<", message)
        if count is None:
            return
        self.count = int(count.group(1))
        self.layer_ends = [int(end) for end in (ends.group(1).split() if ends else []) if int(end) < self.count]
        if not self.layer_ends or self.layer_ends[-1] < self.count - 1:
            self.layer_ends.append(self.count - 1)  # stitches after the last stop close no layer of their own
        self.next = 0
        lengths = [end - start + 1 for start, end in zip([0] + [e + 1 for e in self.layer_ends], self.layer_ends)]
        say("stitch data: %d stitches in %d colour%s%s" % (
            self.count, len(lengths), "" if len(lengths) == 1 else "s",
            "" if len(lengths) == 1 else " (" + ", ".join(str(n) for n in lengths) + ")"))

    def colour_of(self, index):
        """The colour (from 0) that holds the stitch, and its last stitch."""
        if self.count is None:
            # No stitch data: every colour is `stitches` long.
            return index // self.stitches, (index // self.stitches + 1) * self.stitches - 1
        for colour, end in enumerate(self.layer_ends):
            if index <= end:
                return colour, end
        return len(self.layer_ends) - 1, self.layer_ends[-1]

    def catch_up(self):
        """Takes the stitch data and stitch moves that came while the unit waited for the key (the
        user may have skipped stitches or chosen a colour meanwhile)."""
        for message in [m for kind, m in self.link.done if kind == FORWARD]:
            (length,) = struct.unpack_from("<H", message)
            text = message[2:2 + length].decode(errors="replace")
            if '"CMsgEBYStitchData"' in text or '"CMsgEBYMoveHoopToPositionAndSetStitchIndex"' in text:
                self.link.done.remove((FORWARD, message))
                self.take(text)

    def stitch(self):
        """Stitches the colour that holds the next stitch; True when it was the last colour."""
        self.catch_up()
        colour, last = self.colour_of(self.next)
        total = self.count if self.count is not None else last + 1
        unit_says(self.link, "CMsgEBYStitchingStarted")
        for index in list(range(self.next + 9, last, 10)) + [last]:
            time.sleep(self.pace)
            unit_says(self.link, "CMsgEBYStitchingStatus", StitchIndex=index, LayerIndex=colour, LayerTime=0,
                      TotalTime=0)
            say("stitched %d of %d" % (index + 1, total))
        time.sleep(self.pace)  # the colour's last stitch sewn, then the stop
        unit_says(self.link, "CMsgEBYStitchingStopped", StopReason=1)
        self.next = last + 1
        self.stitched = True
        final = self.count is None or self.next >= self.count
        if not final:
            self.await_next_colour(last)
            say("colour %d finished%s" % (colour + 1, "" if self.presses_start else
                                          ": press the start/stop key for the next"))
        return final

    def await_next_colour(self, last, bound=10):
        """After a colour's stop the machine selects the next colour and moves the hoop to its first
        stitch: the unit waits for that move past the colour's last stitch (at most `bound` seconds),
        so that it neither starts before the machine has taken the stop in nor goes back with a move
        that the machine sent before the stop."""
        deadline = time.monotonic() + bound
        others = []
        try:
            while time.monotonic() < deadline:
                message = self.link.receive(FORWARD, wait=max(deadline - time.monotonic(), 0.01))
                if message is None:
                    break
                (length,) = struct.unpack_from("<H", message)
                text = message[2:2 + length].decode(errors="replace")
                index = re.search(r"<StitchIndex>\s*(\d+)", text)
                if '"CMsgEBYMoveHoopToPositionAndSetStitchIndex"' not in text or index is None:
                    others.append((FORWARD, message))
                elif int(index.group(1)) > last:
                    self.next = int(index.group(1))
                    return
        finally:
            self.link.done[:0] = others

    def take(self, message):
        """Acts on one forwarded message; True once a design has finished."""
        if '"CMsgEBYDetectHoop"' in message:
            unit_says(self.link, "CMsgEBYHoopStatus", HoopType=105, MovingStatus=1, PosInHoopX=0, PosInHoopY=0,
                      XSensorIsOk=1, YSensorIsOk=1)
            say("hoop detection asked: hoop 105 attached")
        elif '"CMsgEBYStitchData"' in message:
            self.take_stitch_data(message)
        elif '"CMsgEBYMoveHoopToPositionAndSetStitchIndex"' in message:
            index = re.search(r"<StitchIndex>\s*(\d+)", message)
            if index:
                self.next = int(index.group(1))
        elif '"CMsgEBYRunningIsAllowed"' in message and "<IsAllowed>1" in message:
            if self.start_pressed:
                say("running allowed")
            else:
                say("running allowed: press the start/stop key")
                if not wait_for_start_key(self.link):
                    return False
            self.start_pressed = False
            # One colour a press of the start/stop key, until the last.
            while not self.stitch():
                if self.presses_start:
                    press_start_key(self.link)
                elif not wait_for_start_key(self.link):
                    return False
        elif '"CMsgEBYMoveToDefinedPosition"' in message and self.stitched:
            say("design finished: the hoop goes to its park position" if "<PositionId>4 " in message else message)
            self.stitched = False
            self.presses_start = False
            return True
        return False


def press_start_key(link):
    """The start/stop key pressed and released, as the window's key sends it."""
    for pressed in (1, 0):
        unit_says(link, "CMsgKICKeyStateChanged", KeyCode=START_STOP_KEY, KeyPressed=pressed)
    say("start key pressed")


def wait_for_start_key(link):
    """Waits, by a script on port 2, until the user presses the start/stop key (the machine's
    key messages do not pass the gateway); False when the machine withdrew the permission to run
    meanwhile (the user left the stitch-out)."""
    response = run_script(link, '<Element TYPE="CCmdKICCheckKeyState"><TimeoutMs>-1 </TimeoutMs>'
                                '<KeyCode>%d </KeyCode><KeyPressed>1 </KeyPressed></Element>' % START_STOP_KEY)
    withdrawn = any(kind == FORWARD and b'"CMsgEBYRunningIsAllowed"' in message and b"<IsAllowed>0" in message
                    for kind, message in link.done)
    return b'"onCmdExecuterSuccessful"' in response and not withdrawn


def say(line):
    """One line of the report, written whole in one write: the launcher's console shares the
    player's output with the program's, and a line written in pieces could be split by theirs."""
    sys.stdout.write(line + "\n")


def main():
    sys.stdout.reconfigure(line_buffering=True)  # each line as it happens, also into a pipe
    arguments = argparse.ArgumentParser()
    arguments.add_argument("port", type=int)
    arguments.add_argument("--design")
    arguments.add_argument("--stitches", type=int, default=100)
    arguments.add_argument("--serve", action="store_true")
    options = arguments.parse_args()
    link = Link(options.port)
    for name in ("CMsgEBYDetectHoop", "CMsgEBYStitchData", "CMsgEBYMoveHoopToPositionAndSetStitchIndex",
                 "CMsgEBYRunningIsAllowed", "CMsgEBYMoveToDefinedPosition"):
        forward(link, name)

    # While serving, a colour takes a few seconds, so that the screen shows it going on.
    unit = Unit(link, options.stitches, 0.3 if options.serve else 0)
    if options.design:
        data = open(options.design, "rb").read()
        enter_embroidery(link)
        if not store_design(link, "EBY_PC_CARD/pc-design.dst", data):
            raise SystemExit("the machine did not take the design")
        say("design stored")
        press_start_key(link)
        unit.start_pressed = unit.presses_start = True
    if options.serve:
        # A user may take a while to choose a design: the unit waits as long as the machine runs.
        link.sock.settimeout(None)
        say("embroidery unit: attached until the program ends")
        try:
            while True:
                unit.take(link.receive_text(FORWARD))
        except (ConnectionError, OSError):
            say("embroidery unit: the machine closed the link")
    else:
        while not unit.take(link.receive_text(FORWARD)):
            pass


if __name__ == "__main__":
    try:
        main()
    except KeyboardInterrupt:
        pass
