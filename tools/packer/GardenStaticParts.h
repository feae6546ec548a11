#pragma once
#include "PackageSource.h"

namespace Ulvane::Packer {

// Draw calls are the garden's cost in software drawing, and its templates are built of many
// plain parts. For each template of the garden package this joins the plain parts that never
// move on their own (an opaque lit "Primitive" alone on an untagged leaf, below untagged groups
// without components) into one model per nearest object that has components, a tag or an id:
// the parts leave the template, and that object gains a last child "merged_parts" showing the
// model "Models_merged_<template>_<n>", which the package also gains. Groups stay, emptied, so
// that names and the objects that code finds stay where they were. Taps see the merged model's
// box in place of the parts' boxes. Throws `PackError` on a template that is no JSON.
class GardenStaticParts {
public:
    static constexpr const char* Package = "GardenPackage";
    // Any other package is left as it is.
    static void Merge(PackageSource& source);
};

}  // namespace Ulvane::Packer
