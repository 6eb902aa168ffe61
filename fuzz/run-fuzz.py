#!/usr/bin/env python3
"""Runs the fuzz targets of the clang build (`make fuzz`) and sums up what they did.

  run-fuzz.py run --build DIR [--seconds N] [--jobs N] [TARGET...]
      Runs each target (all of fuzz/CMakeLists.txt's when none is named) for N seconds (default
      60), at most --jobs of them side by side (default 1). Each works in DIR/work/<target>: its
      corpus there starts as a copy of the committed seeds and saved crash inputs (".hex" files
      decoded) and keeps what earlier runs found, so that the committed corpus stays small; the
      inputs of findings go to DIR/work/<target>/findings (a run reports those it adds, and fails
      when the fuzzer fails; earlier ones stay there to look at), the fuzzer's output to fuzz.log. A
      target may add libFuzzer options in fuzz/<target>/options and a dictionary as
      fuzz/<target>/<target>.dict. Prints one line per target (runs, runs per second, corpus
      size, outcome) and exits with 1 when a target found something.
  run-fuzz.py hex FILE
      Prints the file's bytes in the hex form of the committed binary inputs, for keeping the
      input of a fixed finding as fuzz/<target>/crashes/<name>.hex.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import time

FUZZ_DIR = os.path.dirname(os.path.abspath(__file__))
# Work that a single input may take before libFuzzer calls it a hang (the threaded targets wait up
# to 25 s for a framework thread themselves).
INPUT_TIMEOUT_S = 30
# Matches the memory model of the machine (44 000 000 bytes of heap) with room for the sanitizers.
RSS_LIMIT_MB = 2048


def targets_of_cmake():
    with open(os.path.join(FUZZ_DIR, "CMakeLists.txt"), encoding="utf-8") as cmake:
        text = cmake.read()
    block = re.search(r"set\(KVD_FUZZ_TARGETS(.*?)\)", text, re.S)
    return block.group(1).split()


def decode_hex(text):
    digits = []
    for line in text.splitlines():
        digits.append(line.split("#", 1)[0])
    joined = "".join("".join(digits).split())
    return bytes.fromhex(joined)


def encode_hex(data):
    lines = []
    for start in range(0, len(data), 16):
        lines.append(" ".join(f"{byte:02x}" for byte in data[start:start + 16]))
    return "\n".join(lines) + ("\n" if lines else "")


def prepare_corpus(target, corpus):
    """Copies the committed seeds and crash inputs into the working corpus."""
    os.makedirs(corpus, exist_ok=True)
    for folder in ("corpus", "crashes"):
        source = os.path.join(FUZZ_DIR, target, folder)
        if not os.path.isdir(source):
            continue
        for name in sorted(os.listdir(source)):
            path = os.path.join(source, name)
            if name.startswith(".") or not os.path.isfile(path):
                continue
            if name.endswith(".hex"):
                with open(path, encoding="utf-8") as hex_file:
                    data = decode_hex(hex_file.read())
                with open(os.path.join(corpus, f"{folder}-{name[:-4]}"), "wb") as out:
                    out.write(data)
            else:
                shutil.copyfile(path, os.path.join(corpus, f"{folder}-{name}"))


def extra_options(target):
    options = []
    path = os.path.join(FUZZ_DIR, target, "options")
    if os.path.isfile(path):
        with open(path, encoding="utf-8") as option_file:
            for line in option_file:
                options.extend(line.split("#", 1)[0].split())
    dictionary = os.path.join(FUZZ_DIR, target, f"{target}.dict")
    if os.path.isfile(dictionary):
        options.append(f"-dict={dictionary}")
    return options


class Run:
    def __init__(self, build, target, seconds):
        self.target = target
        self.work = os.path.join(build, "work", target)
        self.corpus = os.path.join(self.work, "corpus")
        self.findings = os.path.join(self.work, "findings")
        self.log_path = os.path.join(self.work, "fuzz.log")
        self.executable = os.path.join(build, "fuzz", f"{target}_fuzz")
        self.seconds = seconds
        self.process = None
        self.started = 0.0
        self.earlier = set()

    def start(self):
        prepare_corpus(self.target, self.corpus)
        os.makedirs(self.findings, exist_ok=True)
        # Findings of earlier runs stay for inspection; only what this run adds is reported.
        self.earlier = set(os.listdir(self.findings))
        command = [self.executable, self.corpus, f"-max_total_time={self.seconds}",
                   f"-timeout={INPUT_TIMEOUT_S}", f"-rss_limit_mb={RSS_LIMIT_MB}",
                   f"-artifact_prefix={self.findings}/", "-print_final_stats=1"]
        command += extra_options(self.target)
        environment = dict(os.environ)
        environment.setdefault("ASAN_OPTIONS", "detect_leaks=1")
        environment.setdefault("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")
        self.log = open(self.log_path, "w", encoding="utf-8")
        self.log.write(" ".join(command) + "\n")
        self.log.flush()
        self.started = time.monotonic()
        self.process = subprocess.Popen(command, stdout=self.log, stderr=subprocess.STDOUT, env=environment)

    def finished(self):
        return self.process.poll() is not None

    def summary(self):
        self.log.close()
        with open(self.log_path, encoding="utf-8", errors="replace") as log:
            text = log.read()
        runs = re.findall(r"stat::number_of_executed_units:\s*(\d+)", text)
        runs = int(runs[-1]) if runs else 0
        rates = re.findall(r"stat::average_exec_per_sec:\s*(\d+)", text)
        rate = int(rates[-1]) if rates else runs / max(time.monotonic() - self.started, 1e-9)
        corpus = len(os.listdir(self.corpus))
        found = sorted(set(os.listdir(self.findings)) - self.earlier)
        if self.process.returncode == 0 and not found:
            outcome = "no finding"
        else:
            outcome = f"FINDING (exit {self.process.returncode}): " + ", ".join(
                os.path.join(self.findings, name) for name in found) + f"; see {self.log_path}"
        return runs, rate, corpus, outcome


def run(arguments):
    known = targets_of_cmake()
    targets = arguments.targets or known
    unknown = [t for t in targets if t not in known]
    if unknown:
        sys.exit(f"unknown fuzz target(s): {' '.join(unknown)}; known: {' '.join(known)}")
    waiting = [Run(arguments.build, target, arguments.seconds) for target in targets]
    for pending in waiting:
        if not os.path.isfile(pending.executable):
            sys.exit(f"{pending.executable} is missing: build the fuzz targets first (make fuzz)")
    running, done = [], []
    print(f"fuzzing {len(waiting)} target(s) for {arguments.seconds} s each, {arguments.jobs} at a time")
    while waiting or running:
        while waiting and len(running) < arguments.jobs:
            next_run = waiting.pop(0)
            next_run.start()
            print(f"  started {next_run.target}")
            running.append(next_run)
        time.sleep(1)
        for current in [r for r in running if r.finished()]:
            running.remove(current)
            done.append(current)
    failed = False
    print(f"{'target':<16} {'runs':>12} {'runs/s':>9} {'corpus':>7}  outcome")
    for finished in done:
        runs, rate, corpus, outcome = finished.summary()
        failed |= outcome != "no finding"
        print(f"{finished.target:<16} {runs:>12} {rate:>9.0f} {corpus:>7}  {outcome}")
    if failed:
        print("A finding: read its log, fix the fault with a test, then keep the input with\n"
              "  fuzz/run-fuzz.py hex <finding> > fuzz/<target>/crashes/<name>.hex")
    return 1 if failed else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    commands = parser.add_subparsers(dest="command", required=True)
    run_parser = commands.add_parser("run")
    run_parser.add_argument("--build", required=True)
    run_parser.add_argument("--seconds", type=int, default=60)
    run_parser.add_argument("--jobs", type=int, default=1)
    run_parser.add_argument("targets", nargs="*")
    hex_parser = commands.add_parser("hex")
    hex_parser.add_argument("file")
    arguments = parser.parse_args()
    if arguments.command == "hex":
        with open(arguments.file, "rb") as data:
            sys.stdout.write(encode_hex(data.read()))
        return 0
    return run(arguments)


if __name__ == "__main__":
    sys.exit(main())
