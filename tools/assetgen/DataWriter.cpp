/*
 * Puts the pack's data files in place by copying, replacing a file that is already there. A layout
 * is first parsed and walked, so a broken reference stops the build before its copy is made, while
 * a plain copy is not looked into. Errors found by the checks carry the manifest line and path of
 * the entry.
 */
#include "tools/assetgen/DataWriter.h"

#include <jansson.h>

#include <filesystem>
#include <stdexcept>

namespace assetgen {
namespace {

[[noreturn]] void fail(const ManifestEntry& entry, const std::string& what) {
    throw std::runtime_error("manifest line " + std::to_string(entry.line) + " (" + entry.path +
                             "): " + what);
}

void checkImages(const ManifestEntry& entry, const Manifest& manifest, json_t* node) {
    if (json_is_object(node)) {
        const char* key = nullptr;
        json_t* value = nullptr;
        json_object_foreach(node, key, value) {
            if (std::string(key) == "image" && json_is_string(value)) {
                const ManifestEntry* image = manifest.find(json_string_value(value));
                if (image == nullptr || image->kind != "image") {
                    fail(entry, std::string("layout names an image the manifest lacks: ") +
                                    json_string_value(value));
                }
            }
            // Descends into each value, whatever its key, so nested nodes are checked at any
            // depth. A string or number is neither object nor array and ends the recursion.
            checkImages(entry, manifest, value);
        }
    } else if (json_is_array(node)) {
        size_t i = 0;
        json_t* value = nullptr;
        json_array_foreach(node, i, value) checkImages(entry, manifest, value);
    }
}

}  // namespace

void writeLayout(const ManifestEntry& entry, const Manifest& manifest,
                 const std::string& assetsFolder, const std::string& file) {
    std::string source = assetsFolder + "/" + entry.attr("from");
    json_error_t error;
    json_t* root = json_load_file(source.c_str(), 0, &error);
    if (root == nullptr) {
        fail(entry, source + ":" + std::to_string(error.line) + ": " + error.text);
    }
    checkImages(entry, manifest, root);
    // The parsed tree serves the check alone; the copy below takes the source file itself, which
    // keeps its formatting and key order.
    json_decref(root);
    std::filesystem::copy_file(source, file, std::filesystem::copy_options::overwrite_existing);
}

void writeCopy(const ManifestEntry& entry, const std::string& file) {
    std::error_code ec;
    // Here "from" is used as it stands, without the assets folder that writeLayout puts in front.
    std::filesystem::copy_file(entry.attr("from"), file,
                               std::filesystem::copy_options::overwrite_existing, ec);
    if (ec)
        fail(entry, "cannot copy " + entry.attr("from") + ": " + ec.message());
}

}  // namespace assetgen
