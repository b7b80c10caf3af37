# The two everyday commands are `make run` and `make test`; each installs
# what is missing first. CMake does the building and CTest the testing (see
# CMakePresets.json); this file only strings the steps together.
JOBS ?= $(shell nproc)
MAKEFLAGS += --no-print-directory
# How long `make fuzz` runs each fuzzer, in seconds.
FUZZ_SECONDS ?= 60
# The Python helpers (scripts/python) for the scripts and checks; the test
# presets name them too. No bytecode is written into the source tree.
export PYTHONPATH := $(CURDIR)/scripts/python$(if $(PYTHONPATH),:$(PYTHONPATH))
export PYTHONDONTWRITEBYTECODE := 1
# The developers' build trees, each with its tests (a preset each).
TREES = default sanitize windows windows-x86 web

.PHONY: all deps deps-run deps-web build sanitize windows web package test run run-windows run-web fuzz \
        bench clean \
        $(TREES:%=tree-%) $(TREES:%=test-%) test-debian12 test-debian13

all: build

deps:
	@scripts/install-deps
# Only what building and showing the window takes.
deps-run:
	@scripts/install-deps run
# Only what building, serving and showing the web page takes.
deps-web:
	@scripts/install-deps web

# Each step's output goes to build-logs/NAME.log, which is shown only when
# the step fails. Steps that run side by side each say when they start,
# and every few seconds how far they have come (scripts/logged), so that
# none is silent and no step's output waits for another's to end.
# STEP: logged, saying $(1), into build-logs/$(2).log, for the command $(3).
STEP = scripts/logged --say "$(1)" build-logs/$(2).log sh -c '$(3)'

# Configures (quick when nothing changed) and builds one preset's tree.
$(TREES:%=tree-%): tree-%: deps
	@$(call STEP,building the $* tree,$*,cmake --preset $* && cmake --build --preset $* -j $(JOBS))

build: tree-default
sanitize: tree-sanitize
windows: tree-windows tree-windows-x86
web: tree-web

# The release artifacts, into dist/ (or DIST): the .deb, for Windows an MSI
# and a zip for x64 and for x86, and the web site's zip, with SHA256SUMS.
# Every time stamp inside them is the last commit's, so the same commit
# gives the same bytes wherever it is built. The trees are the release
# ones, built as a user or a distribution would (a warning there is no
# error), side by side, each with its output in build-logs/NAME.log. Like
# dpkg-buildpackage, it packages under umask 022, since CPack takes the
# modes of the folders and files it makes from the umask. The signing keys
# that the environment names are checked before anything is built, and
# dist/ changes only once everything is made (scripts/make-dist).
SOURCE_DATE_EPOCH ?= $(shell git log -1 --format=%ct 2>/dev/null || echo 0)
export SOURCE_DATE_EPOCH
DIST ?= dist
# Each release tree's workflow preset; the tree is build-NAME.
RELEASES = package windows-release windows-x86-release web-release
package: deps
	@scripts/check-signing-keys
	@echo "make package: building the release trees (build-logs/release-*.log)"
	@$(MAKE) -j $(words $(RELEASES)) $(RELEASES:%=release-%)
	@scripts/make-dist "$(DIST)" $(RELEASES:%=build-%/artifacts)
	@ls -l "$(DIST)"
.PHONY: $(RELEASES:%=release-%)
$(RELEASES:%=release-%): release-%:
	@$(call STEP,building the $* release,release-$*,umask 022; \
	  export CMAKE_BUILD_PARALLEL_LEVEL=$(JOBS); cmake --workflow --preset $*)

# Every tree's tests, trees side by side where the machine has the cores
# for it: one tree at a time for each three cores, up to all the trees
# (each tree's ctest output comes out whole once it is done, and until
# then a line every few seconds with its last test done). On two cores the
# trees take turns, so that the Wine tests' timing is not starved by the
# other trees. Under `make -jN test`, within those N jobs.
TREE_JOBS ?= $(shell n=$$(( $(JOBS) / 3 )); [ $$n -lt 1 ] && n=1; [ $$n -gt $(words $(TREES)) ] && n=$(words $(TREES)); echo $$n)
test:
	@case " $(MAKEFLAGS) " in \
	  *" -j"*) $(MAKE) $(TREES:%=test-%) ;; \
	  *) $(MAKE) -j $(TREE_JOBS) $(TREES:%=test-%) ;; \
	esac
# CTEST_FLAGS: more of ctest's options, as bench/make-test gives them.
$(TREES:%=test-%): test-%: tree-%
	@scripts/logged --say "testing the $* tree" --show build-logs/test-$*.log \
	  ctest --preset $* -j $(JOBS) $(CTEST_FLAGS)
# The release checks run the Windows build's test driver, which their
# fixture (release.driver) builds in the windows tree: that tree is built
# first, so that the fixture finds nothing to do while the tree's own tests
# run.
test-default: tree-windows

# `make test` as a new user runs it on a fresh Debian 12 or 13 machine: in a
# clean root that mmdebstrap makes and removes again (as root or through
# sudo). It tests the last commit, not uncommitted changes. The packages
# that make package left in dist/ (built on this machine) are then tried
# there too: installed, started and purged.
test-debian12:
	@scripts/test-clean-root bookworm $(wildcard dist/termwise_*.deb)
test-debian13:
	@scripts/test-clean-root trixie $(wildcard dist/termwise_*.deb)

# The program alone, in a tree of its own, built as a user's build is (no
# warning an error): no test is built, and no package installed that only
# the tests need. It says what it is doing, and shows the build's own
# progress, one count (ninja's) from the first step to the last; the whole
# output is in build-logs/run.log, shown when a step fails.
run: deps-run
	@scripts/logged --say "make run: configuring build-run/" build-logs/run-configure.log \
	  cmake --preset run
	@scripts/logged --progress --say "make run: building the program" build-logs/run.log \
	  cmake --build --preset run -j $(JOBS)
	@echo "make run: opening the window"
	@scripts/run build-run/termwise.png build-run/src/ui/qt/termwise

# Termwise.exe under Wine; the run tree gives the expected texts.
run-windows: windows
	@$(call STEP,building the expected texts,run,cmake --preset run && \
	  cmake --build --preset run -j $(JOBS) --target expected_json)
	@scripts/run build-windows/termwise.png \
	  --wine build-windows/wine-template build-run/tests/expected.json \
	  build-windows/src/ui/win32/Termwise.exe

# The web page, in a tree of its own as make run's: only what the page
# takes is installed, and the tree is a user's build. The site is served on
# 127.0.0.1 and opened in the browser; with no display, a screenshot of it
# instead.
run-web: deps-web
	@scripts/logged --say "make run-web: configuring build-run-web/" \
	  build-logs/run-web-configure.log cmake --preset run-web
	@scripts/logged --progress --say "make run-web: building the page" build-logs/run-web.log \
	  cmake --build --preset run-web -j $(JOBS)
	@echo "make run-web: serving the page"
	@scripts/run-web build-run-web/src/ui/web/site build-run-web/termwise-web.png

# Each fuzzer in turn for FUZZ_SECONDS (the sanitize tree lists them); what
# they find is kept under build-sanitize/fuzz/NAME/artifacts.
fuzz: sanitize
	@while read -r name seeds; do \
	  echo "$$name for $(FUZZ_SECONDS) s"; \
	  tests/fuzz/run-fuzzer build-sanitize/tests/fuzz/$$name "$$seeds" \
	    build-sanitize/fuzz/$$name --seconds $(FUZZ_SECONDS) \
	    2>build-sanitize/$$name.log || { tail -n 40 build-sanitize/$$name.log; exit 1; }; \
	  grep -E '^Done' build-sanitize/$$name.log; \
	done <build-sanitize/tests/fuzz/fuzzers.txt

# Startup time and memory beside bare windows, and the web page beside a
# bare page; prints figures, checks none.
bench: build windows web
	@scripts/with-xvfb bench/startup
	@bench/web

clean:
	rm -rf build build-* dist
