#!/usr/bin/env bash
# Installs, from Debian packages and only where missing, what the build and the tests need
# (--walk: and the tools of a walk through the program under a virtual display).
# Safe to run again: packages already present are left alone.
set -euo pipefail

packages=(
    g++
    cmake
    ninja-build
    make
    zlib1g-dev
    libgtest-dev
    libgmock-dev
    libsdl2-dev
    # The emulator's control window: Dear ImGui (core and SDL2 backend) and the stb headers it needs;
    # the GUI kit's tests write and read their PNG pictures with stb_image_write and stb_image.
    libimgui-dev
    libstb-dev
    ccache
    # The linker of every build: the test programs link in a fraction of the system linker's time.
    mold
    python3
    # The UI resource generator (tools/ui_resources): FreeType renders the kit's built-in fonts
    # from DejaVu Sans.
    libfreetype-dev
    fonts-dejavu-core
    # The benchmark program (bench/) and the reference libraries it measures the machine against.
    libbenchmark-dev
    libpugixml-dev
    libtinyxml2-dev
    libboost-dev
    # The GUI kit's picture converters are tested and measured against libpng: the tests write
    # their PNG fixtures with it, the benchmark reads beside it (never linked into the kit).
    libpng-dev
    # The compiler of the test tree (make test) and of the fuzz build (make fuzz): clang, its
    # sanitizer run-time libraries (AddressSanitizer's, UndefinedBehaviorSanitizer's and
    # libFuzzer's), and llvm-symbolizer, with which those libraries name the functions and lines of
    # a report's stacks (without it a report shows bare addresses).
    clang
    libclang-rt-dev
    llvm
    # The layout of the sources (make format, make format-check): clang-format 14, the version
    # Debian's clang is.
    clang-format
)

# With --walk, also what a walk through the program as a user takes: a virtual X display with a
# window manager, key and mouse input sent from a script, and screenshots (DEVELOPING.md).
if [ "${1:-}" = "--walk" ]; then
    packages+=(xvfb openbox xdotool imagemagick)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "install-deps: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
