/*
 * Walks a node tree parent first, then the children in their stored order. The lookups share one
 * walk, which either gathers every match or stops at the first, while the text search uses a
 * second walk that skips hidden branches. What counts as text is decided by readers installed from
 * outside, in a list shared by the whole program.
 */
#include "NodeFinder.h"

namespace testsupport {

namespace {
// Built on first use, so a reader can be registered even while other static objects are being set
// up.
std::vector<NodeFinder::TextReader>& readers() {
    static std::vector<NodeFinder::TextReader> r;
    return r;
}

void collect(engine::Node* node, const NodeFinder::Predicate& match, std::vector<engine::Node*>& out,
             bool stopAtFirst) {
    if (!node) {
        return;
    }
    if (match(*node)) {
        out.push_back(node);
        if (stopAtFirst) {
            return;
        }
    }
    for (const auto& child : node->getChildren()) {
        collect(child, match, out, stopAtFirst);
        // A filled list is the signal to stop at every level of the recursion, so out must be
        // empty when such a search starts.
        if (stopAtFirst && !out.empty()) {
            return;
        }
    }
}

void collectTexts(engine::Node* node, std::vector<std::string>& out) {
    // A hidden node hides everything under it, so its children are not visited.
    if (!node || !node->isVisible()) {
        return;
    }
    for (const auto& reader : readers()) {
        if (auto text = reader(*node)) {
            out.push_back(*text);
            // The first reader with an answer wins, so a node adds at most one text and the order
            // of registration matters.
            break;
        }
    }
    for (const auto& child : node->getChildren()) {
        collectTexts(child, out);
    }
}
} // namespace

engine::Node* NodeFinder::byTag(engine::Node* root, int tag) {
    return first(root, [tag](const engine::Node& n) { return n.getTag() == tag; });
}

engine::Node* NodeFinder::first(engine::Node* root, const Predicate& match) {
    std::vector<engine::Node*> out;
    collect(root, match, out, true);
    // Having no match, or a null root, gives a null pointer.
    return out.empty() ? nullptr : out.front();
}

std::vector<engine::Node*> NodeFinder::all(engine::Node* root, const Predicate& match) {
    std::vector<engine::Node*> out;
    collect(root, match, out, false);
    return out;
}

bool NodeFinder::isShown(const engine::Node* node) {
    for (const engine::Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    // A null node skips the loop and counts as not shown.
    return node != nullptr;
}

void NodeFinder::addTextReader(TextReader reader) {
    readers().push_back(std::move(reader));
}

void NodeFinder::clearTextReaders() {
    readers().clear();
}

std::vector<std::string> NodeFinder::visibleTexts(engine::Node* root) {
    std::vector<std::string> out;
    // collectTexts looks only downward, so hidden ancestors of root have to be ruled out here.
    if (isShown(root)) {
        collectTexts(root, out);
    }
    return out;
}

} // namespace testsupport
