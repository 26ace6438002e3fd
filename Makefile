# The two commands a newcomer needs: `make run` and `make test`.
# Each installs what is missing (scripts/setup.sh), builds, then runs.
SAN ?= 0
JOBS ?= $(shell nproc)
ifeq ($(SAN),1)
BUILD_DIR ?= build-san
CMAKE_FLAGS += -DZENTAVO_SAN=ON -DZENTAVO_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
else
BUILD_DIR ?= build
endif

.PHONY: setup configure build run test bench fuzz clean

setup:
	@bash scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/zentavo play $(ARGS)

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# Medians of 5 repetitions; a short minimum time per repetition keeps the whole run near half a minute.
BENCH_ARGS ?= --benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_min_time=0.1
bench: build
	@set -e; for b in $(BUILD_DIR)/bench_*; do echo "== $$b"; $$b $(BENCH_ARGS); done

FUZZ_SECONDS ?= 120
fuzz:
	@bash scripts/setup.sh --fuzz
	@bash fuzz/run.sh $(FUZZ_SECONDS)

clean:
	rm -rf build build-san build-fuzz
