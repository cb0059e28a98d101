# The core compiled for wasm32-wasi with Debian's clang; run by scripts/build-web
# from the repository's root as: make -f web/wasm.mk OUT=build-web
CXX := clang++-14
# Through ccache where there is one: it only saves time.
CCACHE ?= $(shell command -v ccache)
OUT ?= build-web
# The same compile rules as the native build where frames depend on them: no fused
# multiply-adds. No exceptions: nothing in the core throws.
# Eigen (Debian's libeigen3-dev, headers only) for the calibration's decomposition.
CXXFLAGS := --target=wasm32-wasi -std=c++20 -O2 -msimd128 -ffp-contract=off -fno-exceptions \
	-ffunction-sections -fdata-sections -Wall -Wextra -Wpedantic -I. -isystem /usr/include/eigen3 \
	-isystem $(OUT)/include \
	-MMD -MP
# A reactor: no main, _initialize runs the constructors; only what the C interface
# reaches is kept.
LDFLAGS := --target=wasm32-wasi -mexec-model=reactor -Wl,--gc-sections -Wl,--strip-all

SOURCES := $(wildcard sensor/*.cpp raster/*.cpp) web/core/ombrix_web.cpp
# The core's catalogs, built in as a source made from them, as the native build
# makes it (sensor/embed_catalogs.cmake); the list's own file remakes it when a
# catalog comes or goes.
CATALOGS := $(wildcard sensor/translations/*.po)
CATALOG_SOURCE := $(OUT)/gen/sensor/embedded_catalogs.cpp
OBJECTS := $(patsubst %.cpp,$(OUT)/obj/%.o,$(SOURCES)) $(OUT)/obj/gen/sensor/embedded_catalogs.o

$(OUT)/ombrix.wasm: $(OBJECTS)
	$(CXX) $(LDFLAGS) $^ -o $@

# Random123 (header-only) from the host's headers, alone: the rest of /usr/include is
# the host C library's, which must not stand in for the WASI one.
$(OUT)/include/Random123:
	@mkdir -p $(dir $@)
	ln -sfn /usr/include/Random123 $@

$(OUT)/obj/%.o: %.cpp | $(OUT)/include/Random123
	@mkdir -p $(dir $@)
	$(CCACHE) $(CXX) $(CXXFLAGS) -c $< -o $@

$(OUT)/gen/catalogs.list: FORCE
	@mkdir -p $(dir $@)
	@echo '$(CATALOGS)' | cmp -s - $@ || echo '$(CATALOGS)' > $@

$(CATALOG_SOURCE): sensor/embed_catalogs.cmake $(CATALOGS) $(OUT)/gen/catalogs.list
	@mkdir -p $(dir $@)
	cmake -DDIR=sensor/translations -DOUTPUT=$@ -P sensor/embed_catalogs.cmake

$(OUT)/obj/gen/sensor/embedded_catalogs.o: $(CATALOG_SOURCE) | $(OUT)/include/Random123
	@mkdir -p $(dir $@)
	$(CCACHE) $(CXX) $(CXXFLAGS) -c $< -o $@

.PHONY: FORCE

-include $(OBJECTS:.o=.d)
