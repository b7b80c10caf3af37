# The two everyday commands are `make run` and `make test`; each installs
# what is missing first. CMake does the building; this file only strings
# the steps together.
JOBS ?= $(shell nproc)

.PHONY: all deps build test run bench clean

all: build

deps:
	@scripts/install-deps

build/CMakeCache.txt:
	cmake --preset default

build: deps build/CMakeCache.txt
	cmake --build --preset default -j $(JOBS)

test: build
	ctest --preset default -j $(JOBS)

run: build
	@scripts/run-linux build/src/ui/qt/termwise build/termwise.png

# Startup time and memory beside bare windows; prints figures, checks none.
bench: build
	@scripts/with-xvfb bench/startup

clean:
	rm -rf build build-*
