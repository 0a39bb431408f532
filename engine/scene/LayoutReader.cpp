/*
 * Builds a live node tree and its timeline from a layout file. readFile() fetches and parses the
 * text, buildNode() turns each description into a node, and load() joins both with the design
 * size. When reading fails, load() falls back to an empty node and an empty timeline, and loaded
 * tells the two outcomes apart.
 */
#include "engine/scene/LayoutReader.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"

namespace engine {

namespace {

std::optional<LayoutDescription> readFile(std::string_view file) {
    // A file past the parser's limit is refused from its size, before it is read.
    const auto text = FileUtils::getInstance().getStringFromFile(file, kMaxLayoutBytes);
    if (!text) {
        logEvent("layout.bad_file", std::string(file) + ": missing, unreadable or too large");
        return std::nullopt;
    }
    // The parser logs its own failures, so none is added here.
    return parseLayout(*text, file);
}

}  // namespace

std::shared_ptr<Node> LayoutReader::buildNode(const LayoutNodeDescription& d) {
    std::shared_ptr<Node> node;
    if (d.kind == LayoutNodeDescription::Kind::Node) {
        node = Node::create();
    } else {
        // Buttons are built as sprites too; from here on both kinds are treated alike.
        node = d.image.empty() ? Sprite::create() : Sprite::create(d.image);
    }
    if (!node) {
        // A plain node stands in for a sprite that could not be made, so its children keep their
        // parent and place.
        node = Node::create();
    }
    if (d.size) {
        // Comes after creation so that a size in the file replaces the one the node started with.
        node->setContentSize(*d.size);
    }
    node->setName(d.name);
    node->setAnchorPoint(d.anchorOrDefault());
    node->setPosition(d.position);
    node->setScale(d.scale.x, d.scale.y);
    node->setRotation(d.rotation);
    node->setOpacity(static_cast<std::uint8_t>(d.opacity));
    node->setVisible(d.visible);
    node->setTag(d.tag);
    for (const auto& child : d.children) {
        // The recursion is bounded, as the parser refuses trees deeper than kMaxLayoutDepth.
        node->addChild(buildNode(child), child.z);
    }
    return node;
}

Layout LayoutReader::load(std::string_view file) {
    Layout layout;
    if (auto description = readFile(file)) {
        layout.root = buildNode(description->root);
        layout.timeline = ActionTimeline::create(std::move(description->timeline));
        layout.designSize = description->designSize;
        layout.loaded = true;
    } else {
        layout.root = Node::create();
        layout.timeline = ActionTimeline::create({});
    }
    return layout;
}

std::shared_ptr<Node> LayoutReader::createNode(std::string_view file) {
    return load(file).root;
}

std::unique_ptr<ActionTimeline> LayoutReader::createTimeline(std::string_view file) {
    // Reads and parses the file anew, but builds no nodes.
    auto description = readFile(file);
    return ActionTimeline::create(description ? std::move(description->timeline) : TimelineData{});
}

}  // namespace engine
