/*
 * Prints the registered types and enums whose names contain the filter, with their fields, methods
 * or values. Types come first, then enums, and one shared counter decides at the end whether
 * anything matched.
 */
#include "app/type_listing.h"

#include <cstdio>

#include "platform/scene/type_registry.h"

namespace Rampart::App {

int RunTypes(const std::string& filter) {
    int shown = 0;
    for (const Platform::TypeInfo* t : Platform::TypeRegistry::All()) {
        // A case-sensitive substring test, so part of a name is enough; an empty filter lets
        // everything through.
        if (!filter.empty() && t->name.find(filter) == std::string::npos) continue;
        ++shown;
        // A type with no create function is marked abstract, except for records, which are not
        // marked either way.
        std::printf("%s (%s%s%s%s)\n", t->name.c_str(), Platform::ToString(t->category),
                    t->base ? ", base " : "", t->base ? t->base->name.c_str() : "",
                    t->create || t->category == Platform::TypeCategory::Record ? "" : ", abstract");
        std::vector<const Platform::TypeInfo*> chain;
        // Inserting at the front puts the root first: if C derives from B and B from A, the chain
        // is A, B, C, and inherited fields and methods are printed before the type's own.
        for (const Platform::TypeInfo* b = t; b; b = b->base)
            chain.insert(chain.begin(), b);
        for (const Platform::TypeInfo* b : chain)
            for (const Platform::FieldInfo& f : b->fields)
                std::printf("  %s: %s\n", f.name.c_str(), Platform::Describe(*f.type).c_str());
        for (const Platform::TypeInfo* b : chain)
            for (const Platform::MethodInfo& m : b->methods)
                std::printf("  method %s(%s)\n", m.name.c_str(),
                            m.parameter == Platform::ArgKind::None ? "" : Platform::ToString(m.parameter));
    }
    for (const Platform::EnumInfo* e : Platform::TypeRegistry::AllEnums()) {
        if (!filter.empty() && e->name.find(filter) == std::string::npos) continue;
        ++shown;
        std::string values;
        for (const auto& [name, value] : e->values)
            values += (values.empty() ? "" : ", ") + name;
        std::printf("%s (enum): %s\n", e->name.c_str(), values.c_str());
    }
    // Finding nothing is a failure with status 1, so a script can notice a mistyped name.
    if (shown == 0) {
        std::fprintf(stderr, "rampart types: no registered type matches \"%s\"\n", filter.c_str());
        return 1;
    }
    return 0;
}

}  // namespace Rampart::App
