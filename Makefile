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

# A short run of the script engine fuzzer (address and undefined-behaviour
# sanitizers) over the language test scripts, as CI does: a crash, hang or
# sanitizer report fails it. FUZZ_SECONDS sets the length.
FUZZ_SECONDS ?= 60
fuzz-smoke:
	@scripts/install-deps fuzz
	@cmake -S . -B $(BUILD)-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DQARN_BUILD_TESTS=OFF -DQARN_BUILD_FUZZ=ON >/dev/null
	@cmake --build $(BUILD)-fuzz -j $(JOBS) --target vbscript_fuzzer
	@mkdir -p $(BUILD)-fuzz/artifacts && corpus=$$(mktemp -d) && \
	if $(BUILD)-fuzz/fuzz/vbscript_fuzzer -detect_leaks=0 -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
	    -max_total_time=$(FUZZ_SECONDS) -artifact_prefix=$(BUILD)-fuzz/artifacts/ \
	    "$$corpus" tests/vbscript/scripts/*/ >$(BUILD)-fuzz/smoke.log 2>&1; \
	then rm -rf "$$corpus"; grep -E '^Done' $(BUILD)-fuzz/smoke.log; \
	else rm -rf "$$corpus"; tail -n 60 $(BUILD)-fuzz/smoke.log; exit 1; fi

clean:
	rm -rf $(BUILD) $(BUILD)-bench $(BUILD)-fuzz
