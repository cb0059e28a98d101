#pragma once

#include <QSaveFile>
#include <string>

#include "exporter/options.h"
#include "raster/raster.h"

namespace exporter {

// The image, and the table when one is asked for, written in two steps: write()
// fills a temporary file beside each target, commit() renames them into place, the
// image first. A failure up to the image's rename leaves every file as it was and
// creates none. Should the table's rename fail after that, the image is in place,
// the table's target as it was, and the error ends in "(the image was written)".
// Each step returns an empty string on success, else one line saying what failed;
// after a failure nothing more is done.
class OutputFiles {
public:
    explicit OutputFiles(const Options& options);

    std::string write(const raster::Raster& raster, const std::string& tableText);
    std::string commit();

private:
    std::string cancel(std::string error);

    const Options& options_;
    QSaveFile image_;
    QSaveFile table_;
};

// write() then commit().
std::string writeOutputs(const raster::Raster& raster, const Options& options,
                         const std::string& tableText);

}  // namespace exporter
