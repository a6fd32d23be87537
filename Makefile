# Set-up, build and run. Every target first installs the Debian packages that are missing.
PACKAGES := cmake g++ make pkg-config libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev \
            nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev libopencv-dev libjpeg-dev
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD := build
TEST_BUILD := build/test

.PHONY: all deps configure run test bench content clean format soak fuzz

all: deps configure
	cmake --build $(BUILD) -j$(JOBS)

deps:
	@missing=""; for p in $(PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  echo "installing:$$missing"; \
	  SUDO=""; [ "$$(id -u)" -ne 0 ] && SUDO=sudo; \
	  $$SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq --no-install-recommends $$missing; \
	fi

configure:
	@[ -f $(BUILD)/CMakeCache.txt ] || cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDT_TESTS=OFF

run: all
	./$(BUILD)/doubletake $(ARGS)

test: deps
	@[ -f $(TEST_BUILD)/CMakeCache.txt ] || cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DDT_SANITIZE=ON -DDT_TESTS=ON
	cmake --build $(TEST_BUILD) -j$(JOBS)
	ctest --test-dir $(TEST_BUILD) -j$(JOBS) --output-on-failure --timeout 600

# The reliability soak: the monkey for 100,000 events and 300 kills during progress writes.
# The test build (sanitizers, checks and asserts) optimised, so that 100,000 events take minutes.
soak: deps
	@[ -f build/soak/CMakeCache.txt ] || cmake -S . -B build/soak -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O2 -g" -DDT_SANITIZE=ON -DDT_TESTS=ON
	cmake --build build/soak -j$(JOBS) --target doubletake_test progress_kill_test
	tests/reliability/soak.sh build/soak $(or $(SOAK_EVENTS),100000) $(or $(SOAK_KILLS),300) $(or $(SOAK_JOBS),4) $(SOAK_MINUTES)

# libFuzzer targets built with Debian's clang (its runtime is in libclang-rt-14-dev), each run for
# FUZZ_SECONDS over its corpus in tests/fuzz/corpus.
FUZZ_PACKAGES := clang-14 libclang-rt-14-dev
fuzz: deps
	@missing=""; for p in $(FUZZ_PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  SUDO=""; [ "$$(id -u)" -ne 0 ] && SUDO=sudo; \
	  $$SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq --no-install-recommends $$missing; \
	fi
	@[ -f build/fuzz/CMakeCache.txt ] || cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g" -DDT_FUZZ=ON \
	  -DCMAKE_CXX_COMPILER=clang++-14 "-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined" \
	  "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined"
	cmake --build build/fuzz -j$(JOBS) --target fuzz_targets
	tests/fuzz/run.sh build/fuzz $(or $(FUZZ_SECONDS),60)

bench: deps
	@[ -f build/bench/CMakeCache.txt ] || cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DDT_BENCH=ON
	cmake --build build/bench -j$(JOBS)
	for b in build/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

-include levelmaker/content.mk

format:
	find engine game app tests bench levelmaker -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf $(BUILD)
