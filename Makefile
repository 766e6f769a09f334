# Thin wrapper over CMake. `make run` starts the program; `make test` builds and runs every test.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all build run test bench sanitize deps clean

all: build

deps:
	@./.ci/install-deps

$(BUILD)/CMakeCache.txt:
	@./.ci/install-deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release

build: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/suplprog

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

sanitize:
	@./.ci/install-deps
	cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSUPLPROG_SANITIZE=ON
	cmake --build build-asan -j $(JOBS)
	cd build-asan && ctest --output-on-failure -j $(JOBS) -E '^e2e_'

bench:
	@./.ci/install-deps
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DSUPLPROG_BENCH=ON -DSUPLPROG_TESTS=OFF
	cmake --build build-bench -j $(JOBS)
	./build-bench/suplprog_bench
	bash bench/idle_cpu.sh ./build-bench/suplprog

clean:
	rm -rf $(BUILD) build-asan build-bench
