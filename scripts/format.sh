#!/usr/bin/env bash
# Lays out the tree's C++ sources with the checkout's .clang-format.
#   scripts/format.sh apply   formats every source in place
#   scripts/format.sh check   lists the sources that differ from that layout and fails when any does
# The sources are the .cpp and .h files that git knows or would add (tracked, or new and not
# ignored: build trees are ignored). FORMAT_JOBS sets how many formatters run side by side.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-check}
jobs=${FORMAT_JOBS:-3}
# One major version only: another lays out some lines otherwise, and the check would fail on
# sources that this one formatted.
formatter=
for candidate in clang-format-14 clang-format; do
    if command -v "$candidate" >/dev/null 2>&1 && "$candidate" --version | grep -q 'version 14\.'; then
        formatter=$candidate
        break
    fi
done
if [ -z "$formatter" ]; then
    echo "format: clang-format 14 not found (make deps installs it)" >&2
    exit 2
fi

sources() {
    git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h' |
        while IFS= read -r -d '' source; do
            # A tracked file deleted in the working tree is no longer a source.
            [ -f "$source" ] && printf '%s\0' "$source"
        done
}

case "$mode" in
apply)
    sources | xargs -0 -r -P "$jobs" -n 50 "$formatter" -i --style=file
    ;;
check)
    # A dry run names each place that its layout would change, and the files are the answer. Each
    # batch prints its files in one short write, so that batches side by side do not mix their
    # lines. A formatter that fails (an unreadable .clang-format, a source it cannot read) fails
    # the check.
    differing=$(sources | xargs -0 -r -P "$jobs" -n 40 sh -c '
        if ! report=$("$0" --dry-run --style=file "$@" 2>&1); then
            printf "%s\n" "$report" | grep -v "code should be clang-formatted" >&2
            exit 255
        fi
        printf "%s\n" "$report" |
            sed -n "s/^\(.*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p" | sort -u
        ' "$formatter") || { echo "format: clang-format failed" >&2; exit 2; }
    differing=$(printf '%s\n' "$differing" | sed '/^$/d' | sort -u)
    if [ -n "$differing" ]; then
        echo "format: these sources differ from .clang-format (make format lays them out):" >&2
        printf '%s\n' "$differing" >&2
        exit 1
    fi
    ;;
*)
    echo "usage: scripts/format.sh apply|check" >&2
    exit 2
    ;;
esac
