# Set-up, build and run. Every target first installs the Debian packages that are missing.
PACKAGES := cmake g++ make pkg-config libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev \
            nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev libopencv-dev libopencv-contrib-dev opencv-data libjpeg-dev
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD := build
TEST_BUILD := build/test

# Tools of `make package` / `make test-package`: icon rendering, the package's dependency list, the validators,
# and the fonts the installed game reads.
PACKAGE_TOOLS := librsvg2-bin dpkg-dev desktop-file-utils appstream lintian python3 fonts-noto-core fonts-comfortaa

# The browser build: emscripten, and SDL and its libraries built from Debian's sources into WEB_CACHE
# (outside the build tree, so a clean build or a second clone reuses them). Its test drives headless
# Chromium with puppeteer-core from npm (which downloads no browser).
WEB_CACHE ?= $(HOME)/.cache/doubletake-web
WEB_BUILD := build/web
WEB_TOOLS := emscripten dpkg-dev nlohmann-json3-dev
PUPPETEER := puppeteer-core@26.3.0
NODE_PATH_EMCC := /usr/share/nodejs

.PHONY: all deps configure run test bench bench-build smoke package test-package web test-web content clean format soak fuzz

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
	@[ -f $(BUILD)/CMakeCache.txt ] || cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDT_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr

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

# The benchmarks print each figure beside its anchor; the window measurement needs a virtual display.
bench: PACKAGES += xvfb xauth
bench: bench-build
	for b in build/bench/bench_*; do [ -x "$$b" ] && "$$b" --benchmark_counters_tabular=true; done
	xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/bench_startup --benchmark_filter=Window --benchmark_counters_tabular=true
	sh bench/window_idle.sh build/bench/doubletake build/bench/dt_empty_window

bench-build: deps
	@[ -f build/bench/CMakeCache.txt ] || cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DDT_BENCH=ON
	cmake --build build/bench -j$(JOBS)

# The release binary plays intro, a level, its win and back from a folder outside the repository.
smoke: all
	tests/smoke/run-smoke.sh $(BUILD)/doubletake --lone

# The Debian package from the release build: build/package/doubletake_VERSION_ARCH.deb.
package: deps configure
	@$(MAKE) --no-print-directory deps PACKAGES="$(PACKAGE_TOOLS)"
	cmake -S . -B $(BUILD) -DCMAKE_INSTALL_PREFIX=/usr -DDT_PACKAGE=ON
	cmake --build $(BUILD) -j$(JOBS)
	cd $(BUILD) && cpack -G DEB

# Validators and lintian on the package, then the package unpacked into a temporary root plays the smoke.
test-package: package
	dist/linux/check-package.sh $$(ls -t $(BUILD)/package/doubletake_*.deb | head -n1)

# The game in WebAssembly: build/web/index.html with doubletake.js, .wasm and .data (the assets).
web:
	@$(MAKE) --no-print-directory deps PACKAGES="$(WEB_TOOLS)"
	JOBS=$(JOBS) web/deps.sh $(WEB_CACHE)
	@[ -f $(WEB_BUILD)/CMakeCache.txt ] || NODE_PATH=$(NODE_PATH_EMCC) emcmake cmake -S . -B $(WEB_BUILD) \
	  -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH=$(WEB_CACHE)/prefix -DCMAKE_FIND_ROOT_PATH=$(WEB_CACHE)/prefix
	NODE_PATH=$(NODE_PATH_EMCC) cmake --build $(WEB_BUILD) -j$(JOBS) --target doubletake_web

# Serves build/web on 127.0.0.1 and plays it in headless Chromium through real clicks; screenshots in
# build/web-shots/.
test-web: web
	@$(MAKE) --no-print-directory deps PACKAGES="chromium-headless-shell"
	@command -v node >/dev/null || $(MAKE) --no-print-directory deps PACKAGES="nodejs npm"
	@[ -d $(WEB_CACHE)/node/node_modules/puppeteer-core ] || \
	  npm install --prefix $(WEB_CACHE)/node --no-audit --no-fund --silent $(PUPPETEER)
	NODE_PATH=$(WEB_CACHE)/node/node_modules node web/test-web.cjs $(WEB_BUILD) build/web-shots

-include levelmaker/content.mk

format:
	find engine game app tests bench levelmaker -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf $(BUILD)
