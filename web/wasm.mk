# The core compiled for wasm32-wasi with Debian's clang; run by scripts/build-web
# from the repository's root as: make -f web/wasm.mk OUT=build-web
CXX := clang++-14
# Through ccache where there is one: it only saves time.
CCACHE ?= $(shell command -v ccache)
OUT ?= build-web
# The same compile rules as the native build where frames depend on them: no fused
# multiply-adds. No exceptions: nothing in the core throws.
CXXFLAGS := --target=wasm32-wasi -std=c++20 -O2 -msimd128 -ffp-contract=off -fno-exceptions \
	-ffunction-sections -fdata-sections -Wall -Wextra -Wpedantic -I. -MMD -MP
# A reactor: no main, _initialize runs the constructors; only what the C interface
# reaches is kept.
LDFLAGS := --target=wasm32-wasi -mexec-model=reactor -Wl,--gc-sections -Wl,--strip-all

SOURCES := $(wildcard sensor/*.cpp raster/*.cpp) web/core/ombrix_web.cpp
OBJECTS := $(patsubst %.cpp,$(OUT)/obj/%.o,$(SOURCES))

$(OUT)/ombrix.wasm: $(OBJECTS)
	$(CXX) $(LDFLAGS) $^ -o $@

$(OUT)/obj/%.o: %.cpp
	@mkdir -p $(dir $@)
	$(CCACHE) $(CXX) $(CXXFLAGS) -c $< -o $@

-include $(OBJECTS:.o=.d)
