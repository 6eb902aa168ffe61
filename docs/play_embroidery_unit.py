#!/usr/bin/env python3
"""A PC that plays the embroidery unit of the Kvd machine emulator, standard library only.

Usage: python3 docs/play_embroidery_unit.py PORT [--design FILE.dst] [--stitches N] [--serve]
PORT is the number the program writes into work/pc-link.port under its machine root.
With --design the PC also changes to Embroidery, hands the design over for stitch-out and presses
the start key; without it the user chooses a design on the machine's screen, touches stitch out
and presses the start/stop key, and the unit stitches. The unit reports N stitches for each
colour (default 100; with --design the design's own). The player ends after one design; with
--serve it plays the unit for every stitch-out, a few seconds a colour, until the machine
closes the link.
"""
import argparse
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
    """The unit: it finds the hoop it is asked for, and each time the machine lets it run it
    stitches a colour: it reports the start, where it is every ten stitches and the stop at the
    colour's end, and the machine decides whether a colour follows. It does not see the stitch
    data (they stay inside the machine), so a colour is `stitches` stitches long. The park
    position after stitching is the design's end. `pace`: seconds between two reports."""

    def __init__(self, link, stitches, pace):
        self.link, self.stitches, self.pace = link, stitches, pace
        self.stitched = False
        self.start_pressed = False  # the PC pressed the start key itself, before the permission

    def stitch(self):
        unit_says(self.link, "CMsgEBYStitchingStarted")
        for index in list(range(10, self.stitches, 10)) + [self.stitches]:
            time.sleep(self.pace)
            unit_says(self.link, "CMsgEBYStitchingStatus", StitchIndex=index, LayerIndex=0, LayerTime=0, TotalTime=0)
            say("stitched %d of %d" % (index, self.stitches))
        unit_says(self.link, "CMsgEBYStitchingStopped", StopReason=1)
        self.stitched = True

    def take(self, message):
        """Acts on one forwarded message; True once a design has finished."""
        if '"CMsgEBYDetectHoop"' in message:
            unit_says(self.link, "CMsgEBYHoopStatus", HoopType=105, MovingStatus=1, PosInHoopX=0, PosInHoopY=0,
                      XSensorIsOk=1, YSensorIsOk=1)
            say("hoop detection asked: hoop 105 attached")
        elif '"CMsgEBYRunningIsAllowed"' in message and "<IsAllowed>1" in message:
            if self.start_pressed:
                say("running allowed")
            else:
                say("running allowed: press the start/stop key")
                if not wait_for_start_key(self.link):
                    return False
            self.start_pressed = False
            self.stitch()
        elif '"CMsgEBYMoveToDefinedPosition"' in message and self.stitched:
            say("design finished: the hoop goes to its park position" if "<PositionId>4 " in message else message)
            self.stitched = False
            return True
        return False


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
    for name in ("CMsgEBYDetectHoop", "CMsgEBYRunningIsAllowed", "CMsgEBYMoveToDefinedPosition"):
        forward(link, name)

    # While serving, a colour takes a few seconds, so that the screen shows it going on.
    unit = Unit(link, options.stitches, 0.3 if options.serve else 0)
    if options.design:
        data = open(options.design, "rb").read()
        unit.stitches = (len(data) - 512) // 3 - 1  # a DST file: 512 bytes of header, 3 a record, an end
        enter_embroidery(link)
        if not store_design(link, "EBY_PC_CARD/pc-design.dst", data):
            raise SystemExit("the machine did not take the design")
        say("design stored: %d stitches" % unit.stitches)
        for pressed in (1, 0):  # the start/stop key, as the window's key sends it
            unit_says(link, "CMsgKICKeyStateChanged", KeyCode=START_STOP_KEY, KeyPressed=pressed)
        unit.start_pressed = True
        say("start key pressed")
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
