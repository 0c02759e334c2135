JOBS ?= $(shell nproc)

.PHONY: setup build run test bench build-sanitize test-sanitize clean

setup:
	bash scripts/setup

build: setup
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build build -j $(JOBS)

# Opens the window (arguments through ARGS). Without a display the same arguments run headless: with
# nothing else to do, one picture goes into build/ (an --out in ARGS wins, the first one being read).
run: build
	@if [ -n "$${DISPLAY+set}$${WAYLAND_DISPLAY+set}" ]; then \
	  build/desktop/kolvane $(ARGS); \
	else \
	  build/desktop/kolvane --headless $(ARGS) --out build; \
	fi

test: build
	cd build && ctest --output-on-failure -j $(JOBS)

# Every benchmark of bench/ at full length, on the Release build.
bench: build
	set -e; for b in build/bench/*_bench; do echo "== $$b"; $$b; done

build-sanitize: setup
	cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKOLVANE_SANITIZE=ON
	cmake --build build-sanitize -j $(JOBS)

test-sanitize: build-sanitize
	cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf build build-sanitize
