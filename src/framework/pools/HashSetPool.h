#pragma once

#include <unordered_set>

#include "framework/pools/LVObjPool.h"

// Scratch sets: Pop gives an empty set (reused or new); Push empties it and keeps it.
template <class T>
class HashSetPool : public lvpool_detail::ContainerPool<std::unordered_set<T>> {};
