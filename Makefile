# The two everyday commands are `make run` and `make test`; each installs
# what is missing first. CMake does the building; this file only strings
# the steps together.
JOBS ?= $(shell nproc)

.PHONY: all deps build windows sanitize test run run-windows bench clean

all: build

deps:
	@scripts/install-deps

# Configuring again is quick and picks up any change to the presets.
CONFIGURE = cmake --preset $(1) >/dev/null

# Linux: the Qt front end, the core and its tests.
build: deps
	$(call CONFIGURE,default)
	cmake --build --preset default -j $(JOBS)

# Windows: Termwise.exe and its tests, cross-built with mingw-w64.
windows: deps
	$(call CONFIGURE,windows)
	cmake --build --preset windows -j $(JOBS)

# The core and its tests under AddressSanitizer and UBSan.
sanitize: deps
	$(call CONFIGURE,sanitize)
	cmake --build --preset sanitize -j $(JOBS)

test: build windows sanitize
	ctest --preset sanitize -j $(JOBS)
	ctest --preset default -j $(JOBS)

run: build
	@scripts/run-linux build/src/ui/qt/termwise build/termwise.png

run-windows: windows
	@scripts/run-windows build-windows

# Startup time and memory beside bare windows; prints figures, checks none.
bench: build windows
	@scripts/with-xvfb bench/startup

clean:
	rm -rf build build-*
