# The two commands: `make run` and `make test`.
BUILD   ?= build
APP     := $(BUILD)/app
JOBS    ?= $(shell nproc)

.PHONY: run test deps configure program build app bench clean

deps:
	@tools/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

# What the program folder needs and nothing more: the program and the data-file maker. Quiet:
# the compiler's lines go to $(BUILD)/build.log, which is shown only when the build fails.
program: configure
	@echo "Building the program (the details go to $(BUILD)/build.log) ..."
	@cmake --build $(BUILD) -j $(JOBS) --target shop makedata >$(BUILD)/build.log 2>&1 || { cat $(BUILD)/build.log; exit 1; }

# Everything: the program, every test and every benchmark.
build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Lays out the program folder; the delivered data files are made only when absent,
# so a shop's own data is never overwritten.
app: program
	@mkdir -p $(APP)
	@if [ ! -e $(APP)/data.mdb ] || [ ! -e $(APP)/l.mdb ]; then $(BUILD)/makedata $(APP) >/dev/null; fi
	@if ls data/reports/*.rpt >/dev/null 2>&1; then cp data/reports/*.rpt $(APP)/; fi

run: app
	@cd $(APP) && ./shop

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Every benchmark on a Release build, then the one table of their figures and goals
# (bench/table.txt). BENCH_ARGS go to every benchmark, e.g. BENCH_ARGS=--benchmark_repetitions=3.
BENCH_BUILD ?= build-rel
BENCH_OUT   ?= $(BENCH_BUILD)/bench-results
bench: deps
	@cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS)
	@rm -rf $(BENCH_OUT) && mkdir -p $(BENCH_OUT)
	@for b in $(BENCH_BUILD)/bench/bench_*; do \
	  if [ -f "$$b" ] && [ -x "$$b" ]; then \
	    echo "== $$(basename $$b)"; \
	    QT_QPA_PLATFORM=offscreen $$b $(BENCH_ARGS) --benchmark_out=$(BENCH_OUT)/$$(basename $$b).json --benchmark_out_format=json || exit 1; \
	  fi; \
	done
	@echo
	@$(BENCH_BUILD)/benchtable bench/table.txt $(BENCH_OUT)/*.json

clean:
	rm -rf $(BUILD)/CMakeFiles $(BUILD)/CMakeCache.txt
