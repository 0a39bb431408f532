/*
 * Walks a node tree depth first, builds a matching tree of jansson values and prints it as text.
 * Each node becomes an object whose "children" array holds the objects of its children, so the
 * recursion goes as deep as the tree.
 */
#include "game/desktop/NodeDump.h"

#include <cxxabi.h>
#include <jansson.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/scene/Node.h"

namespace desktop {
namespace {

std::string className(const engine::Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter. If it fails, the
    // mangled name is used instead.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Engine classes read better without their namespace.
    if (name.starts_with("engine::")) {
        // 8 is the length of "engine::".
        name.erase(0, 8);
    }
    return name;
}

json_t* pair(float a, float b) {
    json_t* array = json_array();
    json_array_append_new(array, json_real(a));
    json_array_append_new(array, json_real(b));
    return array;
}

// The caller owns the returned value. The "_new" calls hand each part over to its container, so
// releasing the root releases the whole tree.
json_t* toJson(const engine::Node& node) {
    json_t* object = json_object();
    json_object_set_new(object, "class", json_string(className(node).c_str()));
    json_t* name = json_stringn(node.getName().data(), node.getName().size());
    // json_stringn gives null for a name that is not valid UTF-8; the empty string keeps the
    // "name" key present.
    json_object_set_new(object, "name", name ? name : json_string(""));
    json_object_set_new(object, "tag", json_integer(node.getTag()));
    json_object_set_new(object, "position", pair(node.getPositionX(), node.getPositionY()));
    json_object_set_new(object, "scale", pair(node.getScaleX(), node.getScaleY()));
    json_object_set_new(object, "rotation", json_real(node.getRotation()));
    json_object_set_new(object, "opacity", json_integer(node.getOpacity()));
    json_object_set_new(object, "visible", json_boolean(node.isVisible()));
    json_object_set_new(object, "z", json_integer(node.getLocalZOrder()));
    json_t* children = json_array();
    for (const auto& child : node.getChildren()) {
        json_array_append_new(children, toJson(*child));
    }
    json_object_set_new(object, "children", children);
    return object;
}

}  // namespace

std::string dumpNodeTree(const engine::Node& root) {
    json_t* tree = toJson(root);
    // Seven digits suit values that began as floats: 0.1f widened to double would otherwise print
    // as 0.10000000149011612.
    char* text = json_dumps(tree, JSON_INDENT(1) | JSON_PRESERVE_ORDER | JSON_REAL_PRECISION(7));
    json_decref(tree);
    std::string result = text ? text : "{}";
    // json_dumps allocates the text separately from the tree, and the caller has to free it.
    std::free(text);
    return result;
}

}  // namespace desktop
