# Debian packages the project needs, by purpose; sourced by ./run and ./test.
BUILD_PACKAGES=(cmake make g++ pkg-config libgtest-dev libgmock-dev qt6-base-dev libgl-dev)
TEST_PACKAGES=(xvfb xdotool imagemagick x11-utils xauth)
PACKAGING_PACKAGES=(librsvg2-bin desktop-file-utils appstream dpkg-dev man-db binutils python3)
