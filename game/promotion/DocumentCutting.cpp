/*
 * Cuts the two promotion documents into fixed tables and picks the named values out of them.
 * cutAtMarker() and afterLast() do the cutting and return views into the caller's text, so that
 * text must outlive the result; the two parse functions copy what they keep into strings. Both
 * parsers start from `previous`, so a value that the document does not supply can survive from the
 * last parse.
 */
#include "game/promotion/DocumentCutting.h"

#include <charconv>
#include <cstring>
#include <string>

#include "engine/base/Log.h"

namespace promotion {
namespace {

constexpr std::string_view kIdsOpen = "<ids>";
constexpr std::string_view kIdsClose = "</ids>";
constexpr std::string_view kImgOpen = "<img>";
constexpr std::string_view kImgClose = "</img>";

// Field 5 fills three slots from its first items and the last slot from its last item.
constexpr std::size_t kLeadingPromoSlots = 3;

// The first kTokenCount parts of `text` cut at `separator`; missing ones stay empty.
std::array<std::string, kTokenCount> cutIntoTable(std::string_view text, std::string_view separator,
                                                  std::string_view documentName) {
    const auto parts = cutAtMarker(text, separator);
    if (parts.size() > kTokenCount) {
        engine::logEvent("promotion.extraSeparators",
                         std::string(documentName) + " has " + std::to_string(parts.size()) +
                             " parts; the parts after the ninth are ignored");
    }
    std::array<std::string, kTokenCount> table;
    for (std::size_t i = 0; i < table.size() && i < parts.size(); ++i) {
        table[i] = std::string(parts[i]);
    }
    return table;
}

std::string valueOf(std::string_view field) {
    // A field without "=" is its own value, so a bare "on" also switches on; "a=b=c" gives "c".
    return std::string(afterLast(field, "="));
}

}  // namespace

std::vector<std::string_view> cutAtMarker(std::string_view text, std::string_view marker) {
    std::vector<std::string_view> parts;
    if (marker.empty()) {
        // An empty marker would be found again at the same position for ever, so the text is
        // returned uncut.
        parts.push_back(text);
        return parts;
    }
    // Counted first, so a document of many separators costs one allocation and no copies.
    std::size_t count = 1;
    for (auto at = text.find(marker); at != std::string_view::npos;
         at = text.find(marker, at + marker.size())) {
        ++count;
    }
    parts.reserve(count);
    // Neighbouring markers give empty pieces: "a||b" cut at "|" becomes "a", "" and "b".
    for (auto at = text.find(marker); at != std::string_view::npos; at = text.find(marker)) {
        parts.push_back(text.substr(0, at));
        text.remove_prefix(at + marker.size());
    }
    parts.push_back(text);
    return parts;
}

// A backward search for the marker's first character, comparing the rest only where it
// matches: rfind compares the whole marker at every position of a megabyte document.
std::string_view afterLast(std::string_view text, std::string_view marker) {
    if (marker.empty() || marker.size() > text.size()) {
        return text;
    }
    // The number of positions where the marker can start: for "a=b=c" and "=" that is 5, the match
    // is at 3 and "c" is returned. At zero memrchr finds nothing and the loop ends.
    std::size_t searched = text.size() - marker.size() + 1;
    while (const void* found = ::memrchr(text.data(), marker.front(), searched)) {
        const auto at = static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
        if (text.substr(at, marker.size()) == marker) {
            return text.substr(at + marker.size());
        }
        // Leaves out the position just rejected, so the search moves strictly towards the front.
        searched = at;
    }
    return text;
}

ExitRules parseExitRules(std::string_view document, ExitRules previous) {
    ExitRules rules = std::move(previous);
    rules.exitTokens = cutIntoTable(document, ",", "exit rules document");
    rules.exitAppIds[1] = rules.exitTokens[1];
    rules.exitAppIds[2] = rules.exitTokens[2];
    rules.exitAppIds[0] = std::string(afterLast(rules.exitTokens[0], kIdsOpen));

    // For "<ids>a,b,c,d</ids><img>U</img>" this token is "d</ids><img>U</img>". Cut at "</ids>" it
    // gives "d", the fourth id, and "<img>U</img>", from which "U" is taken below. Without
    // "</ids>" the fourth id becomes empty.
    const std::string_view last = rules.exitTokens[3];
    const auto idsEnd = cutAtMarker(last, kIdsClose);
    rules.exitAppIds[3] = idsEnd.size() > 1 ? std::string(idsEnd.front()) : std::string();
    const auto imageText = afterLast(idsEnd.back(), kImgOpen);
    const auto imagePieces = cutAtMarker(imageText, kImgClose);
    if (imagePieces.size() > 1) {
        // The piece before the last "</img>"; the final piece is whatever follows it.
        rules.exitImageUrl = std::string(imagePieces[imagePieces.size() - 2]);
    }
    return rules;
}

ConfigDocument parseConfig(std::string_view document, ConfigDocument previous) {
    ConfigDocument config = std::move(previous);
    config.configFields = cutIntoTable(document, "|", "config document");
    const auto& fields = config.configFields;
    // The comparison is exact: "On" or "on " counts as off.
    config.configSwitch1 = valueOf(fields[0]) == "on";
    config.configSwitch2 = valueOf(fields[1]) == "on";
    config.useCase = parseDecimal(valueOf(fields[2]));
    config.load = parseDecimal(valueOf(fields[3]));
    config.show = parseDecimal(valueOf(fields[4]));
    config.thumbImageUrl = valueOf(fields[6]);

    // Kept in a named string because promoItems holds views into it.
    const std::string promoValue = valueOf(fields[5]);
    const auto promoItems = cutAtMarker(promoValue, ",");
    // The last item is reserved for slot 3. "p,q,r,s,t" fills the slots with p, q, r and t and
    // drops s; "p,q" sets slot 0 to p and slot 3 to q, leaving slots 1 and 2 as they were.
    const std::size_t leading = promoItems.size() - 1;
    for (std::size_t slot = 0; slot < kLeadingPromoSlots && slot < leading; ++slot) {
        config.promoList[slot] = std::string(promoItems[slot]);
    }
    config.promoList[kLeadingPromoSlots] = std::string(promoItems.back());

    config.configField7 = valueOf(fields[7]);
    config.adImageUrl = valueOf(fields[8]);
    return config;
}

std::optional<int> parseDecimal(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    int value = 0;
    const char* end = text.data() + text.size();
    // from_chars skips no spaces and takes no "+", so " 12" and "+12" give nothing. "12a" fails
    // because it stops before the end, and a number too large for an int sets `error`.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

}  // namespace promotion
