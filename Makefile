# The two commands of the README: `make run` and `make test`. Both install what is missing first.
BUILD_DIR ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: run test setup configure build install format-check clean fuzz-ci sanitize

setup:
	scripts/setup

configure: setup
	cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/panlark

# The program, its data, help book, menu entry, icon and file types under PREFIX.
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

format-check: setup
	scripts/check-format

# core_tests also runs whole, as one process, in three shuffled orders side by side: no test may
# lean on what another left behind in the process. A failing order's output is shown.
SHUFFLE_SEEDS ?= 1 2 3

# Every test at once, the window tests among them: each window test starts an X server of its own,
# and only as many of them run at once as the machine has cores free (tests/build/WindowTestSlots.cmake).
test: build format-check
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)
	cd $(BUILD_DIR) && pids=; for seed in $(SHUFFLE_SEEDS); do \
	    (tests/core_tests --gtest_shuffle --gtest_random_seed=$$seed --gtest_brief=1 \
	        > core_tests.order-$$seed.log 2>&1 || { cat core_tests.order-$$seed.log; exit 1; }) & \
	    pids="$$pids $$!"; done; status=0; for pid in $$pids; do wait $$pid || status=1; done; \
	    tail -q -n 1 core_tests.order-*.log; exit $$status

# The program and every test built with the address and undefined-behaviour checks in a build tree
# of their own (build-sanitize), and every test run once under them: a finding fails its test.
SANITIZE_DIR ?= build-sanitize
sanitize: setup
	cmake -S . -B $(SANITIZE_DIR) -G Ninja -DPANLARK_SANITIZE=ON -DPANLARK_PCH=OFF -DPANLARK_UNITY=OFF $(CMAKE_FLAGS)
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && ctest --output-on-failure -j $(JOBS)

# Every recipe reader's fuzz target at once, 20 seconds each, in its own build tree (build-fuzz).
# Inputs of every length up to the largest from the start (-len_control=0), so that the line caps
# are reached in so short a run. Not part of `make test`: CI runs it after.
FUZZ_SECONDS ?= 20
fuzz-ci: setup
	scripts/fuzz --time $(FUZZ_SECONDS) --len-control 0

clean:
	rm -rf $(BUILD_DIR)
