#pragma once
#include "sandbox/Accounts.h"
#include "sandbox/FileFolder.h"
#include "sandbox/Pictures.h"
#include "sandbox/Pushes.h"
#include "sandbox/Rooms.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace Ulvane::Sandbox {

class Feature;

// The state every feature shares: the sample accounts and rooms, the packed content (with the
// sample songs under "songs/"), the uploads folder, the pictures and the other features. Owned by the server; guarded
// by its state lock, under which every route runs.
class World {
public:
    World(std::string origin, FileFolder& content, FileFolder& uploads, Pictures& pictures)
        : origin(std::move(origin)),
          accounts(this->origin),
          rooms(this->origin, Accounts::IdOfNumber(1)),
          content(content),
          uploads(uploads),
          pictures(pictures) {}

    // The feature of type T, which must be registered: for features that act on each other
    // (a gift changes a balance). Look it up in a route, not in a constructor, where it may not exist yet.
    template <typename T>
    T& Get() {
        for (auto* feature : features) {
            if (auto* found = dynamic_cast<T*>(feature)) {
                return *found;
            }
        }
        throw std::logic_error("a feature that is not registered was asked for");
    }

    std::string origin;  // "http://127.0.0.1:P"
    Accounts accounts;
    Rooms rooms;
    FileFolder& content;
    FileFolder& uploads;
    Pictures& pictures;
    std::vector<Feature*> features;  // owned by the server
    NoPushes quiet;
    Pushes* pushes = &quiet;  // the server's messenger while it runs; never null
};

}  // namespace Ulvane::Sandbox
