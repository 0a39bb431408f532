# The whole set-up on a fresh machine: every target installs what is missing first.
PRESET ?= release
JOBS ?= $(shell nproc)

PREFIX ?= /usr/local
# What the game needs to run and be installed; the tests and benchmarks are not among them.
GAME_TARGETS = frostaville frostaville_icons frostaville_packaging_docs
# Every file an install put in place, kept with the install so that it can be undone.
INSTALL_MANIFEST = share/doc/frostaville/install_manifest.txt

.PHONY: deps configure build play test test-asan test-tsan bench format clean asset-sheet install uninstall package \
	goldens web play-web test-web

deps:
	@scripts/install-deps

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET) -j $(JOBS)

play:
	@$(MAKE) --no-print-directory configure PRESET=release
	@cmake --build --preset release -j $(JOBS) --target frostaville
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

# Installs the game, stripped, under PREFIX (DESTDIR, when set, stages it in a folder
# instead), with the list of what it installed in PREFIX/$(INSTALL_MANIFEST).
install:
	@$(MAKE) --no-print-directory configure PRESET=release
	@cmake --build --preset release -j $(JOBS) --target $(GAME_TARGETS)
	cmake --install build/release --prefix $(PREFIX) --strip
	@cp build/release/install_manifest.txt "$(DESTDIR)$(PREFIX)/$(INSTALL_MANIFEST)"
	@printf '\n%s\n' "$(DESTDIR)$(PREFIX)/$(INSTALL_MANIFEST)" >> "$(DESTDIR)$(PREFIX)/$(INSTALL_MANIFEST)"

# Removes every file `make install PREFIX=...` put there (the same PREFIX), and the folders
# of the asset pack. The settings, downloads and photos of the users stay.
uninstall:
	@manifest="$(PREFIX)/$(INSTALL_MANIFEST)"; \
	if [ ! -f "$$manifest" ]; then \
		echo "uninstall: no $$manifest, so nothing of make install under $(PREFIX)" >&2; exit 1; \
	fi; \
	pack=$$(grep -m1 '/share/frostaville/splashLandQuillorb.csb$$' "$$manifest" | xargs -r dirname); \
	xargs -d '\n' rm -f -- < "$$manifest"; \
	if [ -n "$$pack" ] && [ -d "$$pack" ]; then find "$$pack" -depth -type d -empty -delete; fi; \
	rmdir --ignore-fail-on-non-empty "$(PREFIX)/share/doc/frostaville"; \
	echo "uninstall: removed what make install put under $(PREFIX)"

# A Debian package (the game in /usr/games, as Debian keeps games), in build/package.
package:
	@$(MAKE) --no-print-directory build PRESET=package
	cd build/package && cpack -G DEB

# The browser site in build/web/ (emscripten and the web libraries are installed and built
# when missing, kept in ~/.cache/frostaville-web).
web:
	@JOBS=$(JOBS) scripts/web/build

play-web: web
	@scripts/web/serve

test-web: web
	@scripts/web/test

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

# The AppStream screenshots, made by the game itself, headless and offline.
.PHONY: screenshots
screenshots:
	@$(MAKE) --no-print-directory configure PRESET=release
	@cmake --build --preset release -j $(JOBS) --target frostaville
	@rm -rf build/release/screenshots && mkdir -p build/release/screenshots
	@cd build/release/screenshots && ../frostaville --headless --offline --data-dir data \
		--script ../../../packaging/screenshots.script && rm -rf data
	@ls build/release/screenshots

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
