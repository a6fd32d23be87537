#pragma once
// Identity of every scene object and component. An id is {index, generation}; index 0 is null, and
// destroying an object bumps its slot's generation, so an old id never finds a newer occupant.
#include <cstdint>

namespace eng {

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr explicit operator bool() const { return index != 0; }
};

class Object {
  public:
    Object();
    // A copy is a new identity: handles to the original never reach the copy.
    Object(const Object&);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId id() const { return id_; }
    // The live object for an id, or null once it is destroyed. The pointer is valid within one call.
    static Object* Find(ObjectId id);
    static int LiveCount();

  private:
    ObjectId id_;
};

}  // namespace eng
