/*
 * Collects feature factories during static initialisation and lists them by name.
 */
#include "sandbox/Feature.h"

#include <algorithm>

namespace Ulvane::Sandbox {
namespace {

std::vector<FeatureTable::Entry>& Registered() {
    // A function-local static is built on first use, so registration works whichever file
    // initialises first.
    static std::vector<FeatureTable::Entry> entries;
    return entries;
}

}  // namespace

bool FeatureTable::Add(std::string name, Maker make) {
    Registered().push_back({std::move(name), make});
    return true;
}

std::vector<FeatureTable::Entry> FeatureTable::Entries() {
    // Sorts a copy, leaving the registry in registration order.
    auto entries = Registered();
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return entries;
}

}  // namespace Ulvane::Sandbox
