# The two everyday commands are `make run` and `make test`; each installs
# what is missing first. CMake does the building; this file only strings
# the steps together.
JOBS ?= $(shell nproc)
MAKEFLAGS += --no-print-directory
# How long `make fuzz` runs each fuzzer, in seconds.
FUZZ_SECONDS ?= 60
FUZZERS = text_to_int32:text rule:rule sum_to_last_item:sum_to_last_item \
          sum_of_first_items:sum_of_first_items

.PHONY: all deps build windows sanitize package test run run-windows fuzz bench clean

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

# The release artifacts, into dist/: the .deb, the MSI and the zip. Every
# time stamp inside them is the last commit's, so the same commit gives the
# same bytes wherever it is built.
SOURCE_DATE_EPOCH ?= $(shell git log -1 --format=%ct 2>/dev/null || echo 0)
export SOURCE_DATE_EPOCH
# Debian's hardening flags (PIE, RELRO and BIND_NOW, fortify, stack
# protector), as dpkg-buildflags gives them; it maps this folder to ".".
BUILDFLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
package: deps
	cmake --preset package -DCMAKE_CXX_FLAGS="$$($(BUILDFLAGS) CPPFLAGS) $$($(BUILDFLAGS) CXXFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$($(BUILDFLAGS) LDFLAGS)" >/dev/null
	cmake --build --preset package -j $(JOBS)
	$(call CONFIGURE,windows)
	cmake --build --preset windows --target Termwise -j $(JOBS)
	scripts/make-deb build-package dist
	scripts/make-windows-release build-windows dist
	@ls -l dist

test: build windows sanitize package
	ctest --preset sanitize -j $(JOBS)
	ctest --preset default -j $(JOBS)

run: build
	@scripts/run-linux build/src/ui/qt/termwise build/termwise.png

run-windows: windows
	@scripts/run-windows build-windows

# Each fuzzer in turn for FUZZ_SECONDS; what they find is kept under
# build-sanitize/fuzz/NAME/artifacts.
fuzz: sanitize
	@for pair in $(FUZZERS); do \
	  name=$${pair%%:*}; seeds=$${pair#*:}; \
	  echo "fuzz_$$name for $(FUZZ_SECONDS) s"; \
	  tests/fuzz/run-fuzzer build-sanitize/tests/fuzz/fuzz_$$name \
	    tests/fuzz/corpus/$$seeds build-sanitize/fuzz/$$name $(FUZZ_SECONDS) \
	    2>build-sanitize/fuzz-$$name.log || { tail -n 40 build-sanitize/fuzz-$$name.log; exit 1; }; \
	  grep -E '^Done' build-sanitize/fuzz-$$name.log; \
	done

# Startup time and memory beside bare windows; prints figures, checks none.
bench: build windows
	@scripts/with-xvfb bench/startup

clean:
	rm -rf build build-* dist
