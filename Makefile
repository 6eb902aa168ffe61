# Entry points for developers and CI. CI (.ci/run) runs `make format-check`, `make test`, then `make tsan-ci`.
BUILD_ROOT ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# Tests running side by side: half as many again as there are cores, as the tests wait through
# much of their time (an end-to-end test's program starts and ends on the machine's own clock).
TEST_JOBS ?= $(shell echo $$(( $(JOBS) + $(JOBS) / 2 )))
# ccache hits across clones: compile lines name paths relative to the project, and the folder the
# compiler runs in is left out of the hash (ccache would hash it for every unit with debug
# information), so that a clean clone reuses what a build of the same sources in another checkout
# left in the cache.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1

.PHONY: all deps format format-check build test-configure test screens tsan tsan-configure tsan-ci bench fuzz fuzz-configure fuzz-seeds run run-embroidery clean

all: build

deps:
	@scripts/install-deps.sh

# The layout of the C++ sources (.clang-format): format lays out every source in place,
# format-check lists those that differ and fails; CI runs it first. Both need clang-format 14.
format: deps
	scripts/format.sh apply

format-check: deps
	scripts/format.sh check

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

# As run, with the PC that plays the embroidery unit (docs/play_embroidery_unit.py) beside the
# program on the same machine root, over the PC link on 127.0.0.1 (a port the host chooses), so
# that a design chosen on the screen stitches out, a colour each press of the start/stop key (the
# player takes the colours from the stitch data the machine hands it); the player ends with the
# program. DESIGN names a DST file that the player also stitches out at once, through all its
# colours: make run-embroidery DESIGN=mydesign.dst
run-embroidery: build
	scripts/run-embroidery.py $(if $(DESIGN),--design $(DESIGN)) $(BUILD_ROOT)/release/app/kvd-emulator $(ARGS)

# The test trees (build/test and build/tsan) compile their sources in unity batches
# (cmake/KvdUnity.cmake) with line tables only (-g1), which is all that sanitizer reports and
# backtraces need; `make build` stays a plain build, so that a source that misses an include of
# its own still fails there.
# TEST_CXX is the compiler of the test tree: clang++ compiles the sanitized tree faster than g++,
# and its UndefinedBehaviorSanitizer checks more. TSAN_CXX is that of the ThreadSanitizer tree:
# clang++ as well, its programs linked without the sanitizer's own operator new and delete, which
# would clash with the counting allocator's (CMakeLists.txt). `make build` stays g++, so every
# source compiles warning-free under both.
TEST_CXX ?= clang++
TSAN_CXX ?= clang++
# UNITY_BATCH (test tree) and TSAN_UNITY_BATCH (ThreadSanitizer tree): the most sources one unity
# batch includes (cmake/KvdUnity.cmake). A larger batch parses the shared headers and compiles
# their inline functions once for more sources; the price is a longer rebuild of a touched
# source's batch.
UNITY_BATCH ?= 32
TSAN_UNITY_BATCH ?= 32
TEST_TREE_FLAGS := -DCMAKE_BUILD_TYPE=Debug -DKVD_UNITY=ON -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1"
# $(call test_tree_cxx_flags,<folder>,<compiler>): the compiler for a test tree; a tree configured
# with another one is configured afresh (--fresh): CMake would otherwise drop the tree's cache, its
# options with it, and build that once without the sanitizers.
test_tree_cxx = $(notdir $(shell sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' $(1)/CMakeCache.txt 2>/dev/null))
test_tree_cxx_flags = $(if $(filter-out $(notdir $(2)),$(call test_tree_cxx,$(1))),--fresh) -DCMAKE_CXX_COMPILER=$(2)

# The test build runs with AddressSanitizer and UndefinedBehaviorSanitizer; LeakSanitizer's
# suppressions hold only leaks of libraries outside the project's code (cmake/lsan.supp).
SANITIZER_ENV := ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    LSAN_OPTIONS=suppressions=$(CURDIR)/cmake/lsan.supp

test-configure: deps
	cmake -S . -B $(BUILD_ROOT)/test -G Ninja $(call test_tree_cxx_flags,$(BUILD_ROOT)/test,$(TEST_CXX)) \
	      $(TEST_TREE_FLAGS) -DKVD_UNITY_BATCH=$(UNITY_BATCH) -DKVD_SANITIZE=ON

test: test-configure
	cmake --build $(BUILD_ROOT)/test -j $(JOBS)
	$(SANITIZER_ENV) ctest --test-dir $(BUILD_ROOT)/test --output-on-failure -j $(TEST_JOBS) --timeout 300

# The contact sheet for reviewers: every screen that the UI tests draw, as drawn, in build/screens/
# (one PNG per window, card or page, named as its reference in ui/UICTalix0/tests/reference/), with
# index.html showing them all by window. Screens that differ from their references are listed too.
screens: test-configure
	cmake --build $(BUILD_ROOT)/test -j $(JOBS) --target ui_tests
	rm -rf $(BUILD_ROOT)/screens
	KVD_SCREENS_DIR=$(abspath $(BUILD_ROOT)/screens) $(SANITIZER_ENV) \
	    ctest --test-dir $(BUILD_ROOT)/test -L '^ui_tests$$' -j $(TEST_JOBS) --timeout 300 \
	    > $(BUILD_ROOT)/screens-tests.log 2>&1; \
	    status=$$?; python3 scripts/screens-index.py $(BUILD_ROOT)/screens $(BUILD_ROOT)/screens-tests.log; \
	    [ $$status -eq 0 ] || echo "some UI tests failed: see $(BUILD_ROOT)/screens-tests.log"

# The ThreadSanitizer build (build/tsan) runs the test programs with no report allowed: the first
# report ends the test's process with exit code 66 (the tests' child processes, such as the
# emulator the end-to-end tests start, inherit the options). The suppressions hold only reports
# from outside the project's code.
TSAN_BUILD := $(BUILD_ROOT)/tsan
TSAN_ENV := TSAN_OPTIONS="halt_on_error=1:exitcode=66:second_deadlock_stack=1:suppressions=$(CURDIR)/cmake/tsan.supp"

tsan-configure: deps
	cmake -S . -B $(TSAN_BUILD) -G Ninja $(call test_tree_cxx_flags,$(TSAN_BUILD),$(TSAN_CXX)) \
	      $(TEST_TREE_FLAGS) -DKVD_UNITY_BATCH=$(TSAN_UNITY_BATCH) -DKVD_TSAN=ON

# Every test program under ThreadSanitizer.
tsan: tsan-configure
	cmake --build $(TSAN_BUILD) -j $(JOBS)
	$(TSAN_ENV) ctest --test-dir $(TSAN_BUILD) --output-on-failure -j $(TEST_JOBS) --timeout 300

# Only the test programs that start threads (every one not declared NO_THREADS in its
# kvd_add_test_program, and what they start): CI runs this after `make test`.
tsan-ci: tsan-configure
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target kvd_threaded_tests
	$(TSAN_ENV) ctest --test-dir $(TSAN_BUILD) --output-on-failure -j $(TEST_JOBS) --timeout 300 \
	    -L "$$(cat $(TSAN_BUILD)/threaded-test-labels.txt)"

# The benchmark program in release (build/bench): every benchmark, then the summary of the
# figures against their references. BENCH_ARGS passes Google Benchmark's options, for example
# make bench BENCH_ARGS=--benchmark_filter=Xml
bench: deps
	cmake -S . -B $(BUILD_ROOT)/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKVD_TESTS=OFF -DKVD_BENCH=ON
	cmake --build $(BUILD_ROOT)/bench -j $(JOBS) --target kvd_bench
	$(BUILD_ROOT)/bench/bench/kvd_bench $(BENCH_ARGS)

# The fuzz targets of fuzz/ in a clang build of their own (build/fuzz), every library with libFuzzer's
# coverage hooks, AddressSanitizer and UndefinedBehaviorSanitizer; then each target runs for
# FUZZ_SECONDS (default 60) on a working copy of its corpus in build/fuzz/work, FUZZ_JOBS of them
# side by side (default 1). FUZZ_TARGETS names some (default: all), for example
# make fuzz FUZZ_SECONDS=600 FUZZ_JOBS=3 FUZZ_TARGETS="xmlenv_parser spd_frames"
FUZZ_BUILD := $(BUILD_ROOT)/fuzz
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 1
FUZZ_TARGETS ?=

fuzz-configure: deps
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
	      -DKVD_TESTS=OFF -DKVD_FUZZ=ON -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g"

fuzz: fuzz-configure
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target kvd_fuzz_targets
	fuzz/run-fuzz.py run --build $(FUZZ_BUILD) --seconds $(FUZZ_SECONDS) --jobs $(FUZZ_JOBS) $(FUZZ_TARGETS)

# Writes the generated seeds of the fuzz targets (fuzz/*/corpus/gen-*) with the machine's writers,
# from the test build.
fuzz-seeds: test-configure
	cmake --build $(BUILD_ROOT)/test -j $(JOBS) --target fuzz_seed_writer
	$(BUILD_ROOT)/test/fuzz/fuzz_seed_writer fuzz

clean:
	rm -rf $(BUILD_ROOT)
