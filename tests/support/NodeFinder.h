#pragma once

#include "engine/Node.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// Looks nodes up in a scene graph, depth first in drawing order.
class NodeFinder {
public:
    using Predicate = std::function<bool(const engine::Node&)>;
    // Tells the text a node shows, or nothing for nodes without text; label types install one.
    using TextReader = std::function<std::optional<std::string>(const engine::Node&)>;

    static engine::Node* byTag(engine::Node* root, int tag);
    static engine::Node* first(engine::Node* root, const Predicate& match);
    static std::vector<engine::Node*> all(engine::Node* root, const Predicate& match);

    template <class T> static T* firstOf(engine::Node* root) {
        return static_cast<T*>(
            first(root, [](const engine::Node& n) { return dynamic_cast<const T*>(&n) != nullptr; }));
    }
    template <class T> static std::vector<T*> allOf(engine::Node* root) {
        std::vector<T*> out;
        for (engine::Node* n :
             all(root, [](const engine::Node& n) { return dynamic_cast<const T*>(&n) != nullptr; })) {
            out.push_back(static_cast<T*>(n));
        }
        return out;
    }

    // Visible itself and through all its ancestors.
    static bool isShown(const engine::Node* node);

    // Registers a reader; every reader is asked in turn. Readers stay until cleared.
    static void addTextReader(TextReader reader);
    static void clearTextReaders();
    // The texts of shown nodes under root, in drawing order.
    static std::vector<std::string> visibleTexts(engine::Node* root);
};

} // namespace testsupport
