/*
 * Builds the shared marker on first use; its address identifies it.
 */
#include "ui/DummyItem.h"

namespace Ulvane {

const DummyItem& DummyItem::Instance() {
    static const DummyItem instance;
    return instance;
}

}  // namespace Ulvane
