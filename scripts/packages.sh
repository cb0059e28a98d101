# Debian packages the project needs, by purpose; sourced by ./run and ./test.
BUILD_PACKAGES=(cmake make g++ pkg-config libgtest-dev libgmock-dev qt6-base-dev libgl-dev)
TEST_PACKAGES=(xvfb xdotool imagemagick x11-utils xauth)
