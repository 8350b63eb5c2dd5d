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

# Every test twice: in the C locale and on a Russian desktop's locale, where the users are.
TEST_LOCALES ?= C ru_RU.UTF-8

test: build
	@set -e; for locale in $(TEST_LOCALES); do \
	  echo "== tests under the locale $$locale"; \
	  (cd $(BUILD) && $(CURDIR)/scripts/with-locale $$locale ctest --output-on-failure -j $(JOBS) $(CTEST_ARGS)); \
	done

clean:
	rm -rf $(BUILD)
