# The whole set-up on a fresh machine: every target installs what is missing first.
PRESET ?= release
JOBS ?= $(shell nproc)

PREFIX ?= /usr/local

.PHONY: deps configure build play test test-asan test-tsan bench format clean asset-sheet install package goldens

deps:
	@scripts/install-deps

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET) -j $(JOBS)

play:
	@$(MAKE) --no-print-directory build PRESET=release
	./build/release/frostaville

test:
	@$(MAKE) --no-print-directory build PRESET=release
	ctest --preset release

test-asan:
	@$(MAKE) --no-print-directory build PRESET=asan
	ctest --preset asan

# Only the threaded parts (network worker, capture encoder) need ThreadSanitizer.
test-tsan: deps
	@cmake --preset tsan >/dev/null
	@cmake --build --preset tsan -j $(JOBS) --target engine_net_tests engine_render_tests
	ctest --preset tsan

# Installs the game under PREFIX (DESTDIR, when set, stages it in a folder instead).
install:
	@$(MAKE) --no-print-directory build PRESET=release
	cmake --install build/release --prefix $(PREFIX)

# A Debian package (the game in /usr/games, as Debian keeps games), in build/package.
package:
	@$(MAKE) --no-print-directory build PRESET=package
	cd build/package && cpack -G DEB

bench:
	@$(MAKE) --no-print-directory build PRESET=release
	@for b in build/release/bench/bench_*; do echo "== $$b"; $$b; done

# After an intended change of what a scene shows: rewrites the golden pictures that changed
# (tests/goldens), removes those no longer taken, and writes a contact sheet of them to review
# before committing them.
goldens:
	@$(MAKE) --no-print-directory build PRESET=release
	@FROSTA_REFRESH_GOLDENS=1 build/release/tests/e2e/e2e_tests \
		--gtest_filter='GoldenPictures.*' --gtest_brief=1

# One PNG with every picture of the generated asset pack and its name.
asset-sheet: configure
	@cmake --build --preset $(PRESET) --target frostaville_assets
	@build/$(PRESET)/tools/frosta_assetgen --contact-sheet build/$(PRESET)/asset-sheet.png \
		--manifest assets/manifest --pack build/$(PRESET)/assets

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build

# Serves the promotion fixtures on loopback; play against it with the URL it prints:
#   ./build/release/frostaville --promo-server URL
.PHONY: promo-server
promo-server:
	@$(MAKE) --no-print-directory build PRESET=release
	./build/release/promo_server
