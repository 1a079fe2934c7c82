/*
 * Turns a tab-separated manifest into photo records and decodes the pictures they point to into
 * one-channel grey images, then offers three plain pixel operations on such images. ReadManifest
 * only builds paths and marker ID sets; no picture is opened until LoadLuma is called with a
 * record's path. Expected failures come back as values: an empty list with a reason in `error`, or
 * an empty optional. JPEG errors reach that form by a long jump out of libjpeg, which shapes how
 * LoadJpeg is laid out.
 */
#include "tests/arphotos/PhotoFiles.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/image/Png.h"

extern "C" {
#include <jpeglib.h>
}

namespace arphotos {

namespace {

// Empty fields between tabs are kept, but getline yields nothing after a final tab: "a\t\tb" gives
// three fields and "a\t" gives one. Callers must therefore expect short rows.
std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
    return fields;
}

// Reads whitespace-separated numbers and stops at the first thing that is not one: "3 1 3" gives
// {1, 3}, while "1,2" gives just {1}.
std::set<int> IdsIn(const std::string& text) {
    std::set<int> ids;
    std::stringstream in(text);
    for (int id = 0; in >> id;) ids.insert(id);
    return ids;
}

// A source's own ground-truth file: one marker a line, its ID first.
std::optional<std::set<int>> TruthFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    // A file that cannot be opened means the truth is unknown, which differs from an empty set,
    // the result for a file that lists nothing.
    if (!in) return std::nullopt;
    std::set<int> ids;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) ids.insert(std::atoi(line.c_str()));
    }
    return ids;
}

// The manager must stay the first member: libjpeg hands back a pointer to it, and OnJpegError
// casts that pointer to the whole struct to reach the jump buffer.
struct JpegFailure {
    jpeg_error_mgr manager{};
    std::jmp_buf back{};
};

// libjpeg requires that error_exit does not return to it, so this jumps back to the setjmp in
// LoadJpeg.
void OnJpegError(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegFailure*>(info->err)->back, 1); }

std::optional<engine::GrayImage> LoadJpeg(const std::filesystem::path& file) {
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (in == nullptr) return std::nullopt;
    jpeg_decompress_struct info{};
    JpegFailure failure;
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = OnJpegError;
    engine::GrayImage out;
    // Set before the first call that can fail, since a jump needs a live target. An error in any
    // later libjpeg call lands here with a nonzero value, and the decoder and the file are
    // released.
    if (setjmp(failure.back) != 0) {
        jpeg_destroy_decompress(&info);
        std::fclose(in);
        return std::nullopt;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, in);
    jpeg_read_header(&info, TRUE);
    // Must come after the header is read, which sets the defaults, and before decompression
    // starts. It makes each pixel one byte, as the row arithmetic below assumes.
    info.out_color_space = JCS_GRAYSCALE;
    jpeg_start_decompress(&info);
    out = engine::GrayImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
    while (info.output_scanline < info.output_height) {
        // Rows lie end to end with no padding, so row n starts at n * width. Reading a line
        // advances output_scanline, which also ends the loop.
        JSAMPROW row = out.pixels.data() + static_cast<std::size_t>(info.output_scanline) * info.output_width;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(in);
    return out;
}

}  // namespace

std::vector<Photo> ReadManifest(const std::filesystem::path& folder, std::string& error) {
    std::ifstream in(folder / "manifest.tsv");
    if (!in) {
        error = "no manifest.tsv in " + folder.string();
        return {};
    }
    std::string line;
    std::getline(in, line);
    std::map<std::string, std::size_t> column;
    const auto header = SplitTabs(line);
    // Columns are found by name, so their order in the manifest is free and extra ones do no harm.
    // The check below ensures that the lookups by name in the row loop hit real columns.
    for (std::size_t i = 0; i < header.size(); ++i) column[header[i]] = i;
    for (const char* needed : {"name", "file", "notes", "ground_truth_ids"}) {
        if (!column.count(needed)) {
            error = std::string("the manifest has no column ") + needed;
            return {};
        }
    }
    std::vector<Photo> photos;
    while (std::getline(in, line)) {
        auto fields = SplitTabs(line);
        // Pads rows whose trailing empty fields were lost in the split, so that every column index
        // is in range.
        if (fields.size() < header.size()) fields.resize(header.size());
        Photo photo;
        photo.name = fields[column["name"]];
        photo.file = folder / fields[column["file"]];
        photo.negative = fields[column["notes"]].rfind("NEGATIVE", 0) == 0;
        // Truth has three sources in order: a negative photo has a known empty set, then the
        // manifest's own IDs count, then a side file. If that is absent too, truth stays unset.
        if (photo.negative) {
            photo.truth = std::set<int>{};
        } else if (!fields[column["ground_truth_ids"]].empty()) {
            photo.truth = IdsIn(fields[column["ground_truth_ids"]]);
        } else {
            // The side file is sought in the manifest's folder itself, even for a photo in a
            // subfolder: "shots/a.jpg" looks for "a.groundtruth.txt" beside the manifest.
            photo.truth = TruthFile(folder / (photo.file.stem().string() + ".groundtruth.txt"));
        }
        if (!photo.name.empty()) photos.push_back(std::move(photo));
    }
    if (photos.empty()) error = "the manifest lists no photos";
    return photos;
}

std::optional<engine::GrayImage> LoadLuma(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    // The case is folded first, so ".PNG" counts too. Any other extension is tried as JPEG, and a
    // file that is not one gives an empty result.
    if (extension == ".png") {
        auto texture = engine::LoadPng(file);
        if (!texture) return std::nullopt;
        return engine::ToGray(*texture);
    }
    return LoadJpeg(file);
}

engine::GrayImage ScaledToFit(const engine::GrayImage& picture, int longestSide) {
    const int longest = std::max(picture.width, picture.height);
    if (longest <= longestSide) return picture;
    const double factor = static_cast<double>(longest) / longestSide;
    engine::GrayImage out(static_cast<int>(std::lround(picture.width / factor)),
                          static_cast<int>(std::lround(picture.height / factor)));
    for (int y = 0; y < out.height; ++y) {
        const int y0 = static_cast<int>(y * factor);
        // Blocks tile the source without gaps or overlap. Shrinking 1500 rows to 1000 has factor
        // 1.5, so output rows 0, 1 and 2 average source rows 0, 1 to 2, and 3. The max keeps a
        // block from being empty, the min keeps it inside the picture.
        const int y1 = std::min(picture.height, std::max(y0 + 1, static_cast<int>((y + 1) * factor)));
        for (int x = 0; x < out.width; ++x) {
            const int x0 = static_cast<int>(x * factor);
            const int x1 = std::min(picture.width, std::max(x0 + 1, static_cast<int>((x + 1) * factor)));
            unsigned sum = 0;
            for (int sy = y0; sy < y1; ++sy) {
                for (int sx = x0; sx < x1; ++sx) sum += picture.At(sx, sy);
            }
            out.At(x, y) = static_cast<std::uint8_t>(sum / static_cast<unsigned>((y1 - y0) * (x1 - x0)));
        }
    }
    return out;
}

// Expects a factor from 0 to 1; at 1.5 a pixel of 200 would become 300, which does not fit in a
// byte.
engine::GrayImage Dimmed(const engine::GrayImage& picture, double factor) {
    engine::GrayImage out = picture;
    for (std::uint8_t& p : out.pixels) p = static_cast<std::uint8_t>(std::lround(p * factor));
    return out;
}

engine::GrayImage MiddleCovered(const engine::GrayImage& picture) {
    engine::GrayImage out = picture;
    // Integer thirds with the end excluded: in a picture 100 pixels high, rows 33 to 65 are
    // covered.
    for (int y = picture.height / 3; y < picture.height * 2 / 3; ++y) {
        for (int x = picture.width / 3; x < picture.width * 2 / 3; ++x) out.At(x, y) = 128;
    }
    return out;
}

}  // namespace arphotos
