# The two everyday commands are `make run` and `make test`; each installs
# what is missing first. CMake does the building; this file only strings
# the steps together.
JOBS ?= $(shell nproc)

.PHONY: all deps build test clean

all: build

deps:
	@scripts/install-deps

build/CMakeCache.txt:
	cmake --preset default

build: deps build/CMakeCache.txt
	cmake --build --preset default -j $(JOBS)

test: build
	ctest --preset default -j $(JOBS)

clean:
	rm -rf build build-*
