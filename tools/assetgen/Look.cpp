/*
 * Reads the drawing attributes of a manifest entry into a Look, keeping a default where the entry
 * is silent.
 */
#include "tools/assetgen/Look.h"

#include "tools/assetgen/Manifest.h"

namespace assetgen {
namespace {

Colour colourAttr(const ManifestEntry& entry, const std::string& key, const Colour& fallback) {
    if (!entry.has(key))
        return fallback;
    const std::string& text = entry.attr(key);
    if (text == "palette")
        return paletteColour(entry.index);
    return Colour::parse(text);
}

}  // namespace

Look Look::from(const ManifestEntry& entry) {
    Look look;
    look.colour = colourAttr(entry, "colour", look.colour);
    // Must follow colour, since an unset colour2 is a darker shade of the entry's own colour.
    look.colour2 = colourAttr(entry, "colour2", look.colour.darker(0.35f));
    look.ink = colourAttr(entry, "ink", look.ink);
    look.label = entry.attr("label");
    look.frame = entry.has("frame") ? std::stoi(entry.attr("frame")) : entry.index;
    look.words = entry.attrs;
    return look;
}

// May return fallback itself, so with a temporary fallback use the result within the same
// expression.
const std::string& Look::word(const std::string& key, const std::string& fallback) const {
    auto it = words.find(key);
    return it == words.end() ? fallback : it->second;
}

}  // namespace assetgen
