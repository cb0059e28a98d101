#pragma once

#include <memory>
#include <string>
#include <vector>

#include "exporter/atomic_file.h"
#include "exporter/options.h"
#include "raster/raster.h"

namespace exporter {

// The text files that go beside an image (the table, the series), each written whole
// to a temporary file beside its target, on the disk, and renamed only once the image
// is in place. Each step returns an empty string on success, else one line saying
// what failed.
class SideFiles {
public:
    // Writes `text` to a temporary file beside `path` and flushes it to the disk; `what`
    // names it ("the table").
    std::string write(const std::string& path, const std::string& text, std::string what);
    // Renames them into place in the order written; at the first failure the rest are
    // dropped and the error ends in what did land: "(the image was written)".
    std::string commit();
    // Drops every temporary file; no target changes.
    void cancel();

private:
    struct File {
        std::unique_ptr<AtomicFile> file;
        std::string what;
    };
    std::vector<File> files_;
};

// The image, and the table, series and calibration when asked for, written in two steps:
// write() fills a temporary file beside each target and flushes it to the disk,
// commit() renames them into place, the image first. A failure up to the image's rename leaves
// every file as it was and creates none. Should a later rename fail, the files before it are in
// place, the others as they were, and the error ends in "(the image was written)"
// or "(the image and the table were written)". After a failure nothing more is done.
class OutputFiles {
public:
    explicit OutputFiles(const Options& options);

    std::string write(const raster::Raster& raster, const std::string& tableText,
                      const std::string& seriesText = {}, const std::string& calibrationText = {});
    std::string commit();

private:
    std::string cancel(std::string error);

    const Options& options_;
    std::unique_ptr<AtomicFile> image_;
    SideFiles sides_;
};

// write() then commit().
std::string writeOutputs(const raster::Raster& raster, const Options& options,
                         const std::string& tableText, const std::string& seriesText = {},
                         const std::string& calibrationText = {});

}  // namespace exporter
