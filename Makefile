# Entry points for developers and CI. `make test` is the one command CI runs.
BUILD_ROOT ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# ccache hits across clones: compile lines name paths relative to the project.
export CCACHE_BASEDIR := $(CURDIR)

.PHONY: all deps build test run clean

all: build

deps:
	@scripts/install-deps.sh

# Release-like build of the program and its libraries, without sanitizers and without the test
# programs (those are built by `make test`), so that a first `make run` compiles only the program.
build: deps
	cmake -S . -B $(BUILD_ROOT)/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKVD_TESTS=OFF
	cmake --build $(BUILD_ROOT)/release -j $(JOBS)

# Builds the program and starts it on the default machine root ($$KVD_ROOT, else
# ~/.local/share/kvd-emulator), seeding a fresh one; ARGS passes more arguments, for example
# make run ARGS="--root /tmp/machine --trace SYM=Info".
run: build
	$(BUILD_ROOT)/release/app/kvd-emulator $(ARGS)

# The test build runs with AddressSanitizer and UndefinedBehaviorSanitizer.
test: deps
	cmake -S . -B $(BUILD_ROOT)/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKVD_SANITIZE=ON \
	      -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g"
	cmake --build $(BUILD_ROOT)/test -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	    ctest --test-dir $(BUILD_ROOT)/test --output-on-failure -j $(JOBS) --timeout 300

clean:
	rm -rf $(BUILD_ROOT)
