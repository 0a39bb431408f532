#include <gtest/gtest.h>
#include <jansson.h>

#include <cstdio>
#include <memory>
#include <set>

#include "tests/engine/assets/PackFixture.h"

namespace {

using assets_test::manifest;

struct JsonFree {
    void operator()(json_t* j) const { json_decref(j); }
};
using Json = std::unique_ptr<json_t, JsonFree>;

struct Box {
    double left, bottom, right, top;
    bool touchesScreen() const { return right > 0 && left < 960 && top > 0 && bottom < 640; }
    bool insideScreen() const { return left >= 0 && right <= 960 && bottom >= 0 && top <= 640; }
};

// Evaluates a layout at one timeline frame, as the engine's reader would: a property's track
// value where a track exists, the node's own member otherwise.
class Layout {
  public:
    explicit Layout(const std::string& path) {
        json_error_t error;
        doc_.reset(json_load_file(path.c_str(), 0, &error));
        if (!doc_)
            ADD_FAILURE() << path << ":" << error.line << ": " << error.text;
    }
    bool loaded() const { return doc_ != nullptr; }
    json_t* root() const { return json_object_get(doc_.get(), "root"); }

    // "a/b" finds child b of top-level child a.
    json_t* node(const std::string& path) const {
        json_t* n = root();
        size_t start = 0;
        while (n != nullptr && start <= path.size()) {
            size_t slash = path.find('/', start);
            std::string name =
                path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            n = child(n, name);
            if (slash == std::string::npos)
                break;
            start = slash + 1;
        }
        return n;
    }

    std::set<std::string> animations() const {
        std::set<std::string> names;
        size_t i;
        json_t* a;
        json_array_foreach(json_object_get(json_object_get(doc_.get(), "timeline"), "animations"),
                           i, a) {
            names.insert(json_string_value(json_object_get(a, "name")));
        }
        return names;
    }

    // First and last frame of a named animation.
    std::pair<int, int> range(const std::string& animation) const {
        size_t i;
        json_t* a;
        json_array_foreach(json_object_get(json_object_get(doc_.get(), "timeline"), "animations"),
                           i, a) {
            if (animation == json_string_value(json_object_get(a, "name"))) {
                return {static_cast<int>(json_integer_value(json_object_get(a, "start"))),
                        static_cast<int>(json_integer_value(json_object_get(a, "end")))};
            }
        }
        ADD_FAILURE() << "no animation " << animation;
        return {0, 0};
    }

    double opacity(const std::string& path, int frame) const {
        std::vector<double> v = value(node(path), "opacity", frame, {255});
        return v[0];
    }

    // The node's box in design points at a frame, through every parent.
    Box box(const std::string& path, int frame) const {
        std::vector<json_t*> chain;
        json_t* n = root();
        chain.push_back(n);
        size_t start = 0;
        while (true) {
            size_t slash = path.find('/', start);
            n = child(n, path.substr(start, slash == std::string::npos ? std::string::npos
                                                                       : slash - start));
            if (n == nullptr) {
                ADD_FAILURE() << "no node " << path;
                return {0, 0, 0, 0};
            }
            chain.push_back(n);
            if (slash == std::string::npos)
                break;
            start = slash + 1;
        }
        auto [w, h] = size(chain.back());
        double x0 = 0, y0 = 0, x1 = w, y1 = h;
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            json_t* node = *it;
            bool isRoot = node == root();
            auto [nw, nh] = size(node);
            std::vector<double> pos =
                isRoot ? std::vector<double>{480, 320} : value(node, "position", frame, {0, 0});
            std::vector<double> scale = value(node, "scale", frame, {1, 1});
            std::vector<double> anchor = isRoot ? std::vector<double>{0.5, 0.5}
                                                : member(node, "anchor", defaultAnchor(node));
            auto map = [&](double& x, double& y) {
                x = pos[0] + scale[0] * (x - anchor[0] * nw);
                y = pos[1] + scale[1] * (y - anchor[1] * nh);
            };
            map(x0, y0);
            map(x1, y1);
        }
        return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
    }

  private:
    static json_t* child(json_t* n, const std::string& name) {
        size_t i;
        json_t* c;
        json_array_foreach(json_object_get(n, "children"), i, c) {
            if (name == json_string_value(json_object_get(c, "name")))
                return c;
        }
        return nullptr;
    }

    static std::vector<double> numbers(json_t* v) {
        if (json_is_number(v))
            return {json_number_value(v)};
        std::vector<double> out;
        size_t i;
        json_t* x;
        json_array_foreach(v, i, x) out.push_back(json_number_value(x));
        return out;
    }

    static std::vector<double> defaultAnchor(json_t* node) {
        const char* kind = json_string_value(json_object_get(node, "kind"));
        bool plain = kind == nullptr || std::string(kind) == "node";
        return plain ? std::vector<double>{0, 0} : std::vector<double>{0.5, 0.5};
    }

    static std::vector<double> member(json_t* node, const char* key, std::vector<double> fallback) {
        json_t* v = json_object_get(node, key);
        return v == nullptr ? fallback : numbers(v);
    }

    static std::pair<double, double> size(json_t* node) {
        json_t* s = json_object_get(node, "size");
        if (s != nullptr)
            return {json_number_value(json_array_get(s, 0)),
                    json_number_value(json_array_get(s, 1))};
        const char* image = json_string_value(json_object_get(node, "image"));
        const assetgen::ManifestEntry* e = image ? manifest().find(image) : nullptr;
        if (e == nullptr)
            return {0, 0};
        int w = 0, h = 0;
        std::sscanf(e->attr("size").c_str(), "%dx%d", &w, &h);
        return {w, h};
    }

    std::vector<double> value(json_t* node, const std::string& property, int frame,
                              std::vector<double> fallback) const {
        const char* name = json_string_value(json_object_get(node, "name"));
        size_t i;
        json_t* track;
        json_array_foreach(json_object_get(json_object_get(doc_.get(), "timeline"), "tracks"), i,
                           track) {
            if (property != json_string_value(json_object_get(track, "property")))
                continue;
            if (std::string(name) != json_string_value(json_object_get(track, "node")))
                continue;
            json_t* keys = json_object_get(track, "keys");
            size_t count = json_array_size(keys);
            auto frameOf = [&](size_t k) {
                return json_integer_value(json_object_get(json_array_get(keys, k), "frame"));
            };
            auto valueAt = [&](size_t k) {
                return numbers(json_object_get(json_array_get(keys, k), "value"));
            };
            if (frame <= frameOf(0))
                return valueAt(0);
            for (size_t k = 0; k + 1 < count; ++k) {
                if (frame >= frameOf(k) && frame <= frameOf(k + 1)) {
                    double t = static_cast<double>(frame - frameOf(k)) /
                               static_cast<double>(frameOf(k + 1) - frameOf(k));
                    std::vector<double> a = valueAt(k), b = valueAt(k + 1);
                    for (size_t j = 0; j < a.size(); ++j)
                        a[j] += (b[j] - a[j]) * t;
                    return a;
                }
            }
            return valueAt(count - 1);
        }
        return member(node, property.c_str(), fallback);
    }

    Json doc_;
};

struct Overlay {
    std::string node;
    std::string in;
    std::string out;
    std::vector<std::string> buttons;
};

struct LayoutCase {
    std::string file;
    std::vector<std::string> names;
    std::set<std::string> animations;
    std::vector<Overlay> overlays;
};

const std::vector<LayoutCase>& cases() {
    static const std::vector<LayoutCase> kCases = {
        {"splashLandQuillorb.csb", {}, {"timeLineSN"}, {}},
        {"mainAd.csb",
         {"ad", "ad/cross", "newImg", "newImg/newAppImages", "privacyBtn", "modal", "modal/cross",
          "modal/link", "modal/btnOk"},
         {"adIncoming", "adOutGoing", "policyInComing", "policyOutGoing"},
         {{"ad", "adIncoming", "adOutGoing", {"ad/cross"}},
          {"modal",
           "policyInComing",
           "policyOutGoing",
           {"modal/cross", "modal/link", "modal/btnOk"}}}},
        {"exitMenu.csb",
         {"text", "text/yes", "text/no"},
         {"exitIn", "exitOut"},
         {{"text", "exitIn", "exitOut", {"text/yes", "text/no"}}}},
        {"exitMenuLand.csb",
         {"text", "text/yes", "text/no", "text/rateus", "text/exitAd_0", "text/exitAd_1"},
         {"exitIn", "exitOut"},
         {{"text",
           "exitIn",
           "exitOut",
           {"text/yes", "text/no", "text/rateus", "text/exitAd_0", "text/exitAd_1"}}}},
    };
    return kCases;
}

TEST(LayoutFiles, HaveTheNodesAndAnimationsTheGameLooksUp) {
    for (const LayoutCase& c : cases()) {
        SCOPED_TRACE(c.file);
        Layout layout(assets_test::packFile(c.file));
        ASSERT_TRUE(layout.loaded());
        for (const std::string& name : c.names)
            EXPECT_NE(layout.node(name), nullptr) << name;
        EXPECT_EQ(layout.animations(), c.animations);
    }
}

TEST(LayoutFiles, OverlaysRestOutOfReachComeOnScreenAndLeaveAgain) {
    for (const LayoutCase& c : cases()) {
        Layout layout(assets_test::packFile(c.file));
        ASSERT_TRUE(layout.loaded());
        for (const Overlay& o : c.overlays) {
            SCOPED_TRACE(c.file + " " + o.node);
            int shown = layout.range(o.in).second;
            int gone = layout.range(o.out).second;
            EXPECT_FALSE(layout.box(o.node, 0).touchesScreen()) << "rest pose";
            EXPECT_TRUE(layout.box(o.node, shown).insideScreen()) << "after " << o.in;
            EXPECT_FALSE(layout.box(o.node, gone).touchesScreen()) << "after " << o.out;
            for (const std::string& b : o.buttons) {
                EXPECT_FALSE(layout.box(b, 0).touchesScreen()) << b << " reachable at rest";
                EXPECT_TRUE(layout.box(b, shown).insideScreen()) << b << " off screen when shown";
                EXPECT_FALSE(layout.box(b, gone).touchesScreen())
                    << b << " reachable after " << o.out;
            }
        }
    }
}

TEST(LayoutFiles, PromotionOverlayIsFullyOpaqueOnlyWhenIn) {
    Layout layout(assets_test::packFile("mainAd.csb"));
    ASSERT_TRUE(layout.loaded());
    EXPECT_LT(layout.opacity("ad", 0), 251);
    EXPECT_GE(layout.opacity("ad", layout.range("adIncoming").second), 251);
    EXPECT_LT(layout.opacity("ad", layout.range("adOutGoing").second), 251);
}

}  // namespace
