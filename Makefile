# Front door: every target installs what it needs first, so each works on a
# fresh Debian machine.
#   make run FILE=examples/demo.vrn   run a script with vorn.exe under Wine
#   make test                         build and run every test
BUILD := build
HOST := $(BUILD)/host
WIN := $(BUILD)/win
SAN := $(BUILD)/sanitize
FUZZ := $(BUILD)/fuzz
TSAN := $(BUILD)/tsan
FILE ?= examples/demo.vrn

.PHONY: all deps build build-host build-win test test-sanitize test-tsan run dist fuzz bench clean
all: build

deps:
	@tests/harness/install-deps

build-host: deps
	@cmake -S . -B $(HOST) -G Ninja >/dev/null
	@cmake --build $(HOST)

build-win: deps
	@cmake -S . -B $(WIN) -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake >/dev/null
	@cmake --build $(WIN)

build: build-host build-win

test: build
	@tests/harness/run-all

# Host unit tests once more under AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: deps
	@cmake -S . -B $(SAN) -G Ninja -DVORN_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
	@cmake --build $(SAN)
	@cd $(SAN) && ctest --output-on-failure

# The script threads under ThreadSanitizer: their unit tests and their
# script tests through a vorn-cli built with it.
test-tsan: deps
	@tests/harness/run-tsan

fuzz: deps
	@cmake -S . -B $(FUZZ) -G Ninja -DVORN_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang >/dev/null
	@cmake --build $(FUZZ)

# Only what running needs (vorn.exe and FenwaAddon.dll); the compiler's
# output goes to a log that is shown when the build fails.
run: deps
	@mkdir -p $(BUILD); echo "building vorn.exe (log: $(BUILD)/run-build.log)"
	@{ cmake -S . -B $(WIN) -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake \
	   && cmake --build $(WIN) --target vorn fenwa_addon window_text dialog_closer; } >$(BUILD)/run-build.log 2>&1 \
	  || { tail -40 $(BUILD)/run-build.log; exit 1; }
	@tests/harness/run-script "$(FILE)"

# The package for Windows users: build/dist/vorn-VERSION.zip.
dist: deps
	@packaging/make-dist

# BENCH_ARGS=--quick for a smoke test; see bench/README.md.
bench: build
	@bench/run $(BENCH_ARGS)

clean:
	rm -rf $(BUILD)
