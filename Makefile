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

bench: build
	@for b in $(BUILD_DIR)/bench_*; do echo "== $$b"; $$b --benchmark_repetitions=5 --benchmark_report_aggregates_only=true; done

FUZZ_SECONDS ?= 120
fuzz:
	@bash scripts/setup.sh --fuzz
	@bash fuzz/run.sh $(FUZZ_SECONDS)

clean:
	rm -rf build build-san build-fuzz
