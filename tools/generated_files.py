"""Writes a generator's outputs, or checks them (--check), for the tools that commit what they generate."""
import sys


def write_or_check(outputs, check, tool, root):
    """Writes the outputs (path -> text) that are missing or differ; with check, only names them.

    Returns the exit code: with check 1 when one is missing or out of date, else 0.
    """
    stale = [path for path, text in outputs.items() if not path.exists() or path.read_bytes() != text.encode()]
    if check:
        for path in stale:
            print(f"{tool}: {path.relative_to(root)} is missing or out of date; run tools/{tool}.py", file=sys.stderr)
        return 1 if stale else 0
    for path in stale:
        path.write_bytes(outputs[path].encode())
    return 0
