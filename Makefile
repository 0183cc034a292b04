# The two commands of the README, and a few for developers.
BUILD ?= build
JOBS  ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build demo test test-asan bench fuzz fuzz-smoke check-format clean

all: build

# Each command installs only the packages it needs (scripts/install-deps).
deps:
	@scripts/install-deps build

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

demo: build
	@scripts/install-deps demo
	@scripts/demo $(BUILD)

test: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) --timeout 300

# The libraries, tools and tests built with the address and undefined-behaviour
# sanitizers (in $(BUILD)-asan), and every test run under them: a memory
# error, a leak or undefined behaviour fails the test it happens in.
# tests/asan.supp lists the leaks of the libraries we build on.
ASAN_ENV = ASAN_OPTIONS=detect_leaks=1:strict_init_order=1:check_initialization_order=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/asan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
test-asan: deps
	@cmake -S . -B $(BUILD)-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQARN_SANITIZE=address,undefined $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD)-asan -j $(JOBS)
	@cd $(BUILD)-asan && $(ASAN_ENV) QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) --timeout 600

# Fails on any C++ file that .clang-format would change; scripts/check-format
# --fix formats them.
check-format:
	@scripts/install-deps format
	@scripts/check-format

bench:
	@scripts/install-deps bench
	@cmake -S . -B $(BUILD)-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQARN_BUILD_TESTS=OFF -DQARN_BUILD_BENCH=ON >/dev/null
	@cmake --build $(BUILD)-bench -j $(JOBS)
	@scripts/bench $(BUILD)-bench

fuzz:
	@scripts/install-deps fuzz
	@cmake -S . -B $(BUILD)-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DQARN_BUILD_TESTS=OFF -DQARN_BUILD_FUZZ=ON >/dev/null
	@cmake --build $(BUILD)-fuzz -j $(JOBS) --target fuzzers

# A short run of every fuzzer (address and undefined-behaviour sanitizers)
# from its seed corpus, as CI does: a crash, hang, sanitizer report or broken
# check fails it. FUZZ_SECONDS sets each fuzzer's length (seven fuzzers); for a
# long run of one, keeping what it finds: scripts/fuzz build-fuzz 1800 link
FUZZ_SECONDS ?= 15
fuzz-smoke: fuzz
	@FUZZ_FRESH=1 scripts/fuzz $(BUILD)-fuzz $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(BUILD)-bench $(BUILD)-fuzz $(BUILD)-asan
