# The two commands of the README, and a few for developers.
BUILD ?= build
JOBS  ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build demo test bench fuzz fuzz-smoke check-format clean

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
# check fails it. FUZZ_SECONDS sets each fuzzer's length (six fuzzers); for a
# long run of one, keeping what it finds: scripts/fuzz build-fuzz 1800 link
FUZZ_SECONDS ?= 15
fuzz-smoke: fuzz
	@FUZZ_FRESH=1 scripts/fuzz $(BUILD)-fuzz $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(BUILD)-bench $(BUILD)-fuzz
