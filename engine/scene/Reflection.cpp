/*
 * Keeps the map from class name to ClassInfo, and answers field and method lookups by walking from
 * a class up through its bases.
 */
#include "engine/scene/Reflection.h"

namespace zen {

namespace {
// Built on first use, so a static initialiser in another .cpp can already register a class.
std::map<std::string, ClassInfo*>& registry() {
    static std::map<std::string, ClassInfo*> r;
    return r;
}
}  // namespace

// The nearest class wins: a field declared again in a derived class hides the base's.
const FieldInfo* ClassInfo::findField(const std::string& n) const {
    for (const ClassInfo* c = this; c; c = c->base)
        for (const auto& f : c->fields)
            if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* ClassInfo::findMethod(const std::string& n) const {
    for (const ClassInfo* c = this; c; c = c->base)
        for (const auto& m : c->methods)
            if (m.name == n) return &m;
    return nullptr;
}

void ClassInfo::forEachField(const std::function<void(const FieldInfo&)>& fn) const {
    std::vector<const ClassInfo*> chain;
    for (const ClassInfo* c = this; c; c = c->base) chain.push_back(c);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const auto& f : (*it)->fields) fn(f);
}

const ClassInfo* ClassInfo::find(const std::string& name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second;
}

std::vector<const ClassInfo*> ClassInfo::all() {
    std::vector<const ClassInfo*> out;
    for (auto& [n, c] : registry()) out.push_back(c);
    return out;
}

// Stores the pointer without owning it, so `info` must outlive the registry's use; a repeated name
// replaces the earlier entry.
void ClassInfo::add(ClassInfo* info) {
    registry()[info->name] = info;
}

}  // namespace zen
