/*
 * Parses a sprite sheet property list into plain descriptions, without touching textures or files.
 * The parser finds the "frames" dictionary and passes each entry to `readFrame`, which looks
 * values up by key and converts them with small typed readers. Those readers return nothing for a
 * wrong element type or malformed number, and `readFrame` decides whether that means a default or
 * a rejected frame. Damage to the document's outline fails the whole parse, while a bad frame is
 * just left out.
 */
#include "engine/render/SpriteSheetPlist.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>
#include <string>

namespace engine {

namespace {

// The value element that follows <key>name</key> in a <dict>, or an empty node.
pugi::xml_node dictValue(pugi::xml_node dict, std::string_view name) {
    // A plist dictionary is a flat run of keys and values, so the value is simply the next
    // sibling. The first of duplicate keys wins. A key lacking its value yields the following
    // <key> element or an empty node, which the callers' type checks turn away.
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        if (name == key.text().get()) {
            return key.next_sibling();
        }
    }
    return {};
}

// Strings are accepted beside the numeric elements. Text after the number is ignored, so "12px"
// reads as 12.
std::optional<float> number(pugi::xml_node value) {
    std::string_view type = value.name();
    if (type != "real" && type != "integer" && type != "string") {
        return std::nullopt;
    }
    const char* text = value.text().get();
    char* end = nullptr;
    float f = std::strtof(text, &end);
    // `end == text` means no digits were found; the finite check refuses "inf", "nan" and values
    // too large for a float.
    if (end == text || !std::isfinite(f)) {
        return std::nullopt;
    }
    return f;
}

std::optional<bool> boolean(pugi::xml_node value) {
    std::string_view type = value.name();
    if (type == "true") {
        return true;
    }
    if (type == "false") {
        return false;
    }
    return std::nullopt;
}

// The numbers of a "{{x,y},{w,h}}" or "{x,y}" string, in order.
std::vector<float> numbersIn(pugi::xml_node value) {
    std::vector<float> numbers;
    if (std::string_view(value.name()) != "string") {
        return numbers;
    }
    const char* p = value.text().get();
    while (*p) {
        // Braces, commas and spaces are stepped over without checking their layout:
        // "{{2,4},{30,50}}" gives 2, 4, 30, 50. The callers judge the result by its count.
        if (*p == '-' || *p == '+' || *p == '.' || (*p >= '0' && *p <= '9')) {
            char* end = nullptr;
            float f = std::strtof(p, &end);
            if (end == p) {
                // A lone sign or dot converts to nothing; without this step the loop would stay on
                // it forever.
                ++p;
                continue;
            }
            if (!std::isfinite(f)) {
                // One infinite value discards the whole list, so the count check in `rectIn` or
                // `pairIn` fails instead of accepting shifted numbers.
                return {};
            }
            numbers.push_back(f);
            p = end;
        } else {
            ++p;
        }
    }
    return numbers;
}

std::optional<Rect> rectIn(pugi::xml_node value) {
    auto n = numbersIn(value);
    if (n.size() != 4) {
        return std::nullopt;
    }
    return Rect(n[0], n[1], n[2], n[3]);
}

std::optional<Vec2> pairIn(pugi::xml_node value) {
    auto n = numbersIn(value);
    if (n.size() != 2) {
        return std::nullopt;
    }
    return Vec2(n[0], n[1]);
}

// The string-keyed formats; the older numeric one when "frame" and "textureRect" are absent.
std::optional<SheetFrameDescription> readFrame(pugi::xml_node dict) {
    SheetFrameDescription frame;
    pugi::xml_node rectNode = dictValue(dict, "frame");
    if (!rectNode) {
        rectNode = dictValue(dict, "textureRect");
    }
    if (rectNode) {
        auto rect = rectIn(rectNode);
        // A rectangle that is present but malformed rejects the frame; the numeric keys are tried
        // only when both rectangle keys are absent.
        if (!rect) {
            return std::nullopt;
        }
        frame.rect = *rect;
        pugi::xml_node rotated = dictValue(dict, "rotated");
        if (!rotated) {
            rotated = dictValue(dict, "textureRotated");
        }
        // A missing flag and one that is not <true/> or <false/> both mean unrotated.
        frame.rotated = rotated ? boolean(rotated).value_or(false) : false;
        pugi::xml_node offset = dictValue(dict, "offset");
        if (!offset) {
            offset = dictValue(dict, "spriteOffset");
        }
        frame.offset = offset ? pairIn(offset).value_or(Vec2()) : Vec2();
        pugi::xml_node source = dictValue(dict, "sourceSize");
        if (!source) {
            source = dictValue(dict, "spriteSourceSize");
        }
        auto size = source ? pairIn(source) : std::nullopt;
        // Without a readable source size the frame counts as untrimmed and takes its own unrotated
        // size.
        frame.sourceSize = size ? Size(size->x, size->y) : frame.rect.size;
    } else {
        auto x = number(dictValue(dict, "x"));
        auto y = number(dictValue(dict, "y"));
        auto w = number(dictValue(dict, "width"));
        auto h = number(dictValue(dict, "height"));
        // All four are required, while the offsets below default to 0 and the original size to
        // this width and height.
        if (!x || !y || !w || !h) {
            return std::nullopt;
        }
        frame.rect = Rect(*x, *y, *w, *h);
        frame.offset = {number(dictValue(dict, "offsetX")).value_or(0),
                        number(dictValue(dict, "offsetY")).value_or(0)};
        frame.sourceSize = {number(dictValue(dict, "originalWidth")).value_or(*w),
                            number(dictValue(dict, "originalHeight")).value_or(*h)};
    }
    // Original sizes are whole pixels in every writer; negative ones are damage.
    frame.sourceSize = {std::abs(frame.sourceSize.width), std::abs(frame.sourceSize.height)};
    // An empty region or one starting left of or above the sheet is refused here. The right and
    // bottom edges cannot be checked without the texture's size.
    if (frame.rect.origin.x < 0 || frame.rect.origin.y < 0 || frame.rect.size.width <= 0 ||
        frame.rect.size.height <= 0) {
        return std::nullopt;
    }
    return frame;
}

}  // namespace

std::optional<SpriteSheetDescription> parseSpriteSheetPlist(std::string_view xml,
                                                            std::string* error,
                                                            std::vector<std::string>* skipped) {
    auto fail = [error](std::string reason) -> std::optional<SpriteSheetDescription> {
        if (error) {
            *error = std::move(reason);
        }
        return std::nullopt;
    };
    pugi::xml_document doc;
    // pugixml parses its own copy of the buffer, and the length is passed, so `xml` needs no
    // terminating zero. Text taken from the nodes must be copied into strings before `doc` goes
    // away.
    pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        return fail(std::string("not XML: ") + parsed.description());
    }
    pugi::xml_node root = doc.child("plist").child("dict");
    // Asking an empty node for a child gives another empty node, so this one test covers a missing
    // <plist> as well as a missing <dict>.
    if (!root) {
        return fail("no <plist><dict>");
    }
    pugi::xml_node frames = dictValue(root, "frames");
    if (!frames || std::string_view(frames.name()) != "dict") {
        return fail("no \"frames\" dictionary");
    }
    SpriteSheetDescription sheet;
    pugi::xml_node metadata = dictValue(root, "metadata");
    // Missing metadata needs no test of its own: the lookup in an empty node finds nothing, and
    // the file name stays "".
    if (pugi::xml_node name = dictValue(metadata, "textureFileName");
        std::string_view(name.name()) == "string") {
        sheet.textureFileName = name.text().get();
    }
    for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key")) {
        pugi::xml_node value = key.next_sibling();
        std::optional<SheetFrameDescription> frame;
        // An entry whose value is not a dictionary leaves `frame` empty and is skipped like one
        // with bad geometry.
        if (std::string_view(value.name()) == "dict") {
            frame = readFrame(value);
        }
        if (!frame) {
            if (skipped) {
                skipped->push_back(key.text().get());
            }
            continue;
        }
        frame->name = key.text().get();
        // Document order is kept, and so are duplicate names. A list with no usable frames still
        // counts as a success.
        sheet.frames.push_back(std::move(*frame));
    }
    return sheet;
}

}  // namespace engine
