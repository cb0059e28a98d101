# Debian packages the project needs, by purpose; sourced by ./run and ./test.
BUILD_PACKAGES=(cmake make g++ pkg-config libgtest-dev libgmock-dev qt6-base-dev libgl-dev
    librsvg2-bin libbenchmark-dev libgif-dev)
TEST_PACKAGES=(xvfb xdotool imagemagick x11-utils xauth python3)
PACKAGING_PACKAGES=(desktop-file-utils appstream dpkg-dev man-db binutils)
CROSS_PACKAGES=(g++-aarch64-linux-gnu qemu-user-static)
FUZZ_PACKAGES=(clang-14 libfuzzer-14-dev)
