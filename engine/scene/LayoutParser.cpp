/*
 * Turns the JSON text of a layout into a LayoutDescription in one pass. Parser::parse checks the
 * document as a whole, then node() walks the tree recursively and readTimeline() reads the
 * animations and tracks. Small readers such as number(), pair() and text() fetch one member each,
 * log a wrong one and leave the default in place. Damage to the whole document goes through
 * badFile() and yields no layout, while a bad animation, track or key is dropped by itself. The
 * node count is kept in the parser, so each document needs a new one.
 */
#include <jansson.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/scene/LayoutDescription.h"

namespace engine {

namespace {

constexpr const char* kFormatName = "frostaville-layout";
// Frames and coordinates beyond this are damage; keeping them finite and far inside the
// float and int ranges keeps every later conversion defined.
constexpr double kNumberLimit = 1e7;

struct JsonDeleter {
    void operator()(json_t* json) const { json_decref(json); }
};
using JsonPtr = std::unique_ptr<json_t, JsonDeleter>;

// Where a member sits ("owner.key", or "key" at the top), made into text only for a log
// line: a layout has a dozen members a node, and nearly all of them are fine.
struct Member {
    // A view, not a copy: the string it points to must outlive the Member. The callers build one
    // from a named string or a literal for the length of a single call.
    std::string_view owner;
    // Serves both as the lookup key given to jansson and as the last part of the log text, so it
    // must be null-terminated.
    const char* key;

    std::string text() const {
        return owner.empty() ? std::string(key) : std::string(owner) + "." + key;
    }
};

class Parser {
  public:
    explicit Parser(std::string_view sourceName) : source_(sourceName) {}

    std::optional<LayoutDescription> parse(std::string_view text) {
        // Exactly kMaxLayoutBytes, 262144, is still accepted. The check comes before parsing, so
        // an oversized text costs no JSON tree.
        if (text.size() > kMaxLayoutBytes) {
            return badFile(std::to_string(text.size()) + " bytes is more than the " +
                           std::to_string(kMaxLayoutBytes) + " a layout may have");
        }
        json_error_t error;
        // doc owns the whole tree and releases it on every return. The json_t pointers taken from
        // it below are borrowed, so they are not released and must not be used after parse() ends;
        // what the layout keeps is copied out.
        JsonPtr doc(json_loadb(text.data(), text.size(), 0, &error));
        if (!doc) {
            return badFile(std::string("not JSON (") + error.text + ", line " +
                           std::to_string(error.line) + ")");
        }
        if (!json_is_object(doc.get())) {
            return badFile("the document is not an object");
        }
        // The format may be left out, but one that is present and different refuses the document.
        // A different version is just logged, and reading goes on.
        if (json_t* format = json_object_get(doc.get(), "format")) {
            if (!json_is_string(format) ||
                std::string_view(json_string_value(format)) != kFormatName) {
                return badFile(std::string("\"format\" is not \"") + kFormatName + "\"");
            }
        }
        if (json_t* version = json_object_get(doc.get(), "version");
            version && !(json_is_integer(version) && json_integer_value(version) == 1)) {
            bad("version", "is not 1; reading it as version 1");
        }
        json_t* root = json_object_get(doc.get(), "root");
        // A missing root gives a null pointer, which json_is_object also answers with false, so
        // this one test covers absent and wrong type.
        if (!json_is_object(root)) {
            return badFile("\"root\" is not a node object");
        }
        LayoutDescription layout;
        // The empty owner makes a log line say "size" rather than ".size".
        if (auto size = pair(doc.get(), {"", "size"})) {
            layout.designSize = {size->x, size->y};
        }
        // The root is depth 1, so a node at depth 64 is accepted and its child is refused.
        if (!node(root, "root", 1, layout.root)) {
            // node() tests the depth before it counts, so the count is past its limit only when
            // the count was the cause. That is how the message is chosen.
            return badFile(nodes_ > kMaxLayoutNodes
                               ? "more than " + std::to_string(kMaxLayoutNodes) + " nodes"
                               : "nodes are nested deeper than " + std::to_string(kMaxLayoutDepth) +
                                     " levels");
        }
        if (json_t* timeline = json_object_get(doc.get(), "timeline")) {
            readTimeline(timeline, layout.timeline);
        }
        return layout;
    }

  private:
    // Returns nullopt so that a caller can log and give up in one return statement.
    std::nullopt_t badFile(const std::string& problem) const {
        logEvent("layout.bad_file", source_ + ": " + problem);
        return std::nullopt;
    }

    void bad(const std::string& where, std::string_view problem) const {
        logEvent("layout.bad_member", source_ + ": " + where + " " + std::string(problem));
    }

    // The path becomes text here, once there is something to report.
    void bad(const Member& member, std::string_view problem) const { bad(member.text(), problem); }

    // Each reader leaves `out` alone when the member is missing or of the wrong type.
    std::optional<double> number(json_t* object, const Member& where) const {
        json_t* value = json_object_get(object, where.key);
        // An absent member is normal and goes unlogged; the wrong type or range is logged. Both
        // give none, so the caller keeps its default.
        if (!value) {
            return std::nullopt;
        }
        if (!json_is_number(value)) {
            bad(where, "is not a number");
            return std::nullopt;
        }
        const double v = json_number_value(value);
        if (!std::isfinite(v) || std::abs(v) > kNumberLimit) {
            bad(where, "is out of range");
            return std::nullopt;
        }
        return v;
    }

    // Takes the value itself rather than its owner, so that pair() and readKey() can share it.
    // Both numbers must be good: one bad coordinate discards the pair instead of mixing it with a
    // default.
    std::optional<Vec2> pairValue(json_t* value, const Member& where) const {
        if (!json_is_array(value) || json_array_size(value) != 2 ||
            !json_is_number(json_array_get(value, 0)) ||
            !json_is_number(json_array_get(value, 1))) {
            bad(where, "is not a pair of numbers");
            return std::nullopt;
        }
        const double x = json_number_value(json_array_get(value, 0));
        const double y = json_number_value(json_array_get(value, 1));
        if (std::abs(x) > kNumberLimit || std::abs(y) > kNumberLimit) {
            bad(where, "is out of range");
            return std::nullopt;
        }
        return Vec2(static_cast<float>(x), static_cast<float>(y));
    }

    std::optional<Vec2> pair(json_t* object, const Member& where) const {
        json_t* value = json_object_get(object, where.key);
        return value ? pairValue(value, where) : std::nullopt;
    }

    void text(json_t* object, const Member& where, std::string& out) const {
        json_t* value = json_object_get(object, where.key);
        if (!value) {
            return;
        }
        if (!json_is_string(value)) {
            bad(where, "is not a string");
            return;
        }
        // jansson, as called here, refuses strings with an embedded null character, so the C
        // string is the whole value.
        out = json_string_value(value);
    }

    void flag(json_t* object, const Member& where, bool& out) const {
        json_t* value = json_object_get(object, where.key);
        if (!value) {
            return;
        }
        if (!json_is_boolean(value)) {
            bad(where, "is not true or false");
            return;
        }
        out = json_is_true(value);
    }

    void integer(json_t* object, const Member& where, int& out) const {
        if (auto v = number(object, where)) {
            // Rounds halves away from zero: 2.5 becomes 3 and -2.5 becomes -3. number() has
            // already limited the value to what an int holds.
            out = static_cast<int>(std::lround(*v));
        }
    }

    // False when the tree is nested too deep or has too many nodes; the whole document is
    // then refused.
    bool node(json_t* json, const std::string& where, int depth, LayoutNodeDescription& out) {
        // The count covers the whole tree, not one level, and is raised before anything is read,
        // so a refused tree stops at its first node too many.
        if (depth > kMaxLayoutDepth || ++nodes_ > kMaxLayoutNodes) {
            return false;
        }
        text(json, {where, "name"}, out.name);
        // Names are added to the path to make log lines easy to find: a root named "menu" reports
        // its third child as root "menu".children[2]. A fault in the name itself is reported under
        // the path without it.
        const std::string at = out.name.empty() ? where : where + " \"" + out.name + "\"";

        // Starting from "node" lets a missing or mistyped kind pass the tests below without a
        // second log line.
        std::string kind = "node";
        text(json, {at, "kind"}, kind);
        if (kind == "sprite") {
            out.kind = LayoutNodeDescription::Kind::Sprite;
        } else if (kind == "button") {
            out.kind = LayoutNodeDescription::Kind::Button;
        } else if (kind != "node") {
            bad(Member{at, "kind"}, "is not node, sprite or button; reading it as node");
        }
        text(json, {at, "image"}, out.image);
        if (auto size = pair(json, {at, "size"})) {
            // Zero is allowed. A negative size leaves out.size empty, which means the same as
            // giving none.
            if (size->x < 0 || size->y < 0) {
                bad(Member{at, "size"}, "is negative");
            } else {
                out.size = Size(size->x, size->y);
            }
        }
        if (auto p = pair(json, {at, "position"})) {
            out.position = *p;
        }
        // Assigned even when empty: none has to stay distinct from (0, 0), because
        // anchorOrDefault() then picks by kind.
        out.anchor = pair(json, {at, "anchor"});
        if (auto s = pair(json, {at, "scale"})) {
            out.scale = *s;
        }
        if (auto r = number(json, {at, "rotation"})) {
            out.rotation = static_cast<float>(*r);
        }
        // Read as a number and clamped before rounding, so -0.2 is logged and becomes 0, while
        // 254.6 is in range and becomes 255. buildNode() narrows the result to eight bits and
        // relies on this range.
        if (auto o = number(json, {at, "opacity"})) {
            if (*o < 0 || *o > 255) {
                bad(Member{at, "opacity"}, "is outside 0..255 and was clamped");
            }
            out.opacity = static_cast<int>(std::lround(std::clamp(*o, 0.0, 255.0)));
        }
        flag(json, {at, "visible"}, out.visible);
        integer(json, {at, "z"}, out.z);
        integer(json, {at, "tag"}, out.tag);

        json_t* children = json_object_get(json, "children");
        if (!children) {
            return true;
        }
        if (!json_is_array(children)) {
            bad(Member{at, "children"}, "is not an array");
            // Still true: false would refuse the whole document, and here just the children are
            // lost.
            return true;
        }
        for (std::size_t i = 0; i < json_array_size(children); ++i) {
            json_t* child = json_array_get(children, i);
            const std::string childAt = at + ".children[" + std::to_string(i) + "]";
            if (!json_is_object(child)) {
                bad(childAt, "is not a node object");
                continue;
            }
            LayoutNodeDescription description;
            if (!node(child, childAt, depth + 1, description)) {
                // Passes the refusal up through every level to parse(), which logs it once.
                return false;
            }
            out.children.push_back(std::move(description));
        }
        return true;
    }

    void readTimeline(json_t* json, TimelineData& out) const {
        if (!json_is_object(json)) {
            bad("timeline", "is not an object");
            return;
        }
        if (auto fps = number(json, {"timeline", "fps"})) {
            // Zero is refused along with negatives, and the default rate stays.
            if (*fps > 0) {
                out.fps = static_cast<float>(*fps);
            } else {
                bad(Member{"timeline", "fps"}, "is not positive");
            }
        }
        forEachObject(json, {"timeline", "animations"},
                      [&](json_t* a, const std::string& at) { readAnimation(a, at, out); });
        forEachObject(json, {"timeline", "tracks"},
                      [&](json_t* t, const std::string& at) { readTrack(t, at, out); });
    }

    // Calls fn for each object in the array, in file order, with its path for log lines, such as
    // "timeline.tracks[2]". Other items are logged and skipped, but still count in the index, so
    // the path matches the file.
    template <class Fn>
    void forEachObject(json_t* parent, const Member& where, Fn fn) const {
        json_t* list = json_object_get(parent, where.key);
        if (!list) {
            return;
        }
        if (!json_is_array(list)) {
            bad(where, "is not an array");
            return;
        }
        const std::string listAt = where.text();
        for (std::size_t i = 0; i < json_array_size(list); ++i) {
            json_t* item = json_array_get(list, i);
            const std::string at = listAt + "[" + std::to_string(i) + "]";
            if (json_is_object(item)) {
                fn(item, at);
            } else {
                bad(at, "is not an object");
            }
        }
    }

    void readAnimation(json_t* json, const std::string& at, TimelineData& out) const {
        TimelineAnimation animation;
        text(json, {at, "name"}, animation.name);
        auto start = number(json, {at, "start"});
        auto end = number(json, {at, "end"});
        // start may equal end. The order is tested before rounding, and rounding cannot reverse
        // it: 3.4 and 3.6 become frames 3 and 4.
        if (animation.name.empty() || !start || !end || *start > *end) {
            bad(at, "needs a name and frames start <= end; skipped");
            return;
        }
        animation.start = static_cast<int>(std::lround(*start));
        animation.end = static_cast<int>(std::lround(*end));
        out.animations.push_back(std::move(animation));
    }

    void readTrack(json_t* json, const std::string& at, TimelineData& out) const {
        TimelineTrack track;
        text(json, {at, "node"}, track.node);
        std::string property;
        text(json, {at, "property"}, property);
        static const std::pair<const char*, TimelineProperty> kProperties[] = {
            {"position", TimelineProperty::Position},
            {"scale", TimelineProperty::Scale},
            {"rotation", TimelineProperty::Rotation},
            {"opacity", TimelineProperty::Opacity},
            {"visible", TimelineProperty::Visible}};
        // A missing property is still the empty string here, matches no entry and drops the track.
        const auto* known = std::find_if(std::begin(kProperties), std::end(kProperties),
                                         [&](const auto& p) { return property == p.first; });
        if (track.node.empty() || known == std::end(kProperties)) {
            bad(at, "needs a node name and a known property; skipped");
            return;
        }
        // Must be known before the keys are read, since it decides what kind of value each key
        // needs.
        track.property = known->second;
        forEachObject(json, {at, "keys"}, [&](json_t* k, const std::string& keyAt) {
            if (auto key = readKey(k, keyAt, track.property)) {
                track.keys.push_back(*key);
            }
        });
        // Covers a missing list, an empty one and one whose keys were all refused, so a stored
        // track has at least one key.
        if (track.keys.empty()) {
            bad(at, "has no usable keys; skipped");
            return;
        }
        out.tracks.push_back(std::move(track));
    }

    std::optional<TimelineKey> readKey(json_t* json, const std::string& at,
                                       TimelineProperty property) const {
        TimelineKey key;
        auto frame = number(json, {at, "frame"});
        json_t* value = json_object_get(json, "value");
        // A JSON null is not a null pointer, so it passes this test and is refused by the type
        // check of its property below.
        if (!frame || !value) {
            bad(at, "needs a frame and a value; skipped");
            return std::nullopt;
        }
        // Stays fractional, unlike the start and end of an animation, which are rounded.
        key.frame = static_cast<float>(*frame);
        switch (property) {
            case TimelineProperty::Position:
            case TimelineProperty::Scale: {
                auto v = pairValue(value, {at, "value"});
                if (!v) {
                    return std::nullopt;
                }
                key.value = *v;
                break;
            }
            case TimelineProperty::Rotation:
            case TimelineProperty::Opacity: {
                auto v = number(json, {at, "value"});
                if (!v) {
                    return std::nullopt;
                }
                // Single values share the Vec2 of the pairs: the number goes in x and y is 0.
                // Visibility is stored the same way, as 1 or 0.
                key.value = {static_cast<float>(*v), 0};
                break;
            }
            case TimelineProperty::Visible:
                if (!json_is_boolean(value)) {
                    bad(Member{at, "value"}, "is not true or false");
                    return std::nullopt;
                }
                key.value = {json_is_true(value) ? 1.0F : 0.0F, 0};
                break;
        }
        // A key without an ease goes through the table as "linear". An unknown name is logged but
        // does not cost the key.
        std::string ease = "linear";
        text(json, {at, "ease"}, ease);
        static const std::pair<const char*, TimelineEase> kEases[] = {
            {"linear", TimelineEase::Linear},
            {"easeIn", TimelineEase::EaseIn},
            {"easeOut", TimelineEase::EaseOut},
            {"easeInOut", TimelineEase::EaseInOut},
            {"step", TimelineEase::Step}};
        const auto* e = std::find_if(std::begin(kEases), std::end(kEases),
                                     [&](const auto& p) { return ease == p.first; });
        if (e == std::end(kEases)) {
            bad(Member{at, "ease"}, "is not a known ease; reading it as linear");
        } else {
            key.ease = e->second;
        }
        return key;
    }

    std::string source_;
    // Never reset, so it counts nodes over the life of the parser.
    int nodes_ = 0;
};

}  // namespace

Vec2 LayoutNodeDescription::anchorOrDefault() const {
    if (anchor) {
        return *anchor;
    }
    // Used when the file gave no usable anchor: plain nodes hang from their corner, sprites and
    // buttons from their centre.
    return kind == Kind::Node ? Vec2(0, 0) : Vec2(0.5F, 0.5F);
}

std::optional<LayoutDescription> parseLayout(std::string_view json, std::string_view sourceName) {
    return Parser(sourceName).parse(json);
}

}  // namespace engine
