# make run   installs missing packages, builds, runs the demo game
# make test  installs missing packages, builds, runs every test (plain and sanitizer builds)
# make fuzz  builds the fuzz targets with clang and runs each for FUZZ_SECONDS (FUZZ_JOBS at once)
# make soak  runs a busy scene for 100,000 frames and checks memory and descriptors stay flat
# make reference  regenerates the function reference and the IDE's word lists
# make install PREFIX=dir   installs the stripped programs, documents, examples, man pages, desktop entry
# make package              builds the Debian packages vexo and vexo-ide in $(BUILD)/packages/
# make test-package         builds them, unpacks them into a scratch root and runs them from there;
#                           as root with mmdebstrap, also installs vexo with apt in a clean Debian 12 root
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
JOBS       := $(shell nproc)
PREFIX     ?= /usr/local
export SDL_AUDIODRIVER ?= dummy

.PHONY: all deps build run test test-plain test-asan bench fuzz soak install package test-package clean reference

all: build

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=$(PREFIX) >/dev/null
	cmake --build $(BUILD) -j$(JOBS)

run: build
	$(BUILD)/bin/vexo examples/demo.lua

test: test-plain test-asan

test-plain: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

# The sanitizer build covers the runtime and its tools; the IDE is left to the plain build.
# Leak detection is on; tests/lsan.supp names the libraries' own allocations they never free.
test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVEXO_SANITIZE=ON -DVEXO_BUILD_IDE=OFF >/dev/null
	cmake --build $(ASAN_BUILD) -j$(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
		ctest --output-on-failure -j$(JOBS)

bench: build
	cmake --build $(BUILD) -j$(JOBS) --target bench_all
	$(BUILD)/bench/run-benchmarks

# The fuzz build has only the runtime's libraries and the fuzz targets.
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXO_FUZZ=ON >/dev/null
	cmake --build $(FUZZ_BUILD) -j$(JOBS) --target fuzz_all
	tests/fuzz/run-fuzzers $(FUZZ_BUILD)

soak: build
	tests/soak/run-soak $(BUILD)/bin/vexo

# Regenerates docs/reference.md, ide/keywords.txt and ide/resources/functions.json
# from runtime/vexo/descriptions.tsv (the build checks them; a test compares).
reference: build
	cmake --build $(BUILD) --target update-reference

install: build
	cmake --install $(BUILD) --strip --prefix $(PREFIX)

package: build
	rm -rf $(BUILD)/packages
	cd $(BUILD) && cpack -G DEB

test-package: package
	tests/package/test-package $(BUILD)/packages $(BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
