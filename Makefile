# The front door: `make` builds everything into build/dist, `make test` runs every test,
# `make demo` builds the example setup and runs it under Wine.
BUILD   ?= build
NATIVE  := $(BUILD)/native
WINDOWS := $(BUILD)/windows
DIST    := $(BUILD)/dist
ASAN    := $(BUILD)/asan
FUZZ    := $(BUILD)/fuzz
JOBS    ?= $(shell nproc)
# Every build folder has its own Wine prefix, so that builds side by side never share one.
export WINEPREFIX := $(CURDIR)/$(BUILD)/wineprefix

.PHONY: all deps configure build test test-asan demo bench bench-peer clean fuzz

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(WINDOWS) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-i686.cmake >/dev/null
	@cmake -S . -B $(NATIVE) -DKORRIVANT_WINDOWS_BUILD=$(CURDIR)/$(WINDOWS) >/dev/null

build: configure
	@cmake --build $(WINDOWS) -j $(JOBS) -- --no-print-directory
	@cmake --build $(NATIVE) -j $(JOBS) -- --no-print-directory
	@mkdir -p $(DIST)
	@cp $(WINDOWS)/src/korrivant-setup.exe $(WINDOWS)/src/korrivant-uninstall.exe $(WINDOWS)/tools/pack/korrivant-pack.exe $(NATIVE)/tools/pack/korrivant-pack $(DIST)/
	@echo "korrivant-setup.exe: $$(stat -c %s $(DIST)/korrivant-setup.exe) bytes"
	@echo "korrivant-uninstall.exe: $$(stat -c %s $(DIST)/korrivant-uninstall.exe) bytes"

test: build
	@bash scripts/wine-run.sh cmd /c exit >/dev/null 2>&1 || true
	@cd $(NATIVE) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory test-asan
	@cd $(WINDOWS) && ctest --output-on-failure

# The native tests once more under AddressSanitizer and UndefinedBehaviorSanitizer (part of test).
test-asan:
	@cmake -S . -B $(ASAN) -DKORRIVANT_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN) -j $(JOBS) --target native_tests -- --no-print-directory
	@cd $(ASAN) && ctest --output-on-failure -j $(JOBS)

# The fuzz targets (clang, libFuzzer). Run one with a scratch corpus first and the kept corpus
# second, e.g. build/fuzz/tests/fuzz/block_fuzz build/fuzz/corpus tests/fuzz/corpus/block
fuzz:
	@cmake -S . -B $(FUZZ) -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DKORRIVANT_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ) -j $(JOBS) --target fuzzers -- --no-print-directory
	@mkdir -p $(FUZZ)/corpus

demo: build
	@bash scripts/demo.sh

# The codec benchmark (one core): ours beside zlib and xz. FILES=... to measure other files.
bench: build
	@$(NATIVE)/bench/codec_bench $(FILES)

# Our setup beside the peer installer packaged in Debian, installing the benchmark's files under
# Wine: sizes and best install times. Installs the peer's builder when it is missing.
bench-peer: build
	@bash scripts/bench-peer.sh

clean:
	rm -rf $(BUILD)
