#!/usr/bin/env python3
"""A PC session with the Kvd machine emulator over its PC link, standard library only.

Usage: python3 docs/example_session.py PORT
PORT is the number the program writes into work/pc-link.port under its machine root.
"""
import re
import socket
import struct
import sys
import time

HEADER = struct.Struct("<BBBI")  # port type, reserved 0, last-frame flag, payload length
MAX_PAYLOAD = 1886               # payload bytes of one frame (1893 with the header)


class Link:
    def __init__(self, port):
        # One PC at a time: the machine listens again a moment after the last PC has gone.
        deadline = time.monotonic() + 10
        while True:
            try:
                self.sock = socket.create_connection(("127.0.0.1", port), timeout=60)
                break
            except ConnectionRefusedError:
                if time.monotonic() > deadline:
                    raise
                time.sleep(0.1)
        self.partial = {}  # port type -> payloads of a message still coming
        self.done = []     # (port type, message) received but not taken yet

    def send(self, port_type, message):
        """Sends one message on the port, cut into frames."""
        chunks = [message[i:i + MAX_PAYLOAD] for i in range(0, len(message), MAX_PAYLOAD)]
        for i, chunk in enumerate(chunks):
            last = 1 if i == len(chunks) - 1 else 0
            self.sock.sendall(HEADER.pack(port_type, 0, last, len(chunk)) + chunk)

    def receive(self, port_type):
        """The next whole message of the port; messages of other ports are kept for later."""
        while True:
            for i, (kind, message) in enumerate(self.done):
                if kind == port_type:
                    del self.done[i]
                    return message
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


def numbers(*values):
    """A message of 32-bit little-endian numbers (ports 0 and 1)."""
    return struct.pack("<%di" % len(values), *values)


def text(message):
    """A message of one text: its 16-bit length, then its bytes (ports 1 and 22)."""
    return struct.pack("<H", len(message)) + message.encode()


def untext(message):
    (length,) = struct.unpack_from("<H", message)
    return message[2:2 + length].decode()


def element(command, **attributes):
    """One script command: numbers are written as they are, texts in double quotes."""
    fields = "".join("<%s>%s</%s>" % (name, value if isinstance(value, (int, float)) else '"%s"' % value, name)
                     for name, value in attributes.items())
    return '<Element TYPE="%s">%s</Element>' % (command, fields)


def script(*commands):
    return '<?xml version="1.0"?><root><CCmdComposite><Commands>%s</Commands></CCmdComposite></root>' % "".join(commands)


def main():
    link = Link(int(sys.argv[1]))

    # Port 0: hello is answered with one message (1, port) for every open port, echo with 4.
    link.send(0, numbers(3))
    link.send(0, numbers(4))
    ports = []
    while True:
        message = link.receive(0)
        values = struct.unpack("<%di" % (len(message) // 4), message)
        if values == (4,):
            break
        ports.append(values[1])
    print("open ports:", *ports)

    # Port 2: a script that computes with variables, sets an emulated output, reads the input
    # that follows it, then waits (a minute at most) until the PC sets "go".
    commands = script(
        element("CCmdSetVariable", Name="a", Value=1),
        element("CCmdCalculateVariable", NameResult="b", Name1="a", Calculation="*", Name2="4"),
        element("CCmdIOPDigitalOutputSetValue", Name="eDO_MainMachineDirection", Value=0),
        element("CCmdIOPDigitalInputCheckValue", TimeoutMs=2000, Name="eDI_MainDriveDirection", Value=0,
                PollingTimeMs=10),
        element("CCmdIOPDigitalInputToVariable", Name="eDI_MainDriveDirection", Variable="direction"),
        element("CCmdSetVariable", Name="go", Value=0),
        element("CCmdCompareVariable", TimeoutMs=60000, Name1="go", Comparison=">=", Name2="1"),
        element("CCmdCalculateVariable", NameResult="c", Name1="b", Calculation="+", Name2="go"),
    ).encode()
    link.send(2, b"<CSI_Command>%10d%s</CSI_Command>" % (len(commands), commands))

    # Port 22: ask for "go" until the script has made it ("go ---" until then), then set it.
    for _ in range(600):
        link.send(22, text("go ?"))
        answer = untext(link.receive(22))
        if answer != "go ---":
            break
        time.sleep(0.1)
    else:
        sys.exit("the script did not come to its wait")
    print("script waits:", answer)
    link.send(22, text("go 2"))

    # The answer: "<Response_CSI>", the length of the body in 10 characters, the body,
    # "</Response_CSI>"; it may come in several messages.
    response = link.receive(2)
    while len(response) < 24 or len(response) < 24 + int(response[14:24]) + 15:
        response += link.receive(2)
    body = response[24:24 + int(response[14:24])].decode()
    print("script:", re.search(r"<Successful>\"(\w+)\"</Successful>", body).group(1))
    for name, value in re.findall(r'<Key>"([^"]*)"</Key>.*?<VariableValue>([^<]*)</VariableValue>', body, re.S):
        print("  %s = %g" % (name, float(value)))

    # Port 1: subscribe (1) to parameter 2; its value comes at once as the text "4 <id> <value>",
    # and again at every change until the PC cancels (2).
    link.send(1, numbers(1, 2))
    print("parameter:", untext(link.receive(1)))
    link.send(1, numbers(2, 2))


if __name__ == "__main__":
    main()
