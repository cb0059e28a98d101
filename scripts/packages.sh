# Debian packages the project needs, by purpose; sourced by ./run and ./test.
# The window's catalogs: Qt's Linguist tools to build them, Qt's own catalogs for its
# dialogs (qt6-translations-l10n, also what the Debian package recommends). The
# core's catalogs: gettext's tools to update and check them.
BUILD_PACKAGES=(cmake make ninja-build g++ pkg-config libgtest-dev libgmock-dev librandom123-dev qt6-base-dev libgl-dev
    librsvg2-bin libbenchmark-dev libgif-dev qt6-tools-dev qt6-l10n-tools
    qt6-translations-l10n libeigen3-dev gettext)
TEST_PACKAGES=(xvfb xdotool imagemagick x11-utils xauth python3)
PACKAGING_PACKAGES=(desktop-file-utils appstream dpkg-dev man-db binutils)
CROSS_PACKAGES=(g++-aarch64-linux-gnu qemu-user-static)
FUZZ_PACKAGES=(clang-14 libfuzzer-14-dev)
# The web edition: the core for wasm32-wasi, node for the build and the tests (npm
# comes with it; the npm packages from package-lock.json), Chromium to run them.
WEB_PACKAGES=(clang-14 lld-14 wasi-libc libc++-14-dev-wasm32 libc++abi-14-dev-wasm32
    libclang-rt-14-dev-wasm32 libeigen3-dev librandom123-dev make nodejs python3 chromium)
