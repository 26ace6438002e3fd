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

.PHONY: setup configure build run test tour bench bench-godot fuzz clean format format-check clang-build web web-serve web-test

# `make run` installs what building and playing need; `make test` and `make bench` add what the
# tests and benchmarks need (target-specific, so their prerequisites see it too).
SETUP_FLAGS ?=
test tour bench: SETUP_FLAGS += --test
setup:
	@bash scripts/setup.sh $(SETUP_FLAGS)

configure: setup
	@cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS) >/dev/null

# The game alone; tests and benchmarks are built by `make test` and `make bench`.
# scripts/quiet.sh shows progress, problems and the summary; the whole output goes to a log in
# the build folder.
build: configure
	@bash scripts/quiet.sh build $(BUILD_DIR) zentavo -j $(JOBS) --target zentavo

run: build
	./$(BUILD_DIR)/zentavo play $(ARGS)

test: build format-check clang-build web-test
	@bash scripts/quiet.sh build $(BUILD_DIR) tests -j $(JOBS) --target zen_tests
	@bash scripts/quiet.sh ctest $(BUILD_DIR) --output-on-failure -j $(JOBS)

# The game built by clang too, warnings as errors, unoptimised (only the compile matters): what
# GCC alone accepts fails here, before it fails the browser build.
CLANG_DIR ?= build-clang
CLANG_FLAGS = -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DZENTAVO_BENCH=OFF \
	-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 \
	$(if $(shell command -v ccache),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
clang-build: SETUP_FLAGS += --test
clang-build: setup
	@cmake -S . -B $(CLANG_DIR) $(CLANG_FLAGS) >/dev/null
	@bash scripts/quiet.sh build $(CLANG_DIR) zentavo-clang -j $(JOBS) --target zentavo

# The child-play test for as long as asked: TOUR_SECONDS of game time per place and seed, over
# TOUR_SEEDS seeds (`make tour SAN=1` under the sanitizers). It prints what it played and every fault.
TOUR_SECONDS ?= 600
TOUR_SEEDS ?= 4
tour: build
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target test_game
	ZEN_TOUR_SECONDS=$(TOUR_SECONDS) ZEN_TOUR_SEEDS=$(TOUR_SEEDS) ./$(BUILD_DIR)/test_game --gtest_filter='Places/ChildPlay.NothingIs*'

# Medians of 5 repetitions; a short minimum time per repetition keeps the whole run near half a minute.
BENCH_ARGS ?= --benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_min_time=0.1
bench: build
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target zen_benches
	@set -e; for b in $(BUILD_DIR)/bench_*; do echo "== $$b"; $$b $(BENCH_ARGS); done

# Our GL frame against Godot 3's on a copy of each place as drawn (bench/godot/compare.py; setup
# --godot installs Godot 3; without a display it runs on an Xvfb of its own). GODOT_ARGS: e.g. --reps 3.
GODOT_ARGS ?=
bench-godot: SETUP_FLAGS += --godot
bench-godot: build
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target godot_export bench_place_bench
	@python3 bench/godot/compare.py --build $(BUILD_DIR) $(GODOT_ARGS)

# The game for a browser in build-web/ (index.html, its script and WebAssembly, the packed content):
# setup --web installs emscripten, chromium and Node, and builds the web libraries once into a
# cache (scripts/web-deps.sh). `make web-serve` serves it on the local network (PORT, default 8080).
WEB_DIR ?= build-web
PORT ?= 8080
web:
	@bash scripts/setup.sh --web
	@prefix=$$(bash scripts/web-deps.sh) && NODE_PATH=/usr/share/nodejs emcmake cmake -S web -B $(WEB_DIR) \
		-DZEN_WEB_PREFIX=$$prefix >/dev/null
	@NODE_PATH=/usr/share/nodejs bash scripts/quiet.sh build $(WEB_DIR) web -j $(JOBS)

web-serve: web
	@python3 scripts/web-serve.py $(WEB_DIR) $(PORT)

# The browser build played in chromium by touch (tests/web/play.test.mjs, puppeteer-core from npm
# at the version package-lock.json pins); `make test` runs it.
web-test: web build
	@cd tests/web && npm ci --no-audit --no-fund --loglevel=error >/dev/null
	@node tests/web/play.test.mjs $(WEB_DIR) $(BUILD_DIR)/zentavo

FUZZ_SECONDS ?= 120
fuzz:
	@bash scripts/setup.sh --fuzz
	@bash fuzz/run.sh $(FUZZ_SECONDS)

# clang-format (.clang-format) over every tracked C/C++ file: `make format` applies it, the check
# (part of `make test`) fails on any file that differs.
FORMAT_FILES = git ls-files -z -- '*.cpp' '*.h' '*.hpp' '*.cc' '*.c'
format:
	@$(FORMAT_FILES) | xargs -0 clang-format -i

format-check:
	@$(FORMAT_FILES) | xargs -0 clang-format --dry-run --Werror || { echo "make: the files above are not clang-formatted; run make format"; exit 1; }

clean:
	rm -rf build build-san build-fuzz build-clang build-web
