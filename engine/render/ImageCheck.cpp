/*
 * Decodes an image held in memory just to learn whether it is whole, throwing the pixels away. The
 * size claimed in the header is checked first, then the first bytes choose libjpeg or libpng. Both
 * paths work alike: callbacks store a message in a struct on the caller's stack, errors jump back
 * to a setjmp point that cleans up, and warnings set a flag that turns into a refusal at the end.
 */
#include "engine/render/ImageCheck.h"

// Both libraries report errors by longjmp; nothing with a destructor lives in the frames
// they jump over.
#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "engine/render/ImageHeader.h"

namespace engine {
namespace {

bool isJpeg(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8;
}

// `manager` must stay the first member: the callbacks get a pointer to it and cast that back to
// the whole struct.
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    bool warned;
};

// libjpeg expects error_exit not to return, hence the jump.
void jpegFailed(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    errors->manager.format_message(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Level -1 is a warning: corrupt data, a premature end. Higher levels are trace output.
void jpegMessage(j_common_ptr info, int level) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    // Only the first warning is kept, so later ones do not overwrite its text.
    if (level < 0 && !errors->warned) {
        errors->warned = true;
        errors->manager.format_message(info, errors->message);
    }
}

std::string jpegProblem(std::span<const std::uint8_t> bytes) {
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jpegFailed;
    errors.manager.emit_message = jpegMessage;
    // Has to be set before jpeg_create_decompress, which can already report an error. The zeroed
    // `info` lets the destroy call work even then.
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_decompress(&info);
        return std::string("cannot decode: ") + errors.message;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);
    const auto rowBytes = static_cast<JDIMENSION>(info.output_width * info.output_components);
    // The row comes from libjpeg's image pool, so jpeg_destroy_decompress frees it on both the
    // normal and the error path.
    JSAMPARRAY row =
        (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, rowBytes, 1);
    // One warning settles the result, so the rest of the picture is not decoded.
    while (info.output_scanline < info.output_height && !errors.warned) {
        jpeg_read_scanlines(&info, row, 1);
    }
    // jpeg_finish_decompress reports an error when rows are still unread, so it is skipped after
    // an early stop.
    if (!errors.warned) {
        jpeg_finish_decompress(&info);
    }
    jpeg_destroy_decompress(&info);
    return errors.warned ? std::string("damaged: ") + errors.message : std::string();
}

// Serves libpng as both the input position and the place for messages; it is registered once for
// each role.
struct PngSource {
    std::span<const std::uint8_t> bytes;
    std::size_t at;
    char message[256];
    bool warned;
};

// `at` never passes the end, so the subtraction cannot wrap. png_error does not return, so the
// copy runs only when all `count` bytes are there.
void pngRead(png_structp png, png_bytep into, png_size_t count) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (count > source->bytes.size() - source->at) {
        png_error(png, "premature end of data");
    }
    std::memcpy(into, source->bytes.data() + source->at, count);
    source->at += count;
}

// Must not return to libpng. Text that does not fit the 256 bytes is cut.
void pngFailed(png_structp png, png_const_charp message) {
    auto* source = static_cast<PngSource*>(png_get_error_ptr(png));
    std::snprintf(source->message, sizeof source->message, "%s", message);
    png_longjmp(png, 1);
}

void pngWarned(png_structp png, png_const_charp message) {
    auto* source = static_cast<PngSource*>(png_get_error_ptr(png));
    if (!source->warned) {
        source->warned = true;
        std::snprintf(source->message, sizeof source->message, "%s", message);
    }
}

std::string pngProblem(std::span<const std::uint8_t> bytes) {
    PngSource source{bytes, 0, {}, false};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, pngFailed, pngWarned);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return "cannot decode: out of memory";
    }
    png_bytep row = nullptr;
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_free(png, row);
        png_destroy_read_struct(&png, &info, nullptr);
        return std::string("cannot decode: ") + source.message;
    }
    png_set_read_fn(png, &source, pngRead);
    // A colour profile that only tags the picture sRGB is no damage.
    png_set_option(png, PNG_SKIP_sRGB_CHECK_PROFILE, PNG_OPTION_ON);
    png_read_info(png, info);
    // 7 for an interlaced picture, otherwise 1. Every pass has to read all rows; one buffer serves
    // them all because the pixels are not kept.
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    row = static_cast<png_bytep>(png_malloc(png, png_get_rowbytes(png, info)));
    const png_uint_32 height = png_get_image_height(png, info);
    for (int pass = 0; pass < passes; ++pass) {
        for (png_uint_32 y = 0; y < height; ++y) {
            png_read_row(png, row, nullptr);
        }
    }
    // Reads the chunks after the picture up to IEND, checking every CRC on the way.
    png_read_end(png, nullptr);
    png_free(png, row);
    png_destroy_read_struct(&png, &info, nullptr);
    // Unlike the JPEG path, a warning does not stop decoding, so a later error takes precedence
    // over it.
    return source.warned ? std::string("damaged: ") + source.message : std::string();
}

}  // namespace

std::string imageBytesProblem(std::span<const std::uint8_t> bytes) {
    const auto size = readImageSize(bytes);
    if (!size) {
        return "not a PNG or JPEG image";
    }
    // The product is taken in 64 bits, as two large sides would overflow an int.
    if (size->width > kMaxImageSide || size->height > kMaxImageSide ||
        std::int64_t{size->width} * size->height > kMaxImagePixels) {
        return "claims " + std::to_string(size->width) + " x " + std::to_string(size->height) +
               " pixels";
    }
    // readImageSize accepted the bytes, so whatever is not a JPEG here has a PNG header.
    return isJpeg(bytes) ? jpegProblem(bytes) : pngProblem(bytes);
}

}  // namespace engine
