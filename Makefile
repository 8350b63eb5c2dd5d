BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run run-tuner test clean

all: build

deps:
	./scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/chanprog/P_T70K

run-tuner: build
	./$(BUILD)/tuner/P_T70K_Opt

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) $(CTEST_ARGS)

clean:
	rm -rf $(BUILD)
