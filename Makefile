# make demo   set up, build, and read the bundled sample page
# make test   set up, build, and run the whole test suite under CTest
# make build  build bin/folioscan (after installing what is missing)
# make bench  time folioscan against the plain tesseract command

BUILD_DIR ?= build
JOBS ?= 2

.PHONY: deps build demo test bench clean

deps:
	@scripts/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS)

demo: build
	bin/folioscan samples/sample_page.png

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure --no-label-summary -j $(JOBS)

bench: build
	scripts/bench.sh

clean:
	rm -rf $(BUILD_DIR) bin
