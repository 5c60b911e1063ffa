# The two commands: `make run` and `make test`.
BUILD   ?= build
APP     := $(BUILD)/app
JOBS    ?= $(shell nproc)

.PHONY: run test deps build app bench clean

deps:
	@tools/install-deps

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

# Lays out the program folder; the delivered data files are made only when absent,
# so a shop's own data is never overwritten.
app: build
	@mkdir -p $(APP)
	@if [ ! -e $(APP)/data.mdb ] || [ ! -e $(APP)/l.mdb ]; then $(BUILD)/makedata $(APP); fi
	@if ls data/reports/*.rpt >/dev/null 2>&1; then cp data/reports/*.rpt $(APP)/; fi

run: app
	cd $(APP) && ./shop

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD)/bench/bench_*; do $$b; done

clean:
	rm -rf $(BUILD)/CMakeFiles $(BUILD)/CMakeCache.txt
