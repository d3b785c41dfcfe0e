// The pool that owns freshly created objects until the end of the frame.
#pragma once

#include <vector>

namespace engine {

class Ref;

class AutoreleasePool {
public:
    static AutoreleasePool& instance();

    // Takes over one reference of the object.
    void add(Ref* object);
    // Releases every object added since the last drain. Objects autoreleased while draining
    // are released in the same call.
    void drain();
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

} // namespace engine
