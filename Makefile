# Thin wrapper over CMake. `make run` builds and starts the program (ARGS="..." are its options);
# `make test` builds and runs every test. The project's own checks (test, sanitize, bench, format-check) treat warnings as
# errors; `make run` builds the program alone, without the tests, GoogleTest or -Werror.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# The tests mostly wait (for a terminal, a pipe or a time-out), so more of them run at once than
# there are cores; a test that hangs fails after TEST_TIMEOUT seconds.
TEST_JOBS ?= 8
TEST_TIMEOUT ?= 60
CTEST = ctest --output-on-failure -j $(TEST_JOBS) --timeout $(TEST_TIMEOUT)
CONFIGURE = cmake -S . -G Ninja
CLANG_FORMAT ?= clang-format

.PHONY: all build program run install uninstall test bench sanitize harness fuzz format-check format deps clean

all: build

deps:
	@./.ci/install-deps

# The program and every test, as `make test` builds them.
build:
	@./.ci/install-deps
	@echo "configuring $(BUILD) (Release, the tests, warnings as errors)"
	@$(CONFIGURE) -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DSUPLPROG_TESTS=ON -DSUPLPROG_WERROR=ON
	@cmake --build $(BUILD) -j $(JOBS)

# The program alone, as `make run` and `make install` build it.
program:
	@./.ci/install-deps program
	$(CONFIGURE) -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DSUPLPROG_WERROR=OFF
	cmake --build $(BUILD) -j $(JOBS) --target suplprog

run: program
	./$(BUILD)/suplprog $(ARGS)

# The program, its manual page, its bash completion and the README under PREFIX (inside DESTDIR
# when given); `make uninstall` removes what the last install put there.
PREFIX ?= /usr/local
install: program
	DESTDIR=$(DESTDIR) cmake --install $(BUILD) --prefix $(PREFIX)

uninstall:
	sed "s|^|$(DESTDIR)|" $(BUILD)/install_manifest.txt | xargs rm -f

# Its lines fit an 80-column terminal (see .ci/fit-80-columns.awk); the status is ctest's.
test: build
	@cd $(BUILD) && bash -o pipefail -c '$(CTEST) | awk -f $(CURDIR)/.ci/fit-80-columns.awk'


sanitize:
	@./.ci/install-deps
	$(CONFIGURE) -B build-asan -DCMAKE_BUILD_TYPE=Debug -DSUPLPROG_SANITIZE=ON -DSUPLPROG_TESTS=ON \
	  -DSUPLPROG_WERROR=ON
	cmake --build build-asan -j $(JOBS)
	cd build-asan && $(CTEST) -E '^e2e_'

bench:
	@./.ci/install-deps
	$(CONFIGURE) -B build-bench -DCMAKE_BUILD_TYPE=Release -DSUPLPROG_BENCH=ON -DSUPLPROG_TESTS=OFF \
	  -DSUPLPROG_WERROR=ON
	cmake --build build-bench -j $(JOBS)
	./build-bench/suplprog_bench
	bash bench/idle_cpu.sh ./build-bench/suplprog
	$(MAKE) fuzz FUZZ_SECONDS=10

# The reliability harnesses under AddressSanitizer and UBSan (random keys, kill points, a failing
# printer at every byte of a report, injected faults, a lost terminal); sizes and seeds from the
# environment, see tests/harness/.
# Their files live in HARNESS_TMPDIR (a RAM disk by default, so that every fsync is cheap).
HARNESS_TMPDIR ?= $(shell [ -d /dev/shm ] && echo /dev/shm || echo /tmp)
harness:
	@./.ci/install-deps
	$(CONFIGURE) -B build-harness -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSUPLPROG_SANITIZE=ON -DSUPLPROG_HARNESS=ON \
	  -DSUPLPROG_TESTS=OFF -DSUPLPROG_WERROR=ON
	cmake --build build-harness -j $(JOBS) --target suplprog_harness
	TMPDIR=$(HARNESS_TMPDIR) ./build-harness/suplprog_harness

# Each libFuzzer target for FUZZ_SECONDS (default 60) of one core, its corpus kept in build-fuzz.
FUZZ_SECONDS ?= 60
fuzz:
	@./.ci/install-deps fuzz
	bash tests/fuzz/run.sh $(FUZZ_SECONDS)

# Fails, naming every source file whose layout differs from .clang-format; `make format` rewrites them.
format-check:
	@./.ci/install-deps format
	@CLANG_FORMAT=$(CLANG_FORMAT) ./.ci/format-check

format:
	@./.ci/install-deps format
	@CLANG_FORMAT=$(CLANG_FORMAT) ./.ci/format-check --fix

clean:
	rm -rf $(BUILD) build-asan build-bench build-harness build-fuzz
